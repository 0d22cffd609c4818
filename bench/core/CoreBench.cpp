// Costs of the engine core's hot paths: frame dispatch, idle routines, tag lookup, waking.

#include "engine/core/ComponentType.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 10000;

class Counter : public engine::Component {
    BOCAGE_COMPONENT(Counter)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    engine::Routine Sleep() { co_await engine::WaitSeconds(1e6f); }
};
BOCAGE_REGISTER(Counter, engine::Component) {}

class Idle : public engine::Component {
    BOCAGE_COMPONENT(Idle)
public:
    engine::Routine Sleep() { co_await engine::WaitSeconds(1e6f); }
};
BOCAGE_REGISTER(Idle, engine::Component) {}

// Per-component cost of the Update dispatch: one frame over 10,000 updating components.
void FrameDispatch(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.createObject("o")->addComponent<Counter>();
    world.step(0.0f); // starts
    for (auto _ : state) world.step(0.0f);
    state.counters["ns_per_component"] = benchmark::Counter(state.iterations() * double(kObjects),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameDispatch)->Unit(benchmark::kMicrosecond);

// A frame of a world whose only work is 10,000 routines waiting on seconds, none due.
void IdleRoutines(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) {
        auto* c = world.createObject("o")->addComponent<Idle>();
        c->startRoutine(c->Sleep());
    }
    world.step(0.016f);
    for (auto _ : state) world.step(0.016f);
}
BENCHMARK(IdleRoutines)->Unit(benchmark::kNanosecond);

// The same empty world with no routines, to subtract the frame's fixed cost.
void EmptyFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.createObject("o")->addComponent<Idle>();
    world.step(0.016f);
    for (auto _ : state) world.step(0.016f);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kNanosecond);

// Find by tag: 10,000 objects, of which `range(0)` carry the tag looked up.
void FindByTag(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kObjects; ++i) world.createObject("o")->setTag(i < state.range(0) ? "USAirVehicles" : "AI");
    for (auto _ : state) benchmark::DoNotOptimize(world.findAllWithTag("USAirVehicles"));
}
BENCHMARK(FindByTag)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);

/// A root with `children` children, each with a component.
nlohmann::json squadOf(int children) {
    nlohmann::json kids = nlohmann::json::array();
    for (int i = 0; i < children; ++i) kids.push_back({{"name", "c"}, {"components", {{{"type", "Counter"}}}}});
    return {{"name", "squad"}, {"components", {{{"type", "Counter"}}}}, {"children", kids}};
}

// Creating a template of 1 + `range(0)` objects, which wakes as one batch, starting it in a
// frame and destroying it; the frame also clears the dispatch lists of the destroyed components.
void InstantiateTemplate(benchmark::State& state) {
    engine::World world;
    const engine::Template& squad = engine::defineTemplate("bench_squad", squadOf(int(state.range(0))));
    for (auto _ : state) {
        world.destroy(*world.instantiate(squad));
        world.step(0.0f);
    }
}
BENCHMARK(InstantiateTemplate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Deactivating and activating again a subtree of 1 + `range(0)` woken objects.
void ToggleSubtree(benchmark::State& state) {
    engine::World   world;
    engine::Object* root = world.instantiate(engine::defineTemplate("bench_toggle", squadOf(int(state.range(0)))));
    for (auto _ : state) {
        root->setActive(false);
        root->setActive(true);
    }
}
BENCHMARK(ToggleSubtree)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
