// bocage play: opens the game window and runs a scene in real time until the window closes.

#include "app/Command.h"
#include "app/Options.h"
#include "app/Session.h"

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <cstdio>

namespace app {
namespace {

/// The scene to play: the one asked for, else the first of the build list.
bool firstScene(engine::World& world, std::string& scene) {
    // Does not look at the incoming `scene`: the caller comes here only when none was given.
    // `scene` is written only on success; each failure prints its reason and returns false.
    std::string error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
        std::fprintf(stderr, "bocage play: %s\n", error.c_str());
        return false;
    }
    const engine::SceneEntry* first = world.scenes().entry(0);
    if (!first) {
        std::fprintf(stderr, "bocage play: the build list has no scenes; give one with --scene\n");
        return false;
    }
    scene = first->name;
    return true;
}

int runPlay(const std::vector<std::string>& args) {
    Options                     opts(args, withSessionOptions({{"scene"}, {"width"}, {"height"}}));
    engine::render::WindowOptions window;
    window.width  = opts.pictureSide("width", window.width);
    window.height = opts.pictureSide("height", window.height);

    Session       session(opts, StoreHome::UserData); // the player's own settings, kept between runs
    engine::World world;
    auto&         renderer = world.system<engine::render::RenderSystem>();
    std::string   error;
    if (!renderer.openWindow(window, error)) {
        std::fprintf(stderr, "bocage play: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // A person plays: real devices for input and sound (sound is optional).
    auto& input = world.system<engine::input::InputSystem>();
    if (!input.useSdl()) {
        std::fprintf(stderr, "bocage play: cannot read input from the window\n");
        return 1;
    }
    world.system<engine::AudioSystem>().useDeviceBackend();

    std::string scene = opts.value("scene").value_or("");
    if (scene.empty() && !firstScene(world, scene)) return 2;
    if (!session.loadScene(world, scene)) return 2;

    using Clock = std::chrono::steady_clock;
    auto last   = Clock::now();
    while (!renderer.window()->closeRequested() && !input.quitRequested() && !world.stopRequested()) {
        engine::render::Window::pumpEvents();
        const auto now = Clock::now();
        world.step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return 0;
}

} // namespace

BOCAGE_COMMAND(play, "play", "play [--scene NAME] [--width W --height H] [--seed N] [--set KEY=VALUE ...] [--data-dir DIR] [--log]",
               "Opens the game window and plays a scene (default: the first of the build list) until the window closes; the player's settings stay in the user's data directory (or --data-dir).",
               &runPlay);

} // namespace app
