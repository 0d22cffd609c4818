#pragma once
// One line widget of the kill feed: the killer part, the extra icon and the victim part. The
// battle manager keeps four of them in a pool; a shown line hides itself after its time.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace battle {

class MsgTool : public engine::Component {
    BOCAGE_COMPONENT(MsgTool)
public:
    engine::Ref<engine::ui::Text>  s;       ///< Killer name and weapon.
    engine::Ref<engine::ui::Text>  d;       ///< Victim name.
    engine::Ref<engine::ui::Image> ExtIcon; ///< Head shot, knife, tank gun, ... or the default icon.

    /// Hides the line after `t` seconds of scaled time.
    void SetHide(float t);
    /// Back to the pool: inactive, and moved out of the feed node to the node's parent.
    void Whide();
};

} // namespace battle
