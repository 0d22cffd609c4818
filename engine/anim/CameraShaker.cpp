/*
 * Sums fading noise from the running shakes into one offset per frame and lays it over the
 * object's local pose. shakeOnce only queues a shake; LateUpdate ages them, adds them up and hands
 * the total to apply, which first takes off the previous offset so that offsets don't pile up.
 */
#include "engine/anim/CameraShaker.h"

#include "engine/anim/Noise.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kNoiseSeedRange = 256.0f; ///< Shakes start at random places this far along the noise.
}

BOCAGE_REGISTER(CameraShaker, Component) {
    t.setting("positionInfluence", &CameraShaker::positionInfluence);
    t.setting("rotationInfluence", &CameraShaker::rotationInfluence);
}

void CameraShaker::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    // Negative fade times become 0, so the lifetime fadeIn + fadeOut is never negative.
    Shake s{magnitude, roughness, std::max(fadeIn, 0.0f), std::max(fadeOut, 0.0f)};
    s.seeds = Vec3(random::range(0, kNoiseSeedRange), random::range(0, kNoiseSeedRange), random::range(0, kNoiseSeedRange));
    mShakes.push_back(s);
}

float CameraShaker::fade(const Shake& s) {
    // With fadeIn 0.5 and fadeOut 2, age 0.25 gives 0.5 and age 1.5 gives 1 - 1 / 2 = 0.5. A zero
    // fadeIn never reaches this division, as age is not below 0.
    if (s.age < s.fadeIn) return s.age / s.fadeIn;
    if (s.fadeOut <= 0) return 0;
    return math::clamp01(1.0f - (s.age - s.fadeIn) / s.fadeOut);
}

void CameraShaker::LateUpdate() {
    const float dt = time().deltaTime;
    mAmplitude      = 0;
    mPositionOffset = Vec3(0.0f);
    mRotationOffset = Vec3(0.0f);
    for (Shake& s : mShakes) {
        s.age += dt;
        s.tick += dt * s.roughness;
        const float amount = s.magnitude * fade(s);
        const Vec3  noise(gradientNoise(s.tick + s.seeds.x), gradientNoise(s.tick + s.seeds.y),
                          gradientNoise(s.tick + s.seeds.z));
        mAmplitude += amount;
        mPositionOffset += noise * positionInfluence * amount;
        mRotationOffset += noise * rotationInfluence * amount;
    }
    std::erase_if(mShakes, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
    if (mShakes.empty()) {
        mPositionOffset = Vec3(0.0f);
        mRotationOffset = Vec3(0.0f);
    }
    // After the last shake ends, mApplied is still true, so one more call with zero offsets
    // restores the pose; later frames leave the transform alone.
    if (mApplied || !mShakes.empty()) apply(mPositionOffset, mRotationOffset);
}

void CameraShaker::OnDisable() {
    if (mApplied) apply(Vec3(0.0f), Vec3(0.0f));
    mShakes.clear();
    mAmplitude = 0;
}

void CameraShaker::apply(const Vec3& position, const Vec3& rotationDegrees) {
    Transform& t    = transform();
    Vec3       base = t.localPosition();
    Quat       rest = t.localRotation();
    // Take off last frame's offset, unless something else has placed the object since.
    if (mApplied && base == mWrittenPosition) base -= mAppliedMove;
    // The turn was multiplied on the right, so its inverse must be too. This comes before the move
    // is computed, which needs the unshaken rotation.
    if (mApplied && rest == mWrittenRotation) rest = rest * glm::inverse(mAppliedTurn);

    mApplied = position != Vec3(0.0f) || rotationDegrees != Vec3(0.0f);
    mAppliedMove = mApplied ? rest * position : Vec3(0.0f);
    mAppliedTurn = mApplied ? math::euler(rotationDegrees) : kIdentityRotation;
    t.setLocalPosition(base + mAppliedMove);
    t.setLocalRotation(rest * mAppliedTurn);
    // Read back rather than copied from the sums, so the exact comparisons above match whatever
    // the transform returns.
    mWrittenPosition = t.localPosition();
    mWrittenRotation = t.localRotation();
}

} // namespace engine
