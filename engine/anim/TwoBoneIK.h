#pragma once
// Analytic two-bone inverse kinematics for arms and legs: turns the upper and lower bone so
// that the end bone (hand or foot) reaches a goal, keeping the bone lengths.

#include "engine/core/Types.h"

namespace engine {

class Transform;

/// Moves the chain upper -> lower -> end so that `end` is at `goal` (world metres). The joint
/// bends in the plane it bends in now, or toward `bendHint` (a world direction) when the chain
/// is straight. A goal out of reach straightens the chain and points it at the goal.
void solveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& goal, const Vec3& bendHint);

} // namespace engine
