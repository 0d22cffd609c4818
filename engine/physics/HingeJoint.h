#pragma once
// A hinge between this object's body and a connected body (or the world when none): rotation
// about one axis only, with optional limits, a spring toward a target angle and a motor.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <limits>

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct Joint;
}

struct JointLimits {
    float min = 0; ///< Degrees.
    float max = 0; ///< Degrees.
    bool  operator==(const JointLimits&) const = default;
};

struct JointSpring {
    float spring         = 0; ///< Stiffness, N·m per radian.
    float damper         = 0; ///< N·m per rad/s.
    float targetPosition = 0; ///< Degrees.
    bool  operator==(const JointSpring&) const = default;
};

struct JointMotor {
    float targetVelocity = 0;     ///< Degrees per second.
    float force          = 0;     ///< Largest torque the motor applies, N·m.
    bool  freeSpin       = false; ///< The motor only drives, never brakes.
    bool  operator==(const JointMotor&) const = default;
};

class HingeJoint : public Component {
    BOCAGE_COMPONENT(HingeJoint)
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Ref<Rigidbody> connectedBody; ///< Null: hinged to the world.
    Vec3           anchor{0.0f};          ///< In this object's frame, metres.
    Vec3           axis{1.0f, 0.0f, 0.0f}; ///< In this object's frame.
    bool           autoConfigureConnectedAnchor = true;
    Vec3           connectedAnchor{0.0f}; ///< In the connected body's frame (world frame without one).
    bool           useLimits = false;
    JointLimits    limits;
    bool           useSpring = false;
    JointSpring    spring;
    bool           useMotor = false;
    JointMotor     motor;
    /// N; the joint breaks when it must push harder. Bullet judges every constraint row against
    /// one limit, so the smaller of this and `breakTorque` applies to forces and torques alike.
    float          breakForce  = kUnbreakable;
    float          breakTorque = kUnbreakable; ///< N·m; see breakForce.
    bool           enableCollision = false;    ///< Whether the two bodies still collide.

    /// Current hinge angle, degrees, 0 where the joint was made.
    float angle() const;
    /// Hinge angular speed, degrees per second.
    float velocity() const;
    /// True once the joint has broken; a broken joint is removed from its object.
    bool broken() const { return mBroken; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::Joint* mJoint  = nullptr;
    bool                   mBroken = false;
};

template <>
struct SettingCodec<JointLimits> {
    static void read(const nlohmann::json& j, JointLimits& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const JointLimits& v);
};
template <>
struct SettingCodec<JointSpring> {
    static void read(const nlohmann::json& j, JointSpring& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const JointSpring& v);
};
template <>
struct SettingCodec<JointMotor> {
    static void read(const nlohmann::json& j, JointMotor& v, LoadContext& ctx);
    static void write(nlohmann::json& j, const JointMotor& v);
};

} // namespace engine
