// Navigation speed on a battle-sized map: baking it, loading it from the cache, and one crowd
// update of 200 agents walking across it; and loading the first battle map's navmesh from its
// cache file. Target: a cached battle map loads in under 0.1 s.

#include "BenchMap.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorldGeometry.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/ProcessStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>

using namespace engine::nav;
using engine::Vec3;

namespace {
constexpr int   kAgents    = 200;
constexpr int   kSquads    = 10;
constexpr float kFrame     = 1.0f / 30.0f;
constexpr int   kMaxWarmFrames = 3000; ///< Frames allowed for every agent to get its path before timing.

const NavBuildInput& battleMap() {
    static const NavBuildInput input = navbench::battleMap();
    return input;
}

void BM_BakeBattleMap(benchmark::State& state) {
    for (auto _ : state) {
        auto mesh = NavMesh::bake(battleMap(), {});
        benchmark::DoNotOptimize(mesh.get());
        state.counters["tiles"]    = double(mesh->tileCount());
        state.counters["polygons"] = double(mesh->polygonCount());
    }
}
BENCHMARK(BM_BakeBattleMap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadBattleMapFromCache(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bocage-nav-bench-" + std::to_string(getpid()));
    NavigationSystem nav;
    nav.setCacheDirectory(dir);
    nav.bakeOrLoad(battleMap(), {}); // bakes and writes the cache file
    for (auto _ : state)
        if (!nav.bakeOrLoad(battleMap(), {})) state.SkipWithError("the cache file was not used");
    state.counters["fileMB"] =
        double(std::filesystem::file_size(nav.cacheFileFor(NavMesh::keyFor(battleMap(), {})))) / 1e6;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadBattleMapFromCache)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The Farmland scene's navmesh from its cache file: NavMesh::load alone, then all of what a
/// scene start pays with a cache file there (gathering the colliders, the cache key, the load).
void BM_LoadFarmlandFromCache(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bocage-nav-farmland-" + std::to_string(getpid()));
    engine::log::setEnabled(false);
    engine::store::instance().openInMemory();
    engine::World world;
    auto&         nav = world.system<NavigationSystem>();
    nav.setCacheDirectory(dir);
    std::string error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.scenes().loadScene("Farmland");
    world.step(1.0f / 60.0f); // the surface bakes and writes the cache file
    const auto surfaces = world.findAll<NavMeshSurface>();
    if (surfaces.empty() || !nav.navMesh()) {
        state.SkipWithError("Farmland has no navmesh");
        return;
    }
    const NavBakeSettings settings = surfaces.front()->bakeSettings();
    const NavBuildInput   input    = gatherStaticGeometry(world, surfaces.front()->layers);
    const uint64_t        key      = NavMesh::keyFor(input, settings);
    const auto            file     = nav.cacheFileFor(key);
    double                wholeSeconds = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::load(file, key);
        benchmark::DoNotOptimize(mesh.get());
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!nav.bakeFromWorld(world, settings, surfaces.front()->layers)) state.SkipWithError("the cache file was not used");
        wholeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["fileMB"]             = double(std::filesystem::file_size(file)) / 1e6;
    state.counters["tiles"]              = double(nav.navMesh()->tileCount());
    state.counters["with_geometry_ms"]   = wholeSeconds * 1e3 / double(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFarmlandFromCache)->Unit(benchmark::kMillisecond)->Iterations(5);

/// 200 agents in ten squads spread over the map, each squad marching 600 m to another spot.
void BM_CrowdUpdate200Agents(benchmark::State& state) {
    static const auto mesh = NavMesh::bake(battleMap(), {});
    NavCrowd          crowd(*mesh);
    navbench::Layout  layout;
    std::vector<NavAgentId> ids;
    for (int squad = 0; squad < kSquads; ++squad) {
        const float x = layout.next(300, 1500), z = layout.next(300, 1500);
        const float toX = x > 900 ? x - 600 : x + 600;
        for (int i = 0; i < kAgents / kSquads; ++i) {
            const Vec3       at(x + float(i % 5) * 2.5f, 0, z + float(i / 5) * 2.5f);
            const NavAgentId id = crowd.add({at.x, navbench::terrainHeight(at.x, at.z), at.z}, {});
            if (id == kNoAgent) continue;
            ids.push_back(id);
            crowd.setDestination(id, {toX + float(i % 5) * 2.5f, navbench::terrainHeight(toX, z), z + float(i / 5) * 2.5f});
        }
    }
    // The planner spreads the 200 long searches over frames; timing starts once all are done.
    const auto allPlanned = [&] {
        return std::all_of(ids.begin(), ids.end(), [&](NavAgentId id) { return crowd.hasPath(id); });
    };
    for (int i = 0; i < kMaxWarmFrames && !allPlanned(); ++i) crowd.update(kFrame);
    const NavSearchStats before = crowd.searchStats();
    for (auto _ : state) crowd.update(kFrame);
    const NavSearchStats after = crowd.searchStats();
    state.counters["agents"]                 = crowd.agentCount();
    state.counters["expansions_per_update"]  = double(after.iterations - before.iterations) / double(state.iterations());
    state.counters["searches"]               = double(after.searches - before.searches);
}
BENCHMARK(BM_CrowdUpdate200Agents)->Unit(benchmark::kMicrosecond)->Iterations(3000);
} // namespace

BENCHMARK_MAIN();
