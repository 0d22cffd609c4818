#include "world/SpawnMineSigns.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <cstdint>

namespace world {

namespace {

/// A fixed value in [0, 1) for draw `n` of the ring. The signs' scatter is scenery: it comes from
/// a hash of the draw's number rather than the battle's random source, so dressing the field
/// leaves every battle's draws as they were.
float ringScatter(uint64_t n) {
    uint64_t z = (n + 1) * 0x9E3779B97F4A7C15ull;
    z          = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z          = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(z >> 40) / float(1ull << 24);
}

float scattered(uint64_t& n, float lo, float hi) { return lo + (hi - lo) * ringScatter(n++); }

} // namespace

BOCAGE_REGISTER(SpawnMineSigns, engine::Component) { t.setting("mineSign", &SpawnMineSigns::mineSign); }

void SpawnMineSigns::Start() {
    if (!mineSign) return;
    // The ring is counted in degrees turned, not by the yaw reached, so it ends after one turn
    // wherever the object's yaw starts and however the steps fall across 360.
    uint64_t draw = 0;
    for (float turned = 0; turned < kTurn;) {
        engine::Vec3 ahead = transform().forward();
        ahead.y            = 0;
        if (engine::math::sqrMagnitude(ahead) > 0) ahead = glm::normalize(ahead);
        engine::Vec3 probe = transform().position() + ahead * scattered(draw, kRingMin, kRingMax);
        probe.y            = kProbeHeight;
        engine::RaycastHit ground;
        if (engine::physics::raycast(probe, -engine::axis::kUp, ground, engine::PhysicsSystem::kUnlimited, engine::LayerMask::all()))
            world().instantiate(*mineSign.target, ground.point, engine::math::lookRotation(transform().position() - ground.point));
        const float step = scattered(draw, kStepMin, kStepMax);
        transform().rotate({0, step, 0}, true);
        turned += step;
    }
}

} // namespace world
