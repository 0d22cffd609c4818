#pragma once
// Entries of the loadout screen: a weapon of the soldier (WItem), or a throwable or vehicle on
// offer (WItemExt). Each is a button; pressing it puts the entry into the slot being chosen.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace battle {

class WItem : public engine::Component {
    BOCAGE_COMPONENT(WItem)
public:
    engine::Ref<engine::ui::Text>  Wname; ///< Shows the weapon's name.
    engine::Ref<engine::ui::Image> Wicon; ///< Shows the weapon's picture.
    int                            wid = -1; ///< Index of the weapon in the soldier's inventory.

    /// The entry's button: puts this weapon into the slot being chosen, unless the other slot holds it.
    void Swp();
};

class WItemExt : public WItem {
    BOCAGE_COMPONENT(WItemExt)
public:
    engine::TemplateRef ExtObj;       ///< The throwable or vehicle offered.
    bool                isZWQ = false; ///< True: a vehicle; false: a throwable.

    /// The entry's button: chooses what it offers.
    void Swp();
};

} // namespace battle
