#pragma once
// The widget of one capture notice: who took which point.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace battle {

class FlagMsg : public engine::Component {
    BOCAGE_COMPONENT(FlagMsg)
public:
    engine::Ref<engine::ui::Text> k;   ///< The capturing side's name, in its colour.
    engine::Ref<engine::ui::Text> d;   ///< The captured point.
    engine::Ref<engine::ui::Text> uni; ///< The verb between them.
};

} // namespace battle
