#pragma once
// The live values of an animator's parameters, and the test of transition conditions on them.

#include "engine/anim/AnimatorController.h"

#include <vector>

namespace engine {

class ParameterSet {
public:
    /// Every parameter back to its default.
    void reset(const AnimatorController& controller);

    float value(int index) const { return mValues[size_t(index)].value; }
    void  setValue(int index, float v) { mValues[size_t(index)].value = v; }
    /// Moves a float toward `target` as a critically damped spring reaching it in about `dampTime` seconds.
    void damp(int index, float target, float dampTime, float deltaTime);

    bool passes(const TransitionCondition& c) const;
    bool passesAll(const StateTransition& t) const;
    /// Clears the triggers a taken transition tested, so one trigger fires one transition.
    void consumeTriggers(const StateTransition& t, const AnimatorController& controller);

private:
    struct Value {
        float value    = 0;
        float velocity = 0; ///< State of the damping spring.
    };
    std::vector<Value> mValues;
};

} // namespace engine
