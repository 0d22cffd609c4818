#include "engine/anim/TwoBoneIK.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f; ///< Metres; shorter vectors have no usable direction.

/// The shortest rotation taking direction `from` onto direction `to`, exact for small angles.
Quat turnBetween(const Vec3& from, const Vec3& to) {
    const Vec3  a = glm::normalize(from), b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d < -0.999999f) {
        Vec3 side = glm::cross(axis::kRight, a);
        if (glm::dot(side, side) < kTiny) side = glm::cross(axis::kUp, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(side));
    }
    return glm::normalize(Quat(1.0f + d, glm::cross(a, b)));
}

/// The part of `v` perpendicular to the unit vector `axisDir`.
Vec3 perpendicular(const Vec3& v, const Vec3& axisDir) { return v - axisDir * glm::dot(v, axisDir); }

} // namespace

void solveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& goal, const Vec3& bendHint) {
    const Vec3  root = upper.position(), joint = lower.position(), tip = end.position();
    const float upperLength = glm::length(joint - root);
    const float lowerLength = glm::length(tip - joint);
    const Vec3  toGoal      = goal - root;
    const float goalDistance = glm::length(toGoal);
    if (upperLength < kTiny || lowerLength < kTiny || goalDistance < kTiny) return;

    // Where the joint must be: law of cosines in the bend plane, with the reach clamped to
    // what the two bones can span.
    const Vec3  along = toGoal / goalDistance;
    const float reach = std::clamp(goalDistance, std::fabs(upperLength - lowerLength) + kTiny, upperLength + lowerLength);
    Vec3        bend  = perpendicular(joint - root, along);
    if (glm::dot(bend, bend) < kTiny * kTiny) bend = perpendicular(bendHint, along);
    if (glm::dot(bend, bend) < kTiny * kTiny) bend = perpendicular(std::fabs(along.y) < 0.9f ? axis::kUp : axis::kRight, along);
    bend = glm::normalize(bend);
    const float alongJoint = (reach * reach + upperLength * upperLength - lowerLength * lowerLength) / (2 * reach);
    const float outJoint   = std::sqrt(std::max(0.0f, upperLength * upperLength - alongJoint * alongJoint));
    const Vec3  jointGoal  = root + along * alongJoint + bend * outJoint;
    const Vec3  tipGoal    = root + along * reach;

    upper.setRotation(turnBetween(joint - root, jointGoal - root) * upper.rotation());
    const Vec3 movedJoint = lower.position();
    lower.setRotation(turnBetween(end.position() - movedJoint, tipGoal - movedJoint) * lower.rotation());
}

} // namespace engine
