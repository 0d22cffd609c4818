#pragma once
// The HUD's artillery button of the player's side. It shows the whole seconds until the side's
// next strike may start, or the localized ready text once it may; it can be pressed only while a
// strike can start, and a click only raises the commander's `artilleryRequested` for the
// commander to take up. While the player is not deployed it is hidden: his commander then calls
// its strikes on its own.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace infantry {

class Commander;

class CommanderArtilleryButton : public engine::Component {
    BOCAGE_COMPONENT(CommanderArtilleryButton)
public:
    engine::Ref<engine::ui::Button>      button;   ///< Pressable only while a strike can start.
    engine::Ref<engine::ui::Text>        label;    ///< The countdown or the ready text.
    engine::Ref<engine::ui::CanvasGroup> group;    ///< Hides the button while the player is not deployed.
    std::string                          readyKey = "artillery_ready"; ///< Text key shown once a strike may start.

    void Update() override;
    /// The button's click handler.
    void OnClick();

private:
    /// The commander of the player's side, found again when it is gone.
    Commander* playerCommander();

    engine::Ref<Commander> mCommander;
    bool                   mReady          = false;
    double                 mNextReadyCheck = 0; ///< Game time to ask again whether a strike can start.
    int                    mShownSeconds   = -1; ///< What the label shows: seconds left, 0 for ready.
};

} // namespace infantry
