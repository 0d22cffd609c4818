#pragma once
// Shakes its object (usually the camera) for explosions, gunfire and impacts. Each shake
// rises over its fade-in time and dies over its fade-out time; shakes add up. The offset is
// smooth noise from the run's seeded random source, added to the object's local pose in
// LateUpdate and taken off again, so the object returns to where it was.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {

class CameraShaker : public Component {
    BOCAGE_COMPONENT(CameraShaker)
public:
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f}; ///< Metres of offset per unit of magnitude, along the object's own axes.
    Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};    ///< Degrees of turn per unit of magnitude about each axis.

    /// Starts a shake of `magnitude` whose noise runs at `roughness` cycles per second, rising
    /// over `fadeIn` seconds and then dying away over `fadeOut` seconds.
    void shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
    int  shakeCount() const { return int(mShakes.size()); }
    /// Sum over the running shakes of magnitude times fade, as of the last LateUpdate.
    float amplitude() const { return mAmplitude; }
    const Vec3& positionOffset() const { return mPositionOffset; } ///< Metres, object axes.
    const Vec3& rotationOffset() const { return mRotationOffset; } ///< Euler degrees.

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float age  = 0; ///< Seconds since it started.
        float tick = 0; ///< Position along the noise.
        Vec3  seeds{0.0f}; ///< Where on the noise each axis starts.
    };
    static float fade(const Shake& s);
    void         apply(const Vec3& position, const Vec3& rotationDegrees);

    std::vector<Shake> mShakes;
    float              mAmplitude = 0;
    Vec3               mPositionOffset{0.0f};
    Vec3               mRotationOffset{0.0f};
    bool               mApplied = false;  ///< An offset is on the transform now.
    Vec3               mAppliedMove{0.0f}; ///< What was added to the local position.
    Quat               mAppliedTurn = kIdentityRotation;
    Vec3               mWrittenPosition{0.0f}; ///< Local pose as written, to notice other writers.
    Quat               mWrittenRotation = kIdentityRotation;
};

} // namespace engine
