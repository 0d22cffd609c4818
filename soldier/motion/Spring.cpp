/*
 * Moves a value toward a target with a damped spring, cutting each frame into sub-steps so that a
 * long frame does not become one large step. Evaluate settles the target and the step size, and
 * integrate advances position, velocity and acceleration, which carry over between frames.
 */
#include "soldier/motion/Spring.h"

#include <algorithm>
#include <cmath>

namespace soldier {

Spring::Spring() : Spring(SpringSettings{16, 169, 1, 1}) {}

Spring::Spring(const SpringSettings& s) : settings(s) {}

void Spring::Reset() {
    currentValue        = start;
    currentVelocity     = initialVelocity;
    currentAcceleration = engine::Vec3(0.0f);
}

void Spring::SetHeldForce(const HeldForce& force) {
    heldForce = force;
    hFrames   = 0;
}

engine::Vec3 Spring::Evaluate(const SpringSettings& newSettings, float deltaTime) {
    settings = newSettings;
    return Evaluate(deltaTime);
}

engine::Vec3 Spring::Evaluate(float deltaTime) {
    if (isFirstEvaluate) {
        Reset();
        isFirstEvaluate = false;
    }
    const engine::Vec3 target = end + heldForce.force;
    // With frames = 3 the force pushes for three evaluations; below 1 it is not counted and stays
    // until replaced.
    if (heldForce.frames >= 1 && ++hFrames >= heldForce.frames) {
        // This evaluation is the force's last: it still pushes now and is gone for the next.
        heldForce = {};
        hFrames   = 0;
    }

    mStepsTaken       = 0;
    const float total = deltaTime * settings.speed;
    // When a scaled time of 0.005 fits within stepSize, h is 0.004 and the steps are 0.004 and
    // 0.001. Below 0.001 h is negative and the spring does not move.
    const float h     = total > stepSize ? stepSize : total - 0.001f;
    if (!(h > 0)) return currentValue;
    // The cap bounds the work of one call; time beyond it is dropped.
    const int steps = int(std::min(std::ceil(total / h), float(kMaxSteps)));
    mStepsTaken     = steps;
    for (int i = 0; i < steps; ++i) {
        // The last step takes what is left of the frame, never more than a full sub-step.
        const float step = i == steps - 1 ? std::min(total - h * float(i), stepSize) : h;
        integrate(step, target);
    }
    return currentValue;
}

void Spring::integrate(float step, const engine::Vec3& target) {
    // Position uses the previous step's acceleration and velocity the mean of old and new, so the
    // old one must survive until the end.
    currentValue += currentVelocity * step + currentAcceleration * (step * step * 0.5f);
    const engine::Vec3 acceleration =
        (-settings.stiffness * (currentValue - target) - settings.damping * currentVelocity) / settings.mass;
    currentVelocity += (currentAcceleration + acceleration) * (step * 0.5f);
    currentAcceleration = acceleration;
}

} // namespace soldier
