/*
 * Each frame Update hands the scaled frame time to simulate, which ages and moves the live
 * particles, drops the expired ones and then emits what the emission rate owes. New particles,
 * whether from the rate or from a direct emit call, go through spawn, which draws its directions
 * from a private random stream. Colour and size are not stored but worked out from a particle's
 * age when asked for. While enabled, the component stays listed among the render system's
 * drawables.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
constexpr uint64_t kSeedMix = 0x9E3779B97F4A7C15ull; ///< Spreads small seeds over the state.
}

void ParticleSystem::play() {
    // Starting again also forgets the fraction of a particle still owed from the previous cycle.
    mPlaying = mEmitting = true;
    mCycleTime = mEmitBacklog = 0;
}

// isPlaying() turns false at once, even with particles in flight; simulate moves them without
// looking at mPlaying.
void ParticleSystem::stop() { mPlaying = mEmitting = false; }

void ParticleSystem::restart() {
    clear();
    play();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = math::clamp01(p.age / p.lifetime);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::sizeOf(const Particle& p) const { return math::lerp(startSize, endSize, p.age / p.lifetime); }

float ParticleSystem::random01() {
    // Seeded on the first draw only, so a later change of randomSeed or a restart() does not begin
    // the sequence again. The final | 1 keeps the state from being zero, a value xorshift could
    // never leave.
    if (mRandomState == 0) mRandomState = (randomSeed ? uint64_t(randomSeed) : object().id()) * kSeedMix | 1u;
    // xorshift64*: the particles' own stream, so they never disturb the game's seeded draws.
    mRandomState ^= mRandomState >> 12;
    mRandomState ^= mRandomState << 25;
    mRandomState ^= mRandomState >> 27;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up
    // to but not including 1.
    return float((mRandomState * 2685821657736338717ull) >> 40) / float(1u << 24);
}

void ParticleSystem::spawn() {
    // At the limit the particle is dropped, not postponed: simulate has already taken it off the
    // backlog.
    if (int(mParticles.size()) >= maxParticles) return;
    // Uniform over the spherical cap of the cone around the forward axis.
    const float cosTilt = math::lerp(1.0f, std::cos(coneAngle * math::kDeg2Rad), random01());
    // Rounding can push the squared cosine slightly above 1; the clamp keeps the root from
    // becoming NaN.
    const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
    const float turn    = 2.0f * math::kPi * random01();
    const Vec3  local(sinTilt * std::cos(turn), sinTilt * std::sin(turn), cosTilt);
    Particle    p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * startSpeed;
    // Kept above zero because colorOf and sizeOf divide by it.
    p.lifetime = std::max(startLifetime, math::kEpsilon);
    mParticles.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    const Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : mParticles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission, so their places under maxParticles are free in the
    // same step. New ones start at age 0 and first move in the next step.
    std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (mEmitting) {
        // The fraction carries over between steps: at 10 per second and steps of 0.25 s, the first
        // owes 2.5 and emits 2, the second owes 3.0 and emits 3.
        mEmitBacklog += emissionRate * seconds;
        const int due = int(mEmitBacklog);
        mEmitBacklog -= float(due);
        emit(due);
        mCycleTime += seconds;
        if (mCycleTime >= duration) {
            // The overshoot is kept, so a 5 s cycle reaching 5.25 s resumes at 0.25 s. The lower
            // bound avoids fmod by zero when duration is 0.
            if (loop) mCycleTime = std::fmod(mCycleTime, std::max(duration, math::kEpsilon));
            else mEmitting = false;
        }
    }
    // A finished cycle that is not looping stops playing once its last particle is gone.
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) play();
}

void ParticleSystem::Update() { simulate(engine::time().deltaTime); }

void ParticleSystem::OnEnable() { enroll(world().system<RenderSystem>().drawables().particles, this); }

void ParticleSystem::OnDisable() {
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().particles, this);
}

BOCAGE_REGISTER(ParticleSystem, engine::Component) {
    t.setting("duration", &ParticleSystem::duration);
    t.setting("loop", &ParticleSystem::loop);
    t.setting("playOnAwake", &ParticleSystem::playOnAwake);
    t.setting("emissionRate", &ParticleSystem::emissionRate);
    t.setting("startLifetime", &ParticleSystem::startLifetime);
    t.setting("startSpeed", &ParticleSystem::startSpeed);
    t.setting("startSize", &ParticleSystem::startSize);
    t.setting("endSize", &ParticleSystem::endSize);
    t.setting("startColor", &ParticleSystem::startColor);
    t.setting("endColor", &ParticleSystem::endColor);
    t.setting("gravityModifier", &ParticleSystem::gravityModifier);
    t.setting("coneAngle", &ParticleSystem::coneAngle);
    t.setting("maxParticles", &ParticleSystem::maxParticles);
    t.setting("randomSeed", &ParticleSystem::randomSeed);
    t.setting("material", &ParticleSystem::material);
    t.method("Play", &ParticleSystem::play);
    t.method("Stop", &ParticleSystem::stop);
    t.method("Restart", &ParticleSystem::restart);
    t.method("Clear", &ParticleSystem::clear);
    t.method("Emit", &ParticleSystem::emit);
}

} // namespace engine::render
