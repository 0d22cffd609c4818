#pragma once
// One player spawn point on the map screen, carried by its button. A point tied to a capture
// point is offered only while the player's side holds it, checked each time the map screen opens.
// A point not offered is hidden by a CanvasGroup on the item (invisible, deaf to touches) rather
// than deactivated: the item must stay enabled to be checked again when the screen next opens.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace battle {

class zt_FlagPointMode;

class SpawnItem : public engine::Component {
    BOCAGE_COMPONENT(SpawnItem)
public:
    engine::Ref<engine::Object>     SpawnNode_S;    ///< Where the soldier is placed; must be active to be usable.
    engine::Ref<engine::Object>     SpawnNode_Tank; ///< Where the chosen vehicle is placed.
    engine::Ref<zt_FlagPointMode>   flagCtr;        ///< The capture point owning this spawn point, or none.
    engine::Ref<engine::ui::Button> myBtn;          ///< The item's own button, taken at each refresh.

    void OnEnable() override;
    /// The click handler: this becomes the battle manager's chosen spawn point.
    void OnSel();
    /// Makes the button interactable or not.
    void SetOn(bool s);

private:
    engine::Routine Refresh();
    /// Shows the item and lets it take touches, or hides it from sight and touch.
    void setShown(bool shown);
};

} // namespace battle
