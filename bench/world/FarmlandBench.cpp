// The farmland battlefield's costs at battle start and in play: building every object of the
// template, baking its navmesh, and a sweep of the squads' ground tests over the whole map.

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorldGeometry.h"
#include "engine/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

using engine::Vec3;

namespace {
constexpr float kHalfExtent = 900.0f; ///< Squad targets lie within ±900 m.
constexpr float kGridStep   = 20.0f;  ///< Metres between ground tests.
constexpr float kProbe      = 500.0f; ///< Ground tests cast down from this height.

/// The template with its colliders in the physics world, as the first query of a battle finds it.
std::unique_ptr<engine::World> loadFarmland() {
    auto world = std::make_unique<engine::World>();
    world->instantiate(engine::templateById("farmland_world"));
    world->system<engine::PhysicsSystem>().syncTransforms();
    return world;
}

void BM_FirstLoadOfFarmland(benchmark::State& state) {
    for (auto _ : state) {
        auto world = loadFarmland(); // reads and parses every file: nothing loaded them before
        benchmark::DoNotOptimize(world.get());
    }
}
BENCHMARK(BM_FirstLoadOfFarmland)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InstantiateFarmland(benchmark::State& state) {
    loadFarmland(); // files are read and assets loaded once per process, by the first load
    for (auto _ : state) {
        auto world = loadFarmland();
        benchmark::DoNotOptimize(world.get());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateFarmland)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BakeFarmlandNavmesh(benchmark::State& state) {
    auto       world    = loadFarmland();
    auto*      surface  = world->findFirst<engine::nav::NavMeshSurface>();
    const auto input    = engine::nav::gatherStaticGeometry(*world, surface->layers);
    const auto settings = surface->bakeSettings();
    for (auto _ : state) {
        auto mesh = engine::nav::NavMesh::bake(input, settings);
        benchmark::DoNotOptimize(mesh.get());
        state.counters["tiles"]    = double(mesh->tileCount());
        state.counters["polygons"]  = double(mesh->polygonCount());
    }
    state.counters["triangles"] = double(input.triangleCount());
}
BENCHMARK(BM_BakeFarmlandNavmesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroundTestsOverTheMap(benchmark::State& state) {
    auto  world   = loadFarmland();
    auto& physics = world->system<engine::PhysicsSystem>();
    int   rays    = 0;
    for (auto _ : state) {
        for (float x = -kHalfExtent; x <= kHalfExtent; x += kGridStep)
            for (float z = -kHalfExtent; z <= kHalfExtent; z += kGridStep) {
                engine::RaycastHit hit;
                benchmark::DoNotOptimize(physics.raycast({x, kProbe, z}, {0, -1, 0}, hit));
                ++rays;
            }
    }
    state.counters["rays/s"] = benchmark::Counter(double(rays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GroundTestsOverTheMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
