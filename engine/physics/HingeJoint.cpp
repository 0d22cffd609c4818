/*
 * Ties a hinge component to a Bullet constraint and converts its limits, spring and motor to and
 * from JSON. Enabling adds the joint to the world's physics and disabling removes it; angle() and
 * velocity() read the live constraint and give 0 while there is none. The codecs share
 * readFields(), which rejects unknown keys, so reading and writing must use the same names.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

#include <initializer_list>
#include <string>

namespace engine {

BOCAGE_REGISTER(HingeJoint, Component) {
    t.setting("connectedBody", &HingeJoint::connectedBody);
    t.setting("anchor", &HingeJoint::anchor, range::kOffset);
    t.setting("axis", &HingeJoint::axis);
    t.setting("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor);
    t.setting("connectedAnchor", &HingeJoint::connectedAnchor, range::kPosition);
    t.setting("useLimits", &HingeJoint::useLimits);
    t.setting("limits", &HingeJoint::limits);
    t.setting("useSpring", &HingeJoint::useSpring);
    t.setting("spring", &HingeJoint::spring);
    t.setting("useMotor", &HingeJoint::useMotor);
    t.setting("motor", &HingeJoint::motor);
    t.setting("breakForce", &HingeJoint::breakForce);
    t.setting("breakTorque", &HingeJoint::breakTorque);
    t.setting("enableCollision", &HingeJoint::enableCollision);
}

void HingeJoint::OnEnable() {
    // A joint marked broken stays out of the simulation when its component is enabled again.
    if (!mBroken) world().system<PhysicsSystem>().detail().addJoint(*this);
}

void HingeJoint::OnDisable() {
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->detail().removeJoint(*this);
}

float HingeJoint::angle() const {
    if (!mJoint || !mJoint->constraint) return 0;
    // Bullet keeps the joint angles from the last calculation, so they are refreshed from the
    // bodies' present poses first.
    mJoint->constraint->calculateTransforms();
    // Radians become degrees: a Bullet angle of 0.5 is reported as about -28.65.
    return -mJoint->constraint->getAngle(0) * 180.0f / 3.14159265358979f; // Bullet's sign is the opposite.
}

float HingeJoint::velocity() const {
    if (!mJoint || !mJoint->constraint) return 0;
    auto& c = *mJoint->constraint;
    c.calculateTransforms();
    // The spin of B relative to A is what counts, so two bodies turning together give 0. Its part
    // along the hinge axis is then converted: 2 rad/s is about 114.6 degrees per second.
    btVector3 spin = c.getRigidBodyB().getAngularVelocity() - c.getRigidBodyA().getAngularVelocity();
    return spin.dot(c.getAxis(0)) * 180.0f / 3.14159265358979f;
}

namespace {

/// Reads the named number fields of a JSON object; anything else is an error naming the field.
void readFields(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<std::pair<const char*, float*>> numbers,
                std::initializer_list<std::pair<const char*, bool*>> flags = {}) {
    if (!j.is_object()) ctx.fail("expected an object");
    // Walks the keys present rather than the names expected, so a field missing from the object
    // keeps its value: {"min": -30} leaves max as it was.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto [name, target] : numbers)
            if (key == name) {
                if (!value.is_number()) ctx.fail("'" + key + "' must be a number");
                *target = detail::readFloat(value, ctx);
                known   = true;
            }
        for (auto [name, target] : flags)
            if (key == name) {
                if (!value.is_boolean()) ctx.fail("'" + key + "' must be true or false");
                *target = value.get<bool>();
                known   = true;
            }
        // Catches misspelt names, which would otherwise leave a field silently at its old value.
        if (!known) ctx.fail("unknown field '" + key + "'");
    }
}

} // namespace

void SettingCodec<JointLimits>::read(const nlohmann::json& j, JointLimits& v, LoadContext& ctx) {
    readFields(j, ctx, {{"min", &v.min}, {"max", &v.max}});
}
// A new field must be added to both read() and write(), or written output would be refused as
// unknown.
void SettingCodec<JointLimits>::write(nlohmann::json& j, const JointLimits& v) { j = {{"min", v.min}, {"max", v.max}}; }

void SettingCodec<JointSpring>::read(const nlohmann::json& j, JointSpring& v, LoadContext& ctx) {
    readFields(j, ctx, {{"spring", &v.spring}, {"damper", &v.damper}, {"targetPosition", &v.targetPosition}});
}
void SettingCodec<JointSpring>::write(nlohmann::json& j, const JointSpring& v) {
    j = {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

void SettingCodec<JointMotor>::read(const nlohmann::json& j, JointMotor& v, LoadContext& ctx) {
    // The flag goes in the second list because it must be a JSON boolean; a number such as 1 is
    // refused.
    readFields(j, ctx, {{"targetVelocity", &v.targetVelocity}, {"force", &v.force}}, {{"freeSpin", &v.freeSpin}});
}
void SettingCodec<JointMotor>::write(nlohmann::json& j, const JointMotor& v) {
    j = {{"targetVelocity", v.targetVelocity}, {"force", v.force}, {"freeSpin", v.freeSpin}};
}

} // namespace engine
