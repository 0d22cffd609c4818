#pragma once
// A simple particle emitter: particles leave the object within a cone around its forward axis,
// fly under gravity, and fade from the start to the end colour and size over their lifetime.
// They are drawn as camera-facing squares with the material's texture (default: a soft dot).

#include "engine/core/ComponentType.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct Particle {
    Vec3  position; ///< World space.
    Vec3  velocity; ///< World units per second.
    float age      = 0; ///< Seconds.
    float lifetime = 1; ///< Seconds.
};

inline constexpr float kGravity = 9.81f; ///< Metres per second squared, scaled by gravityModifier.

class ParticleSystem : public Component {
    BOCAGE_COMPONENT(ParticleSystem)
public:
    float              duration        = 5.0f;  ///< Seconds of emission per cycle.
    bool               loop            = true;  ///< Emit again after each cycle.
    bool               playOnAwake     = true;
    float              emissionRate    = 10.0f; ///< Particles per second.
    float              startLifetime   = 5.0f;  ///< Seconds.
    float              startSpeed      = 5.0f;  ///< World units per second.
    float              startSize       = 1.0f;  ///< World units.
    float              endSize         = 1.0f;  ///< World units at the end of a particle's life.
    Color              startColor{1.0f};
    Color              endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float              gravityModifier = 0.0f;  ///< 1 falls like a stone, negative rises.
    float              coneAngle       = 25.0f; ///< Half-angle of the emission cone, degrees.
    int                maxParticles    = 1000;
    uint32_t           randomSeed      = 0;     ///< 0: derived from the object, so runs repeat.
    AssetRef<Material> material;

    /// Starts emitting (again from the start of a cycle); live particles stay.
    void play();
    /// Stops emitting; live particles fly on until they die.
    void stop();
    /// Clears every particle and plays from the start.
    void restart();
    void clear() { mParticles.clear(); }
    /// Emits `count` particles at once, playing or not.
    void emit(int count);

    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mEmitting; }
    int  particleCount() const { return int(mParticles.size()); }
    const std::vector<Particle>& particles() const { return mParticles; }
    /// Colour and size of a live particle now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    /// Advances the particles by `seconds`; Update calls it with the frame's scaled time.
    void simulate(float seconds);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void     spawn();
    float    random01();

    std::vector<Particle> mParticles;
    bool                  mPlaying     = false;
    bool                  mEmitting    = false;
    float                 mCycleTime   = 0; ///< Seconds into the current emission cycle.
    float                 mEmitBacklog = 0; ///< Fraction of a particle owed to the emission rate.
    uint64_t              mRandomState = 0;
};

} // namespace engine::render
