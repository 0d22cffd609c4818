// Whole battles on both maps, stepped at 60 Hz as a headless run steps it: at the menu's highest
// troop strength (50 soldiers a side, "GBotNum" 4) and at twice that, which the menu does not
// offer, so the bench sets the battle manager's squad count itself before the commanders read it.
// For each map: the frame-cost median and 99th percentile at 50 a side once the squads have met
// (the first 150 s of game time are skipped), how many times the cost of a frame grows from 50 to
// 100 a side (mean and median), and the split of each between physics, navigation, sight,
// behaviour, animation and the rest. Goals, shown in the label: at 50 a side a median of at most
// 0.4 ms and a 99th percentile of at most 1.5 ms; at 100 a side at most 2.1 times the cost.

#include "bench/FrameSplit.h"
#include "bench/battle/BattleWorld.h"

#include "battle/store/BattleSettings.h"
#include "battle/manager/CombatAssetHolder.h"
#include "infantry/SquadController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float  kFrame        = 1.0f / 60.0f;
constexpr int    kWarmUpSteps  = 150 * 60; ///< Game seconds before timing: squads marched and met.
constexpr int    kTimedSteps   = 60 * 60;  ///< One minute of battle timed frame by frame.
constexpr double kGoalMedianUs = 400, kGoalP99Us = 1500, kGoalGrowth = 2.1;

struct BattleFrames {
    std::vector<double> sortedMicros;
    double              meanMicros = 0;
    engine::FrameProfile profile; ///< Of the minute after the timed one.

    double at(double p) const { return sortedMicros[size_t(p * double(sortedMicros.size() - 1))]; }
};

/// Runs `scene` with `soldiersPerSide` soldiers fielded by each commander; empty with `error` set
/// when the battle cannot be set up as asked.
std::optional<BattleFrames> runBattle(const char* scene, int soldiersPerSide, std::string& error) {
    engine::World world;
    if (!bench::prepareBattleWorld(world, error)) return std::nullopt;
    world.scenes().loadScene(scene);
    // The battle manager has read the menu's strength on waking; the commanders read its squad
    // count when they start, on the first frame.
    auto* holder = world.findFirst<battle::CombatAssetHolder>();
    if (!holder) {
        error = std::string(scene) + " has no battle manager";
        return std::nullopt;
    }
    holder->tmpBotNum = soldiersPerSide;
    holder->BotNum    = soldiersPerSide / battle::kSoldiersPerSquad;
    for (int i = 0; i < kWarmUpSteps; ++i) world.step(kFrame);
    const size_t squads = world.findAll<infantry::SquadController>().size();
    if (squads != size_t(2 * holder->BotNum)) {
        error = std::string(scene) + ": " + std::to_string(squads) + " squads fielded instead of " + std::to_string(2 * holder->BotNum);
        return std::nullopt;
    }

    BattleFrames out;
    out.sortedMicros.reserve(kTimedSteps);
    for (int i = 0; i < kTimedSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        world.step(kFrame);
        out.sortedMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(out.sortedMicros.begin(), out.sortedMicros.end());
    for (double m : out.sortedMicros) out.meanMicros += m / kTimedSteps;

    world.setProfile(&out.profile);
    for (int i = 0; i < kTimedSteps; ++i) world.step(kFrame);
    world.setProfile(nullptr);
    return out;
}

std::string goal(const char* what, double value, const char* relation, double target) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.4g (goal %s %.4g) %s", what, value, relation, target, value <= target ? "met" : "MISSED");
    return text;
}

void WholeBattle(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        std::string error;
        const std::optional<BattleFrames> menu = runBattle(scene, bench::kMenuSoldiers, error);
        const std::optional<BattleFrames> twice = menu ? runBattle(scene, 2 * bench::kMenuSoldiers, error) : std::nullopt;
        if (!twice) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["p50_us"]      = menu->at(0.50);
        state.counters["p99_us"]      = menu->at(0.99);
        state.counters["mean_us"]     = menu->meanMicros;
        state.counters["x_real_time"] = kFrame * 1e6 / menu->meanMicros;
        state.counters["p50_100_us"]  = twice->at(0.50);
        state.counters["mean_100_us"] = twice->meanMicros;
        const double growth           = twice->meanMicros / menu->meanMicros;
        state.counters["growth_mean"] = growth;
        state.counters["growth_p50"]  = twice->at(0.50) / menu->at(0.50);
        bench::reportFrameSplit(state, menu->profile, kTimedSteps);
        bench::reportFrameSplit(state, twice->profile, kTimedSteps, "split100_");
        state.SetLabel(goal("p50_us", menu->at(0.50), "<=", kGoalMedianUs) + ", " + goal("p99_us", menu->at(0.99), "<=", kGoalP99Us) +
                       ", " + goal("growth_mean", growth, "<=", kGoalGrowth));
    }
}
BENCHMARK_CAPTURE(WholeBattle, Farmland, "Farmland")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeBattle, Village, "Village")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
