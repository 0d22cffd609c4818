// The cost of a battle map of the farmland at the end of a run: one ray per pixel through the
// whole battlefield, then the shading. Target: a 1024-pixel map in under 2 s of a release build,
// so that the picture adds little to a headless battle.

#include "app/BattleMap.h"
#include "app/BattleMapGround.h"

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace bm = app::battle_map;

std::unique_ptr<engine::World> loadFarmland() {
    auto world = std::make_unique<engine::World>();
    world->instantiate(engine::templateById("farmland_world"));
    world->system<engine::PhysicsSystem>().syncTransforms();
    return world;
}

void BM_SurveyFarmlandGround(benchmark::State& state) {
    auto               world = loadFarmland();
    const bm::MapFrame frame = bm::battleMapFrame(*world, {int(state.range(0)), std::nullopt});
    for (auto _ : state) {
        auto survey = bm::surveyGround(*world, frame);
        benchmark::DoNotOptimize(survey.kinds.data());
    }
    state.counters["rays/s"] = benchmark::Counter(double(frame.width) * frame.height * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurveyFarmlandGround)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DrawFarmlandMap(benchmark::State& state) {
    auto                         world = loadFarmland();
    bm::BattleMapRecorder& record = world->system<bm::BattleMapRecorder>();
    for (auto _ : state) {
        auto picture = bm::drawBattleMap(*world, record);
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}
BENCHMARK(BM_DrawFarmlandMap)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
