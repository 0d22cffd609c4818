// bocage shot: renders one frame of a scene off screen at a game time and writes a PNG.

#include "app/Command.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/ShotView.h"

#include "engine/core/LoadContext.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

constexpr double kFrameSeconds   = 1.0 / 60.0; ///< Fixed frame time of the headless run.
constexpr int    kDefaultWidth   = 1280;
constexpr int    kDefaultHeight  = 720;

int runShot(const std::vector<std::string>& args) {
    std::vector<OptionSpec> specs = {{"scene"}, {"at"}, {"out"}, {"width"}, {"height"}, {"input"}};
    for (auto& o : shotViewOptions()) specs.push_back(o);
    Options           opts(args, withSessionOptions(specs));
    const std::string scene = opts.require("scene");
    opts.require("at");
    const double at = opts.finite("at", 0.0, {0, Options::kMaxGameSeconds});
    opts.require("out");
    const std::string out    = *opts.pngFile("out");
    const int         width  = opts.pictureSide("width", kDefaultWidth);
    const int         height = opts.pictureSide("height", kDefaultHeight);
    ShotView view(opts);

    Session session(opts);
    // Cameras and widgets lay out for the picture's size from the first frame on.
    engine::screen::set(width, height);
    engine::World world;
    // Scripted taps and keys bring the scene to the state the picture should show.
    if (auto script = opts.value("input")) {
        try {
            world.system<engine::input::InputSystem>().loadScript(*script);
        } catch (const engine::ContentError& e) {
            std::fprintf(stderr, "bocage shot: %s\n", e.what());
            return 2;
        }
    }
    if (!session.loadScene(world, scene)) return 2;
    std::string error;
    if (!view.attach(world, error)) {
        std::fprintf(stderr, "bocage shot: %s\n", error.c_str());
        return 2;
    }

    // The last frame is drawn by the frame itself, so that it shows exactly what the game
    // would show at that time; the frames before it need no GL at all.
    const long frames = std::max(1L, std::lround(at / kFrameSeconds));
    for (long i = 1; i < frames; ++i) world.step(float(kFrameSeconds));
    view.apply(world);
    auto& renderer = world.system<engine::render::RenderSystem>();
    if (!renderer.openOffscreen(width, height, error)) {
        std::fprintf(stderr, "bocage shot: cannot render off screen: %s\n", error.c_str());
        return 1;
    }
    world.step(float(kFrameSeconds));
    const engine::render::Bitmap picture = renderer.readPixels();
    if (!engine::render::writePng(picture, out, error)) {
        std::fprintf(stderr, "bocage shot: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d) at game time %.3f s\n", out.c_str(), picture.width, picture.height,
                world.time().unscaledTime);
    return 0;
}

} // namespace

BOCAGE_COMMAND(shot, "shot",
               "shot --scene NAME --at SECONDS --out FILE.png [--width W --height H] [--input FILE] [--camera X,Y,Z] [--look-at X,Y,Z] [--seed N] [--set KEY=VALUE ...] [--data-dir DIR] [--log]",
               "Renders the frame of a scene at a game time off screen (no display needed) and writes it as a PNG; --camera and --look-at place the main camera (in a battle, with the loadout screen closed).",
               &runShot);

} // namespace app
