#pragma once
// A simulated body. Its colliders are those on its object and on descendants without a body of
// their own. The body's pose drives its Transform after each physics step; moving the Transform
// teleports the body.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

#include <limits>
#include <optional>

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct Body;
}

/// How a force or torque is interpreted.
enum class ForceMode {
    Force,          ///< N (N·m), applied over the next step, scaled by mass (inertia).
    Acceleration,   ///< m/s² (rad/s²), applied over the next step, mass ignored.
    Impulse,        ///< N·s (N·m·s), at once, scaled by mass (inertia).
    VelocityChange, ///< m/s (rad/s), at once, mass ignored.
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Bits of Rigidbody::constraints that freeze world axes.
namespace freeze {
inline constexpr int kNone      = 0;
inline constexpr int kPositionX = 2, kPositionY = 4, kPositionZ = 8;
inline constexpr int kRotationX = 16, kRotationY = 32, kRotationZ = 64;
inline constexpr int kPosition  = kPositionX | kPositionY | kPositionZ;
inline constexpr int kRotation  = kRotationX | kRotationY | kRotationZ;
inline constexpr int kAll       = kPosition | kRotation;
} // namespace freeze

class Rigidbody : public Component {
    BOCAGE_COMPONENT(Rigidbody)
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    float mass        = 1.0f;  ///< kg.
    float drag        = 0.0f;  ///< Linear drag, 1/s: speed decays as exp(−drag·t); infinite stops it.
    float angularDrag = 0.05f; ///< 1/s, like `drag` for spin; infinite locks rotation.
    bool  useGravity  = true;
    bool  isKinematic = false; ///< Moved only by its Transform or movePosition/moveRotation.
    /// Offset of the centre of mass from the object origin, metres; unset puts it at the colliders' centre.
    std::optional<Vec3>    centerOfMass;
    float                  maxAngularVelocity = 7.0f; ///< rad/s.
    /// Solver passes per step; the world uses the largest of all bodies' values (at least 10).
    int                    solverIterations   = 6;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    int                    constraints        = freeze::kNone; ///< freeze:: bits, world axes.
    float                  sleepThreshold     = 0.005f; ///< Mass-normalised kinetic energy, J/kg, below which it sleeps.

    Vec3 velocity() const;                  ///< m/s; zero while the component is disabled.
    void setVelocity(const Vec3& v);        ///< m/s; wakes the body.
    Vec3 angularVelocity() const;           ///< rad/s about world axes.
    void setAngularVelocity(const Vec3& w); ///< rad/s, capped by maxAngularVelocity; wakes the body.
    Vec3 position() const;                  ///< World position of the object origin, metres.
    Quat rotation() const;                  ///< World rotation.
    Vec3 worldCenterOfMass() const;         ///< Metres.
    /// Velocity of the body at a world point, m/s.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // Forces act at the centre of mass unless a point is given; kinematic bodies ignore them.
    /// World-space force (see ForceMode for units).
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Force in the body's own axes.
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    /// World-space torque.
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// Torque about the body's own axes.
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    /// World-space force at a world point, which also turns the body.
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    /// Pushes away from `center`, linearly weaker toward `radius` (metres; 0 means everywhere),
    /// with the push point lowered by `upwardsModifier` metres to lift the body.
    void addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Kinematic bodies reach these at the next step, pushing what they meet; dynamic ones teleport.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    bool isSleeping() const;
    /// Stops the body and puts it to sleep until something touches it or it is pushed.
    void sleep();
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::Body* mBody = nullptr; ///< Owned by the physics system while enabled.
};

} // namespace engine

namespace engine {
/// An optional vector setting: null (or absent) leaves it unset.
template <>
struct SettingCodec<std::optional<Vec3>> {
    static void read(const nlohmann::json& j, std::optional<Vec3>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        Vec3 value;
        SettingCodec<Vec3>::read(j, value, ctx);
        v = value;
    }
    static void write(nlohmann::json& j, const std::optional<Vec3>& v) {
        if (v) SettingCodec<Vec3>::write(j, *v);
        else j = nullptr;
    }
};
} // namespace engine
