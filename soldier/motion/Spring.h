#pragma once
// A damped spring in three dimensions that the view motions push their target offsets into.
// It integrates in fixed sub-steps of 1/61 s (the last one shorter), so it behaves the same at
// any frame rate.

#include "engine/core/Types.h"

namespace soldier {

struct SpringSettings {
    float damping   = 15;
    float stiffness = 150;
    float mass      = 1;
    float speed     = 1; ///< Factor on the frame time.
};

/// A force added to the target for a number of evaluations.
struct HeldForce {
    engine::Vec3 force{0.0f};
    int          frames = 0;
};

class Spring {
public:
    static constexpr float kStepSize = 1.0f / 61.0f;
    /// The most sub-steps one evaluation takes. A frame shorter than a sub-step is split into
    /// steps of its length minus 1 ms, which just above 1 ms would be thousands; a frame longer
    /// than this many sub-steps lets the spring fall behind rather than take one long, unstable step.
    static constexpr int kMaxSteps = 64;

    /// Damping 16, stiffness 169, mass 1, speed 1: a spring that settles without ringing long.
    Spring();
    explicit Spring(const SpringSettings& settings);

    SpringSettings settings;
    engine::Vec3   initialVelocity{0.0f};
    engine::Vec3   start{0.0f};
    engine::Vec3   end{0.0f}; ///< The target.
    engine::Vec3   currentValue{0.0f};
    engine::Vec3   currentVelocity{0.0f};
    engine::Vec3   currentAcceleration{0.0f};
    float          stepSize        = kStepSize;
    bool           isFirstEvaluate = true;
    HeldForce      heldForce;
    int            hFrames = 0; ///< Evaluations the held force has been applied.

    void UpdateEndValue(const engine::Vec3& value) { end = value; }
    /// Advances the spring by `deltaTime` seconds (times the speed setting) and returns its value.
    engine::Vec3 Evaluate(float deltaTime);
    /// The same after replacing the settings.
    engine::Vec3 Evaluate(const SpringSettings& newSettings, float deltaTime);
    /// Value back to `start`, velocity to `initialVelocity`, no acceleration.
    void Reset();
    void Adjust(const SpringSettings& newSettings) { settings = newSettings; }
    /// Adds `force.force` to the target for the next `force.frames` evaluations.
    void SetHeldForce(const HeldForce& force);
    /// Sub-steps the last evaluation integrated.
    int  stepsTaken() const { return mStepsTaken; }

private:
    void integrate(float step, const engine::Vec3& target);

    int mStepsTaken = 0;
};

} // namespace soldier
