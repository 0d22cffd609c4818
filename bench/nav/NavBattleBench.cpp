// Navigation's part of the slowest battle frames: the first map at troop strength "GBotNum"
// (4: ten squads of five per side), stepped at 60 Hz after the squads have met, with every
// frame's navigation timed on its own. Reports the frame and navigation percentiles, the
// navigation share of the slowest 1 % of frames, and what the path planner did. Target: the
// navigation of the slowest frames well under the 1.5 ms those frames may take in all.

#include "contracts/StoreKeys.h"

#include "engine/core/Content.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/ProcessStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr float kBattleFrame = 1.0f / 60.0f;
// The count is in steps: 150 * 60 = 9,000 steps of 1/60 s, which is 150 s of game time.
constexpr int   kWarmUpSteps = 150 * 60; ///< Game seconds before timing: squads marched and met.
constexpr int   kTimedSteps  = 60 * 60;  ///< One minute of battle.

// Both costs belong to the same frame and stay paired, so sorting by total still tells how much
// navigation each slow frame held.
struct FrameCost {
    double total = 0, navigation = 0; ///< Microseconds.
};

// Adds up the two profile entries that carry navigation work. They are matched by exact string, so
// if neither name is present the result is 0, not an error.
double navigationMicros(const engine::FrameProfile& profile) {
    double seconds = 0;
    for (const auto& [name, spent] : profile.secondsByName())
        if (name == "NavigationSystem" || name == "NavMeshAgent") seconds += spent;
    return seconds * 1e6;
}

void NavInFarmlandBattle(benchmark::State& state) {
    for (auto _ : state) {
        // Loading and the long warm-up stay out of the benchmark's own time.
        state.PauseTiming();
        engine::screen::set(1280, 720);
        engine::log::setEnabled(false);
        engine::store::instance().openInMemory();
        // The troop strength has to be in the store before the scene loads and the warm-up steps
        // run.
        engine::store::instance().setInt(contracts::keys::kBotNum, int(state.range(0)));
        engine::random::seed(7);
        engine::World world;
        std::string   error;
        if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
            // SkipWithError only marks the run as failed and does not leave the function, so the
            // return is needed.
            state.SkipWithError(error.c_str());
            return;
        }
        world.scenes().loadScene("Farmland");
        for (int i = 0; i < kWarmUpSteps; ++i) world.step(kBattleFrame);
        const engine::nav::NavCrowd* crowd = world.system<engine::nav::NavigationSystem>().crowd();
        if (!crowd) {
            state.SkipWithError("the battle has no navmesh");
            return;
        }
        // A copy taken after the warm-up; subtracting it later leaves only the searches of the
        // timed minute.
        const engine::nav::NavSearchStats before = crowd->searchStats();
        state.ResumeTiming();

        engine::FrameProfile profile;
        world.setProfile(&profile);
        std::vector<FrameCost> frames;
        frames.reserve(kTimedSteps);
        for (int i = 0; i < kTimedSteps; ++i) {
            // Emptied before each step so that the entries read afterwards cover this frame alone.
            profile.clear();
            const auto start = std::chrono::steady_clock::now();
            world.step(kBattleFrame);
            const double total = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            frames.push_back({total, navigationMicros(profile)});
        }
        // The profile is declared after the world and so destroyed first; detaching it keeps the
        // world from holding a dangling pointer.
        world.setProfile(nullptr);

        std::vector<double> navigation;
        for (const FrameCost& f : frames) navigation.push_back(f.navigation);
        // Sorted apart from the frames, so a navigation percentile and a frame percentile may come
        // from different frames.
        std::sort(navigation.begin(), navigation.end());
        std::sort(frames.begin(), frames.end(), [](const FrameCost& a, const FrameCost& b) { return a.total < b.total; });
        // Rounds the rank down: with 3,600 frames, 0.99 * 3599 = 3563.01 picks index 3563. The
        // list must not be empty, or size() - 1 wraps around.
        const auto at = [](const auto& sorted, double p) { return sorted[size_t(p * double(sorted.size() - 1))]; };
        // 3,600 frames give 36, the entries 3564 to 3599 after sorting; at least one is kept so
        // the averages never divide by zero.
        const size_t slowest = std::max<size_t>(1, frames.size() / 100);
        double       slowTotal = 0, slowNavigation = 0;
        for (size_t i = frames.size() - slowest; i < frames.size(); ++i) {
            slowTotal += frames[i].total;
            slowNavigation += frames[i].navigation;
        }
        const engine::nav::NavSearchStats after = crowd->searchStats();
        state.counters["frame_p50_us"]          = at(frames, 0.50).total;
        state.counters["frame_p99_us"]          = at(frames, 0.99).total;
        state.counters["nav_p50_us"]            = at(navigation, 0.50);
        state.counters["nav_p99_us"]            = at(navigation, 0.99);
        state.counters["nav_max_us"]            = navigation.back();
        state.counters["slowest_1pct_frame_us"] = slowTotal / double(slowest);
        state.counters["slowest_1pct_nav_us"]   = slowNavigation / double(slowest);
        // Divides by 3,600 * 1/60 = 60 s of game time, so the rate does not depend on how fast the
        // machine runs.
        state.counters["searches_per_s"]        = double(after.searches - before.searches) / (kTimedSteps * kBattleFrame);
        state.counters["search_expansions_per_frame"] = double(after.iterations - before.iterations) / kTimedSteps;
        state.counters["searches_stopped"]      = double(after.stopped - before.stopped);
        state.counters["goals_shifted_per_s"]   = double(after.shifted - before.shifted) / (kTimedSteps * kBattleFrame);
        state.counters["longest_search"]        = after.longest;
    }
}
// One iteration is the whole timed minute, so the reported time covers all 3,600 frames; per-frame
// figures are in the counters.
BENCHMARK(NavInFarmlandBattle)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
