// The cost of explosions: 100 blasts in one frame among 100 soldiers spread over a 100 m field,
// each soldier with 1, 6 or 12 hit colliders. A blast is one overlap query sorted into victims,
// so its cost follows the colliders it reaches, not a query per collider or per soldier.

#include "world/ExplodeDamage.h"

#include "contracts/SoldierVictim.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Must stay 100 for an even crowd: the grid in `crowd` is fixed at ten by ten cells, so a 101st
// soldier would stand at z = 105, outside the field.
constexpr int   kSoldiers   = 100;
constexpr int   kBlasts     = 100;
constexpr float kField      = 100; ///< Metres on each side.
// Equals the grid spacing. A full circle of this radius covers about 314 m² at 100 m² a soldier,
// so roughly three soldiers stand in reach, fewer near the edges.
constexpr float kRange      = 10;  ///< A hand grenade's reach.
// Allows 20 µs a blast. It only chooses MET or MISSED in the label; a slow run fails nothing.
constexpr double kGoalMicros = 2000; ///< The 100 blasts of one frame.

/// A soldier that takes every hit and never falls, so each blast finds the same crowd.
class CountingSoldier : public contracts::SoldierVictim {
    BOCAGE_COMPONENT(CountingSoldier)
public:
    int hits = 0;
    // Counts calls and ignores the damage, so the reported soldiers per blast holds only while a
    // blast calls this once for each soldier, however many colliders it reached.
    void TakeDamage(float, std::string, int, std::string, std::string) override { ++hits; }
    void H_SetTarget(engine::Object*) override {}
};
static_assert(!std::is_abstract_v<CountingSoldier>, "the soldier contract gained an operation to stand in for");
BOCAGE_REGISTER(CountingSoldier, contracts::SoldierVictim) {}

std::unique_ptr<engine::World> crowd(int collidersEach) {
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < kSoldiers; ++i) {
        engine::Object* root = world->createObject("Soldier");
        // Integer division gives the row and the remainder the column; the half centres each
        // soldier in his 10 m cell. Soldier 37 stands at x = 75, z = 35.
        root->transform().setPosition({(i % 10 + 0.5f) * kField / 10, 0, (i / 10 + 0.5f) * kField / 10});
        root->addComponent<CountingSoldier>();
        for (int c = 0; c < collidersEach; ++c) {
            engine::Object* part = world->createObject("Hit", &root->transform());
            part->setLayer(engine::layer::kSoldierHit);
            // Spreads the spheres up the body from 0.2 m and stays below 1.8 m: six of them sit
            // about 0.27 m apart, the last at 1.53 m.
            part->transform().setLocalPosition({0, 0.2f + 1.6f * float(c) / float(collidersEach), 0});
            part->addComponent<engine::SphereCollider>()->radius = 0.15f;
        }
    }
    // Stepping here keeps the work of the world's first step out of the measured blasts.
    world->step(1.0f / 60.0f);
    return world;
}

void BM_HundredBlastsInOneFrame(benchmark::State& state) {
    const int collidersEach = int(state.range(0));
    auto      world         = crowd(collidersEach);
    // A fixed seed gives each collider count the same sequence of blast positions, so their
    // results can be compared.
    engine::random::seed(7);
    double   micros  = 0;
    int      frames  = 0;
    uint64_t queries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<world::ExplodeDamage*> blasts;
        for (int i = 0; i < kBlasts; ++i) {
            engine::Object* o = world->createObject("Explosion");
            o->transform().setPosition({engine::random::range(0, kField), 0.3f, engine::random::range(0, kField)});
            auto* blast         = o->addComponent<world::ExplodeDamage>();
            blast->ExplodeRange = kRange;
            blast->Damage       = 1;
            blast->WpID         = "F-1";
            blasts.push_back(blast);
        }
        state.ResumeTiming();
        const uint64_t queriesBefore = world->system<engine::PhysicsSystem>().stats().overlapQueries;
        // A separate clock around the `InitStart` calls alone feeds `frame_us`, so setup, the
        // counter reads and the pausing of the benchmark's timer stay out of it.
        const auto     start         = std::chrono::steady_clock::now();
        for (world::ExplodeDamage* b : blasts) b->InitStart();
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        // The statistic is a running total, so only its growth during this frame is added.
        queries += world->system<engine::PhysicsSystem>().stats().overlapQueries - queriesBefore;
        ++frames;
        state.PauseTiming();
        // Clears this frame's blasts so they don't pile up in later ones. `b` is read here, so the
        // component must outlive its own `InitStart`.
        for (world::ExplodeDamage* b : blasts) world->destroyImmediate(b->object());
        state.ResumeTiming();
    }
    int hits = 0;
    // Soldiers keep their counts through all frames, hence the division by frames times blasts
    // below: 900 hits in 3 frames make 3 a blast.
    for (CountingSoldier* s : world->findAll<CountingSoldier>()) hits += s->hits;
    const double perFrame = micros / frames;
    state.counters["colliders_per_soldier"] = collidersEach;
    state.counters["frame_us"]               = perFrame;
    state.counters["soldiers_hit_per_blast"] = double(hits) / (double(frames) * kBlasts);
    // Equal counts divide to exactly 1.0, so the label's exact comparison holds when the queries
    // number one per blast overall.
    const double queriesPerBlast             = double(queries) / (double(frames) * kBlasts);
    state.counters["overlap_queries_per_blast"] = queriesPerBlast;
    char label[160];
    std::snprintf(label, sizeof label, "100 blasts %.0f us (goal < %.0f us) %s; %.2f overlap queries a blast (goal 1) %s", perFrame,
                  kGoalMicros, perFrame < kGoalMicros ? "MET" : "MISSED", queriesPerBlast, queriesPerBlast == 1.0 ? "MET" : "MISSED");
    state.SetLabel(label);
}
BENCHMARK(BM_HundredBlastsInOneFrame)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
