#include "app/ShotView.h"

#include "battle/manager/CombatAssetHolder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace app {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";
constexpr float       kMinLookDistance = 0.01f; ///< Metres between the camera and the point it looks at.
constexpr float       kVerticalLook    = 1e-3f; ///< Sideways share of a look direction below which it counts as vertical.

} // namespace

std::vector<OptionSpec> shotViewOptions() { return {{"camera"}, {"look-at"}}; }

ShotView::ShotView(const Options& opts) : mPosition(opts.point("camera")), mLookAt(opts.point("look-at")) {}

bool ShotView::attach(engine::World& world, std::string& error) {
    if (!placesCamera()) return true;
    engine::Object* camera = world.findWithTag(kMainCameraTag);
    if (!camera || !camera->getComponent<engine::render::Camera>()) {
        error = "the scene has no active camera tagged \"MainCamera\" for --camera and --look-at to place";
        return false;
    }
    const engine::Vec3 from = mPosition.value_or(camera->transform().position());
    if (mLookAt && engine::math::distance(*mLookAt, from) < kMinLookDistance) {
        error = "option '--look-at' must name a point away from the camera, which stands there";
        return false;
    }
    mCamera = camera->ref();
    apply(world);
    return true;
}

void ShotView::apply(engine::World& world) {
    engine::Object* camera = mCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    if (mPosition) t.setPosition(*mPosition);
    if (mLookAt) {
        // Looking straight down (or up) leaves the roll open: the top of the picture is then +Z.
        const engine::Vec3 direction = *mLookAt - t.position();
        const bool         vertical  = engine::math::magnitude(engine::math::projectOnPlane(direction, engine::axis::kUp)) <
                                kVerticalLook * engine::math::magnitude(direction);
        t.lookAt(*mLookAt, vertical ? engine::axis::kForward : engine::axis::kUp);
    }
    // The picture is the camera's view of the battle, not a soldier's: a battle's loadout screen
    // (which covers everything) closes, and so do the soldier's controls.
    if (auto* manager = world.findFirst<battle::CombatAssetHolder>())
        for (const auto* screen : {&manager->PlayerInventoryUI, &manager->PCtrUI, &manager->JoyUI})
            if (engine::Object* o = screen->get()) o->setActive(false);
}

} // namespace app
