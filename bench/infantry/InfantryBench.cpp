// The computer soldiers' cost per 60 Hz frame: two lines of soldiers 150 m apart in the open on
// a baked navmesh, every one in sight of the other line, fighting on drill orders. The whole
// frame is measured, and each part that soldiers bring to it on its own: sight, behaviour,
// animation and the navigation agents. Targets on one core: 100 soldiers below 0.5 ms a frame,
// 200 below 1.2 ms.

#include "bench/FrameSplit.h"

#include "infantry/LineOfSight.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/ProcessStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

constexpr float kFrame       = 1.0f / 60.0f;
constexpr float kLineZ       = 75;   ///< Each line stands this far from the middle: 150 m apart.
constexpr float kSpacing     = 2;    ///< Metres between neighbours in a line.
constexpr float kWarmUp      = 5;    ///< Seconds of battle before measuring: navmesh baked, first sightings made.
constexpr float kImmortal    = 1e9f; ///< Health that outlasts any benchmark, so the numbers stay put.
constexpr int   kGunnerEvery = 5;    ///< One machine gunner in five; the rest are riflemen.
constexpr int   kMeasuredFrames = 1200; ///< 20 s of battle: the same stretch of the fight at every size.

const engine::Template& battlefield() {
    static const engine::Template& t = engine::defineTemplate(
        "infantry_bench_battlefield",
        {{"name", "Battlefield"},
         {"children",
          {{{"name", "Navigation"}, {"components", {{{"type", "NavMeshSurface"}, {"layers", {0}}, {"agentRadius", 0.4}}}}},
           {{"name", "Ground"},
            {"position", {0, -0.5, 0}},
            {"components", {{{"type", "BoxCollider"}, {"size", {600, 1, 400}}}}}},
           {{"name", "UserDataLib"}, {"components", {{{"type", "UserDataLib"}, {"GameModel", 1}}}}},
           {{"name", "VoiceLibrary"}, {"components", {{{"type", "AudioMgr"}}}}},
           {{"name", "BattleManager"},
            {"components",
             {{{"type", "CombatAssetHolder"},
               {"SpottingMask", {0, 24}},
               {"ShootingMask", {0, 11, 13, 14, 21}},
               {"MoraleMask", {21}},
               {"HearingSpottingMask", {24}},
               {"TerrainMask", {0}},
               {"T0_Gun", {"rifle_shot"}},
               {"T1_Gun", {"mg_shot"}}}}}},
           {{"name", "Orders"}, {"components", {{{"type", "DrillOrders"}, {"usStartLineZ", -kLineZ}, {"ruStartLineZ", kLineZ}}}}}}}});
    return t;
}

/// A battle of `soldiers` soldiers, half a side, warmed up and ready to step.
std::unique_ptr<engine::World> battle(int soldiers) {
    engine::store::instance().openInMemory();
    engine::random::seed(1);
    auto world = std::make_unique<engine::World>();
    world->instantiate(battlefield());
    const int perSide = soldiers / 2;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i) {
            const std::string  kind = i % kGunnerEvery == kGunnerEvery - 1 ? "machinegunner" : "rifleman";
            const float        x    = (float(i) - float(perSide - 1) / 2) * kSpacing;
            const engine::Vec3 at{x, 0, side == 0 ? -kLineZ : kLineZ};
            engine::Object*    s = world->instantiate(engine::templateById(std::string("infantry_") + (side ? "ru_" : "us_") + kind),
                                                   at, engine::math::euler(0, side ? 180.0f : 0.0f, 0));
            s->setName((side ? "RU " : "US ") + std::to_string(i));
            auto* health       = s->getComponent<infantry::SoldierHealth>();
            health->FullHealth = health->health = kImmortal;
        }
    world->run(kWarmUp, kFrame);
    return world;
}

/// Soldier-frames per second: the inverse of the cost of one soldier for one frame.
void report(benchmark::State& state, int soldiers) {
    state.counters["soldier_frames"] = benchmark::Counter(double(soldiers), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Frame(benchmark::State& state) {
    const int soldiers = int(state.range(0));
    auto      world    = battle(soldiers);
    for (auto _ : state) world->step(kFrame);
    report(state, soldiers);
    // The same stretch again, profiled, for how the frame splits.
    world = battle(soldiers);
    engine::FrameProfile profile;
    world->setProfile(&profile);
    for (int i = 0; i < kMeasuredFrames; ++i) world->step(kFrame);
    bench::reportFrameSplit(state, profile, kMeasuredFrames);
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(200)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_Sight(benchmark::State& state) {
    const int soldiers = int(state.range(0));
    auto      world    = battle(soldiers);
    const auto eyes    = world->findAll<infantry::LineOfSight>();
    for (auto _ : state)
        for (infantry::LineOfSight* eye : eyes) eye->Update();
    report(state, soldiers);
}
BENCHMARK(BM_Sight)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Behaviour(benchmark::State& state) {
    const int soldiers = int(state.range(0));
    auto      world    = battle(soldiers);
    const auto brains  = world->findAll<infantry::SoldierBehavior>();
    for (auto _ : state)
        for (infantry::SoldierBehavior* brain : brains) brain->Update();
    report(state, soldiers);
}
BENCHMARK(BM_Behaviour)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Animation(benchmark::State& state) {
    const int soldiers = int(state.range(0));
    auto      world    = battle(soldiers);
    auto&     animators = world->system<engine::AnimatorSystem>();
    for (auto _ : state) animators.postUpdate(*world);
    report(state, soldiers);
}
BENCHMARK(BM_Animation)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Agents(benchmark::State& state) {
    const int soldiers   = int(state.range(0));
    auto      world      = battle(soldiers);
    auto&     navigation = world->system<engine::nav::NavigationSystem>();
    for (auto _ : state) navigation.preUpdate(*world);
    report(state, soldiers);
}
BENCHMARK(BM_Agents)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
