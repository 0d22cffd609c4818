// bocage sim: runs a scene headless, as fast as it can, from a seed.

#include "app/BattleMap.h"
#include "app/Command.h"
#include "app/Options.h"
#include "app/PlayerTrace.h"
#include "app/Report.h"
#include "app/Results.h"
#include "app/Session.h"

#include "engine/core/EventLog.h"
#include "engine/core/LoadContext.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

namespace app {
namespace {

constexpr double kProgressEverySeconds = 2.0;  // wall-clock seconds between progress lines
constexpr double kShortestStep         = 1e-4; // seconds: the shortest --dt, still a bounded number of frames

// Everything that can fail early, such as options, output files, the input script and the scene,
// comes before the first step. Exit code 1 stands for an output that could not be written or had
// nothing to hold, 2 for a script or scene that could not be loaded.
int runSim(const std::vector<std::string>& args) {
    Options opts(args, withSessionOptions({{"scene"}, {"seconds"}, {"dt"}, {"events"}, {"input"}, {"results"}, {"map"}, {"player-trace"}}));
    const std::string scene   = opts.require("scene");
    const double      seconds = opts.finite("seconds", 600.0, {0, Options::kMaxGameSeconds, true});
    const double      dt      = opts.finite("dt", 1.0 / 60.0, {kShortestStep, 1});
    // Only the path is kept here. The check further down creates or empties the file, and
    // writeBattleMap() fills it after the run, so a run that stops in between leaves an empty
    // file.
    const std::optional<std::string> mapPath = opts.pngFile("map");

    Session session(opts); // seed, a fresh store (or --data-dir), --set, log, content
    // Opened before the world exists, so that events from loading the scene can reach the log too.
    if (auto events = opts.value("events"); events && !engine::events::open(*events)) {
        std::fprintf(stderr, "bocage sim: cannot write the event log '%s'\n", events->c_str());
        return 1;
    }
    // Stays null without --results; the end of the run uses that to tell whether a file was asked
    // for.
    std::unique_ptr<ResultsFile> resultsFile;
    if (auto path = opts.value("results")) {
        resultsFile = std::make_unique<ResultsFile>(*path);
        if (!resultsFile->ok()) {
            std::fprintf(stderr, "bocage sim: cannot write the results file '%s'\n", path->c_str());
            return 1;
        }
    }
    // Like the results file, a battle map that cannot be written fails before the run.
    if (mapPath && !std::ofstream(*mapPath, std::ios::binary)) {
        std::fprintf(stderr, "bocage sim: cannot write the battle map '%s' (missing folder or no permission?)\n", mapPath->c_str());
        return 1;
    }
    // Prints feed lines, the end banner and the results table to stdout as their events arrive;
    // other types are ignored. It has to stay registered until finish() has run, since that may
    // emit one more "results" event.
    int printer = engine::events::addListener([](const nlohmann::json& e) {
        const std::string type = e.value("type", std::string());
        if (type == "feed") printFeedLine(stdout, e);
        else if (type == "end") printEndBanner(stdout, e);
        else if (type == "results") printResults(stdout, e);
    });
    // Built before the world, so it is listening before any frame runs and is destroyed after the
    // world is.
    ResultsWatch results;

    engine::World world;
    if (mapPath) world.system<battle_map::BattleMapRecorder>(); // follows the battle from its first frame
    if (auto trace = opts.value("player-trace")) {
        PlayerTrace& tracer = world.system<PlayerTrace>();
        tracer.open(*trace);
        if (!tracer.ok()) {
            std::fprintf(stderr, "bocage sim: cannot write the player trace '%s'\n", trace->c_str());
            return 1;
        }
    }
    // Loaded ahead of the scene, so the scripted input is in place for the first frame.
    if (auto script = opts.value("input")) {
        try {
            world.system<engine::input::InputSystem>().loadScript(*script);
        } catch (const engine::ContentError& e) {
            std::fprintf(stderr, "bocage sim: %s\n", e.what());
            return 2;
        }
    }
    if (!session.loadScene(world, scene)) return 2;

    using Clock     = std::chrono::steady_clock;
    auto start      = Clock::now();
    auto lastReport = start;
    // Time stands still once the results show, so the run ends with them.
    while (world.time().unscaledTime + 1e-9 < seconds && !world.stopRequested() && !results.shown()) {
        // The loop tests the time before each step, and the 1e-9 keeps a rounding error just below
        // the limit from costing an extra frame. If each step adds --dt, then --seconds 1 with
        // --dt 0.25 passes at 0, 0.25, 0.5 and 0.75 and stops at 1, after four steps.
        world.step(float(dt));
        auto now = Clock::now();
        if (std::chrono::duration<double>(now - lastReport).count() >= kProgressEverySeconds) {
            // The rate is the average since the start, not since the last line. `wall` is at least
            // kProgressEverySeconds here, because lastReport is never earlier than start, so the
            // division has no zero case.
            double wall = std::chrono::duration<double>(now - start).count();
            std::fprintf(stderr, "  game time %.0f s, %.0f frames per second\n", world.time().unscaledTime,
                         double(world.time().frameCount) / wall);
            lastReport = now;
        }
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "simulated %.1f s of game time in %.2f s (%llu frames)\n", world.time().unscaledTime, wall,
                 static_cast<unsigned long long>(world.time().frameCount));
    // Must come before the listener is removed and the log closed, or the table of an unfinished
    // battle would be neither printed nor logged. It also comes before the results file is written
    // from results().
    results.finish(world);
    engine::events::removeListener(printer);
    engine::events::close();
    if (mapPath) {
        std::string message;
        const bool  written = battle_map::writeBattleMap(world, *mapPath, message);
        std::fprintf(stderr, "%s%s\n", written ? "" : "bocage sim: ", message.c_str());
        if (!written) return 1;
    }
    // A ResultsFile exists only when --results was given, so opts.value("results") has a value in
    // the message below.
    if (resultsFile && !results.results().is_null() && !resultsFile->write(results.results())) {
        std::fprintf(stderr, "bocage sim: cannot write the results file '%s'\n", opts.value("results")->c_str());
        return 1;
    }
    // Still null after finish() means that no table came from the battle or from the score as it
    // stands.
    if (resultsFile && results.results().is_null()) {
        std::fprintf(stderr, "bocage sim: the scene '%s' keeps no score, so there are no results to write\n", scene.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// The usage text begins with the command's name because main() prints only "usage: bocage " in
// front of it.
BOCAGE_COMMAND(sim, "sim", "sim --scene NAME [--seed N] [--seconds S] [--dt SECONDS] [--set KEY=VALUE ...] [--data-dir DIR] [--events FILE] [--input FILE] [--results FILE] [--map FILE.png] [--player-trace FILE] [--log]",
               "Runs a scene (a build-list name or a scene file) headless and deterministic from the seed, on an empty settings store unless --data-dir names one.", &runSim);

} // namespace app
