/*
 * Runs a portal crossing as one routine, started by the first contact with an object tagged
 * "Player". Cross keeps the objects it needs through the load, fades the screen in, waits for the
 * scene, fades out and deactivates the portal. The trigger callback and the routine share
 * mCrossing, so further contacts during a crossing are ignored.
 */
#include "soldier/PortalTeleport.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>

namespace soldier {

BOCAGE_REGISTER(PortalTeleport, engine::Component) {
    t.setting("displayName", &PortalTeleport::displayName);
    t.setting("sceneToLoad", &PortalTeleport::sceneToLoad);
    t.setting("loadingScreen", &PortalTeleport::loadingScreen);
    t.setting("canvasGroup", &PortalTeleport::canvasGroup);
    t.setting("sceneText", &PortalTeleport::sceneText);
    t.setting("fadeDuration", &PortalTeleport::fadeDuration, engine::SettingRange{0, 60});
}

namespace {

constexpr const char* kPortalPlayerTag = "Player";

} // namespace

void PortalTeleport::Start() {
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->alpha = 0.0f;
}

void PortalTeleport::OnTriggerEnter(engine::Collider& other) {
    if (mCrossing || !other.object().compareTag(kPortalPlayerTag)) return;
    mCrossing = true;
    startRoutine(Cross(), "Cross");
}

void PortalTeleport::keepThroughLoad(engine::Object* o) {
    if (o) world().dontDestroyOnLoad(*o);
}

engine::Routine PortalTeleport::Cross() {
    // The routine belongs to this component, so its object has to outlive the old scene for the
    // fade out to run.
    keepThroughLoad(&object());
    keepThroughLoad(loadingScreen.get());
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) keepThroughLoad(&group->object());
    if (engine::Object* screen = loadingScreen.get()) screen->setActive(true);
    if (engine::ui::Text* label = sceneText.get()) label->text = displayName;
    co_await Fade(0.0f, 1.0f);

    const std::shared_ptr<engine::SceneLoad> load = world().scenes().loadSceneAsync(sceneToLoad);
    // The captured reference stays valid across the wait because load lives in the coroutine's
    // frame.
    const auto loaded = [&load] { return load->isDone(); };
    co_await engine::WaitUntil{loaded};
    // A failure is logged and the routine goes on, so the screen still fades out.
    if (load->failed())
        engine::log::error("portal '" + object().name() + "': scene '" + sceneToLoad + "' could not be loaded: " + load->error());

    co_await Fade(1.0f, 0.0f);
    if (engine::Object* screen = loadingScreen.get()) screen->setActive(false);
    mCrossing = false;
    object().setActive(false);
}

engine::Routine PortalTeleport::Fade(float from, float to) {
    // A duration of 0 skips the loop and so the division by it. Unscaled time keeps the fade
    // running when game time is slowed or stopped.
    for (float elapsed = 0; elapsed < fadeDuration; elapsed += world().time().unscaledDeltaTime) {
        if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->alpha = from + (to - from) * (elapsed / fadeDuration);
        co_await engine::WaitNextFrame{};
    }
    // The loop ends before the ratio is sure to reach 1, so the exact end value is set here.
    if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->alpha = to;
}

} // namespace soldier
