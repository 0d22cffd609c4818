// What the player's soldier adds to a battle's frame: Farmland at the menu's highest troop
// strength (50 soldiers a side), stepped at 60 Hz, once without a player and once with a deployed
// soldier driven by scripted input as a person plays (player_cost_input.jsonl): he walks with the
// stick, turns with the look pad, and fires, aims and reloads by the HUD's buttons for the whole
// timed minute (he is kept alive so that he plays throughout). A player changes the battle he is in (enemies turn on him,
// his draws shift everyone else's), so one seed compares two different battles; the bench plays
// three seeds each way and compares the sums of their mean frame costs. Goal, shown in the label:
// the player adds at most 5 %. The profile of the runs with the player also gives the time his
// own components take, and that share of the frame is held to the same goal.

#include "bench/battle/BattleWorld.h"

#include "battle/manager/CombatAssetHolder.h"
#include "soldier/PlayerController.h"

#include "engine/core/Content.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace player_cost {

constexpr float  kFrame       = 1.0f / 60.0f;
constexpr int    kWarmUpSteps = 150 * 60; ///< Squads marched and met; the player deployed at 2 s.
constexpr int    kTimedSteps  = 60 * 60;
constexpr double kGoalShare   = 0.05;
constexpr uint64_t kSeeds[]   = {7, 11, 23};

/// The soldier's components, whose profile entries are the player's own cost.
const std::set<std::string> kPlayerParts = {"Character", "CharacterAnimationEventHandler", "Inventory", "Weapon",
                                            "Projectile", "Movement", "CrouchingInput", "LeaningInput", "CameraLook",
                                            "CameraHeight", "FootstepPlayer", "PlayerController", "JoystickTool",
                                            "qx_TouchPad", "qx_TouchBloquer", "OnScreenButton", "MotionApplier",
                                            "FeelManager", "MPIK", "RtBZK", "ImageWeapon", "HitMarker"};

/// This thread's processor time, microseconds: unlike the wall clock it leaves out the time the
/// machine gave to others, which two minute-long runs to be compared would not share alike.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

struct Run {
    double meanMicros   = 0;
    double playerMicros = 0; ///< Of the player's own components, per frame.
};

std::optional<Run> runBattle(bool withPlayer, uint64_t seed, std::string& error) {
    engine::World world;
    if (!bench::prepareBattleWorld(world, error, seed)) return std::nullopt;
    if (withPlayer)
        try {
            world.system<engine::input::InputSystem>().loadScript(BOCAGE_PLAYER_COST_INPUT);
        } catch (const engine::ContentError& e) {
            error = e.what();
            return std::nullopt;
        }
    world.scenes().loadScene("Farmland");
    for (int i = 0; i < kWarmUpSteps; ++i) world.step(kFrame);
    soldier::PlayerController* player = soldier::deployedPlayer(world.findFirst<battle::CombatAssetHolder>());
    if (withPlayer != (player != nullptr)) {
        error = withPlayer ? "the scripted player did not deploy" : "a player deployed without input";
        return std::nullopt;
    }
    if (player) player->MyHP = 1 << 30;

    Run                  out;
    engine::FrameProfile profile;
    const double         start = threadMicros();
    for (int i = 0; i < kTimedSteps; ++i) world.step(kFrame);
    out.meanMicros = (threadMicros() - start) / kTimedSteps;
    world.setProfile(&profile);
    for (int i = 0; i < kTimedSteps; ++i) world.step(kFrame);
    world.setProfile(nullptr);
    for (const auto& [name, seconds] : profile.secondsByName())
        if (kPlayerParts.count(name)) out.playerMicros += seconds * 1e6 / kTimedSteps;
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PlayerCost(benchmark::State& state) {
    for (auto _ : state) {
        double              without = 0, with = 0;
        std::vector<double> own;
        for (uint64_t seed : kSeeds) {
            std::string error;
            const std::optional<Run> a = runBattle(false, seed, error);
            const std::optional<Run> b = a ? runBattle(true, seed, error) : std::nullopt;
            if (!b) {
                state.SkipWithError(error.c_str());
                return;
            }
            without += a->meanMicros;
            with += b->meanMicros;
            own.push_back(b->playerMicros);
        }
        const double seeds = double(std::size(kSeeds));
        const double base = without / seeds, played = with / seeds, share = played / base - 1;
        const double ownShare = median(own) / base;
        state.counters["mean_without_us"] = base;
        state.counters["mean_with_us"]    = played;
        state.counters["player_own_us"]   = median(own);
        state.counters["added_share"]     = share;
        char label[160];
        std::snprintf(label, sizeof label, "added %.1f%% (goal <= %.0f%%) %s; own components %.1f us a frame, %.1f%% %s", share * 100,
                      kGoalShare * 100, share <= kGoalShare ? "met" : "MISSED", median(own), ownShare * 100,
                      ownShare <= kGoalShare ? "met" : "MISSED");
        state.SetLabel(label);
    }
}
BENCHMARK(PlayerCost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace player_cost
