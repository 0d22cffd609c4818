// Costs of the battle manager's once-a-second check: the camera count and both sides' target
// lists over a battlefield of tagged soldiers. Target: under 1 ms for 2,000 soldiers.

#include "battle/manager/DefaultCamera.h"
#include "contracts/SideTargets.h"

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

/// A world of `soldiers` tagged objects, half on each side, a tenth of them fallen.
void populate(engine::World& world, int soldiers) {
    for (int i = 0; i < soldiers; ++i) {
        const bool fallen = i % 10 == 0;
        engine::Object* o = world.createObject(fallen ? "Soldier(Die)" : "Soldier");
        o->setTag(i % 2 ? "RU" : "US");
    }
}

// One check with the lists already built: the steady cost in a running battle.
void TargetRefresh(benchmark::State& state) {
    engine::World world;
    populate(world, int(state.range(0)));
    contracts::SideTargets usTargets, ruTargets;
    for (auto _ : state) {
        usTargets.refresh(world, "RU");
        ruTargets.refresh(world, "US");
        benchmark::DoNotOptimize(usTargets.size() + ruTargets.size());
    }
    state.counters["ns_per_soldier"] =
        benchmark::Counter(state.iterations() * double(state.range(0)), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TargetRefresh)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The camera count of the same check over a battlefield of 2,000 soldiers without cameras.
void ListeningCameras(benchmark::State& state) {
    engine::World world;
    populate(world, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(battle::listeningCameraCount(world));
}
BENCHMARK(ListeningCameras)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
