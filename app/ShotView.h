#pragma once
// Where `bocage shot` looks from: by default the scene as it shows itself (in a battle, the
// loadout screen over the default camera); with --camera and --look-at the scene's main camera
// is placed there and a battle's loadout screen is closed, so the picture shows the battle.

#include "app/Options.h"

#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace app {

/// --camera X,Y,Z and --look-at X,Y,Z.
std::vector<OptionSpec> shotViewOptions();

class ShotView {
public:
    /// Reads the options; UsageError for a point that is not one.
    explicit ShotView(const Options& opts);

    /// Right after the scene loads: finds the main camera and applies the view, so that the
    /// frames before the picture see it too. False, with a message, when the scene has no main
    /// camera or --look-at names the point the camera stands on.
    bool attach(engine::World& world, std::string& error);
    /// Before the frame the picture is taken of: applies the view again, in case the scene moved
    /// the camera or opened the loadout screen since (a death does both).
    void apply(engine::World& world);

private:
    bool placesCamera() const { return mPosition || mLookAt; }

    std::optional<engine::Vec3> mPosition;
    std::optional<engine::Vec3> mLookAt;
    engine::Ref<engine::Object> mCamera;
};

} // namespace app
