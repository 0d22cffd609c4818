#pragma once
// A scene portal: a trigger that, when the player's soldier walks into it, shows the loading
// screen with the destination's name, fades it in, loads the destination in place of the current
// scene, and once the new scene is in fades the screen out and switches itself off. The portal
// and its loading screen are kept through the load, so the screen covers the swap.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Collider;
namespace ui {
class CanvasGroup;
class Text;
} // namespace ui
} // namespace engine

namespace soldier {

class PortalTeleport : public engine::Component {
    BOCAGE_COMPONENT(PortalTeleport)
public:
    std::string                          displayName;  ///< The destination's name on the loading screen.
    std::string                          sceneToLoad;  ///< Build-list name or scene file.
    engine::Ref<engine::Object>          loadingScreen;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;  ///< Fades the loading screen.
    engine::Ref<engine::ui::Text>        sceneText;    ///< Shows `displayName`.
    float                                fadeDuration = 1.0f; ///< Seconds of each fade.

    /// Whether the portal has been entered and is taking the player across.
    bool crossing() const { return mCrossing; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Cross();
    /// Fades the group linearly from `from` to `to` over `fadeDuration` real seconds.
    engine::Routine Fade(float from, float to);
    void            keepThroughLoad(engine::Object* o);

    bool mCrossing = false;
};

} // namespace soldier
