// Speed of the battlefield's physics: line-of-sight rays over the full terrain among soldiers and
// buildings, and a step with loose bodies and tanks on hinged wheels. Targets: at least 500,000
// first-hit 100 m rays per second on one core; a step under 3 ms.

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kExtent         = 1800.0f; ///< Battlefield side, metres.
// 1025 samples bound 1024 cells, which is why the cell size is the extent divided by kSamples - 1:
// 1800 / 1024 is about 1.758 m.
constexpr int   kSamples        = 1025;    ///< Terrain samples per side: 1.76 m cells.
constexpr int   kSoldiers       = 200;
constexpr int   kBuildings      = 20;
constexpr int   kLooseBodies    = 200;
constexpr int   kTanks          = 20;
constexpr int   kWheelsPerTank  = 16;
constexpr float kRayLength      = 100.0f;
// Must stay a power of two, because the timed loop wraps its index with the mask kRayCount - 1.
constexpr int   kRayCount       = 4096;
constexpr float kStep           = 0.02f;
constexpr int   kSettleSteps    = 100;
constexpr int   kWheelLayer     = 9;

/// Small deterministic generator so that every run casts the same rays.
struct Lcg {
    uint64_t state = 12345;
    float    next() {
        // The multiplication wraps modulo 2^64 by design. The top 24 bits are used because the low
        // bits of such a generator repeat quickly, and 24 bits fit a float exactly, so the result
        // is at least 0 and below 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return float(state >> 40) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Heights stay between 16 and 44 m (30 ± 12 ± 2). The terrain samples and the placement of objects
// both use this function, so a change here moves the two together.
float groundHeight(float x, float z) {
    return 30.0f + 12.0f * std::sin(x * 0.004f) * std::cos(z * 0.003f) + 2.0f * std::sin(x * 0.05f + z * 0.03f);
}

/// Rolling terrain over the whole battlefield, with the battle area around its centre.
engine::TerrainCollider* makeTerrain(engine::World& world) {
    std::vector<float> h(size_t(kSamples) * kSamples);
    float              cell = kExtent / float(kSamples - 1);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) h[size_t(z) * kSamples + x] = groundHeight(x * cell, z * cell);
    // Rows run along z with x varying fastest, so sample (x, z) sits at z * kSamples + x.
    auto* t = world.createObject("Terrain")->addComponent<engine::TerrainCollider>();
    t->setHeightfield(std::make_shared<engine::Heightfield>(kSamples, kSamples, engine::Vec2(kExtent), std::move(h)));
    return t;
}

Vec3 onGround(float x, float z, float above) { return {x, groundHeight(x, z) + above, z}; }

// A static scene for the rays: houses and soldiers scattered over a 400 m square about the
// terrain's centre (900, 900), which leaves room for 100 m rays in every direction without leaving
// the terrain.
struct Battlefield {
    engine::World     world;
    std::vector<Vec3> soldiers;

    Battlefield() {
        // Matches the time passed to world.step, so each call supplies one fixed step.
        world.time().fixedDeltaTime = kStep;
        makeTerrain(world);
        // Houses and soldiers draw from this one sequence, so an added or removed draw shifts
        // everything placed after it.
        Lcg rng;
        for (int i = 0; i < kBuildings; ++i) {
            auto* house = world.createObject("House")->addComponent<engine::BoxCollider>();
            house->size = {rng.range(6, 12), 8, rng.range(6, 12)};
            house->transform().setPosition(onGround(rng.range(700, 1100), rng.range(700, 1100), 3.0f));
        }
        for (int i = 0; i < kSoldiers; ++i) {
            Vec3  p  = onGround(rng.range(700, 1100), rng.range(700, 1100), 0.05f);
            auto* cc = world.createObject("Soldier")->addComponent<engine::CharacterController>();
            // With the centre at half the height, the capsule's bottom is at the object's origin,
            // so the stored position is at the feet.
            cc->height = 1.8f, cc->radius = 0.35f, cc->center = {0, 0.9f, 0};
            cc->transform().setPosition(p);
            soldiers.push_back(p);
        }
        for (int i = 0; i < kSettleSteps; ++i) world.step(kStep); // The broadphase tunes its trees as the game runs.
    }
};

void BM_LineOfSightRays(benchmark::State& state) {
    Battlefield            field;
    engine::PhysicsSystem& physics = field.world.system<engine::PhysicsSystem>();
    // Each soldier looks from eye height toward a point up to 100 m away at eye height.
    Lcg                                 rng{777};
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < kRayCount; ++i) {
        // 4096 rays over 200 soldiers wrap round: the first 96 soldiers cast 21 each, the others
        // 20.
        Vec3  eye   = field.soldiers[size_t(i) % field.soldiers.size()] + Vec3(0, 1.6f, 0);
        float angle = rng.range(0, 6.2831853f);
        // The 100 m is measured horizontally, so on a slope the target is slightly farther than
        // the ray reaches: 10 m of height difference makes it about 100.5 m.
        Vec3  far   = onGround(eye.x + std::cos(angle) * kRayLength, eye.z + std::sin(angle) * kRayLength, 1.6f);
        rays.push_back({eye, glm::normalize(far - eye)});
    }
    engine::RaycastHit hit;
    size_t             i = 0, hits = 0;
    for (auto _ : state) {
        // The rays were built before timing, so the loop pays for a lookup and the cast, not for
        // trigonometry.
        const auto& [origin, dir] = rays[i++ & (kRayCount - 1)];
        hits += physics.raycast(origin, dir, hit, kRayLength);
    }
    // One ray per iteration, so the reported items per second are rays per second.
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hitShare"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_LineOfSightRays);

/// One soldier's capsule walking over the rolling terrain among the battlefield's soldiers and
/// houses, as the player's movement moves it each frame: a step along a circle, pressed down to
/// keep to the ground. Its cost is part of what the player adds to a battle's frame.
void BM_CapsuleWalksOverTerrain(benchmark::State& state) {
    Battlefield field;
    auto*       walker = field.world.createObject("Walker")->addComponent<engine::CharacterController>();
    walker->height = 1.8f, walker->radius = 0.4f, walker->center = {0, 0.9f, 0};
    walker->stepOffset = 0.3f, walker->skinWidth = 0.05f;
    walker->transform().setPosition(onGround(600, 600, 0.05f));
    constexpr float kFrame = 1.0f / 60.0f, kSpeed = 4.0f;
    float           angle  = 0;
    int             grounded = 0, frames = 0;
    for (auto _ : state) {
        angle += kFrame * 0.2f;
        const Vec3 step(std::cos(angle) * kSpeed * kFrame, -kFrame, std::sin(angle) * kSpeed * kFrame);
        grounded += walker->move(step) & engine::collision_flags::kBelow ? 1 : 0;
        ++frames;
    }
    state.counters["grounded_share"] = frames ? double(grounded) / frames : 0;
}
BENCHMARK(BM_CapsuleWalksOverTerrain)->Unit(benchmark::kMicrosecond);

/// Loose crates and tanks rolling on motor-driven hinged wheels over the terrain.
struct Armour {
    engine::World world;

    /// `restless` keeps the crates from ever sleeping, for the worst case.
    explicit Armour(bool restless) {
        world.time().fixedDeltaTime = kStep;
        // Neighbouring wheels stand 0.8 m apart with a radius of 0.4 m, so they just touch;
        // without this they would generate contacts with each other.
        world.system<engine::PhysicsSystem>().ignoreLayerCollision(kWheelLayer, kWheelLayer); // As the game's rules do.
        makeTerrain(world);
        Lcg rng{99};
        for (int i = 0; i < kLooseBodies; ++i) {
            auto* crate = world.createObject("Crate")->addComponent<engine::BoxCollider>();
            crate->size = Vec3(rng.range(0.5f, 1.5f));
            crate->transform().setPosition(onGround(rng.range(800, 1000), rng.range(800, 1000), 2.0f));
            auto* rb = crate->object().addComponent<engine::Rigidbody>();
            rb->mass = 50;
            if (restless) rb->sleepThreshold = 0;
        }
        for (int t = 0; t < kTanks; ++t) {
            // Five tanks to a row, 18 m apart, with rows 30 m apart: tank 7 stands at x = 856, z =
            // 850.
            Vec3            at   = onGround(820.0f + 18.0f * float(t % 5), 820.0f + 30.0f * float(t / 5), 1.6f);
            engine::Object* tank = world.createObject("Tank");
            tank->transform().setPosition(at);
            auto* hull = tank->addComponent<engine::BoxCollider>();
            hull->size = {3.0f, 1.6f, 6.5f};
            auto* rb   = tank->addComponent<engine::Rigidbody>();
            rb->mass   = 30000.0f;
            rb->solverIterations = 14;
            rb->angularDrag      = 2.0f;
            for (int w = 0; w < kWheelsPerTank; ++w) {
                // Wheels 0 to 7 go on the negative x side and 8 to 15 on the positive, each row
                // running from -2.8 to 2.8 m: wheel 10 gets side 1 and along -1.2.
                float           side  = w < kWheelsPerTank / 2 ? -1.0f : 1.0f;
                float           along = -2.8f + 0.8f * float(w % (kWheelsPerTank / 2));
                engine::Object* wheel = world.createObject("Wheel");
                wheel->setLayer(kWheelLayer);
                // Heights are relative to the hull, not to the ground under each wheel. The
                // wheel's lowest point is 1.3 m below the hull's centre, 0.3 m above the ground
                // there.
                wheel->transform().setPosition(at + Vec3(side * 1.8f, -0.9f, along));
                wheel->addComponent<engine::SphereCollider>()->radius = 0.4f;
                auto* wrb        = wheel->addComponent<engine::Rigidbody>();
                wrb->mass        = 300.0f;
                wrb->angularDrag = 150.0f;
                auto* axle          = wheel->addComponent<engine::HingeJoint>();
                // The hinge sits on the wheel and points at the hull's body, which therefore has
                // to be added before the wheels.
                axle->connectedBody = rb->ref<engine::Rigidbody>();
                axle->useMotor      = true;
                axle->motor         = {120.0f, 4000.0f, false};
            }
        }
        for (int i = 0; i < kSettleSteps; ++i) world.step(kStep);
    }
};

void BM_StepWithBodiesAndTanks(benchmark::State& state) {
    Armour scene(state.range(0) != 0);
    for (auto _ : state) scene.world.step(kStep);
    int awake = 0;
    // A snapshot after the last timed step, not an average; it counts crates, hulls and wheels
    // alike.
    for (auto* rb : scene.world.findAll<engine::Rigidbody>()) awake += !rb->isSleeping();
    // 200 crates plus 20 tanks of one hull and 16 wheels: 540 bodies.
    state.counters["bodies"] = kLooseBodies + kTanks * (1 + kWheelsPerTank);
    state.counters["awake"]  = awake;
}
BENCHMARK(BM_StepWithBodiesAndTanks)->ArgName("restless")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
