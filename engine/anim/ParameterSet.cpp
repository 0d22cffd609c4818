/*
 * Stores each parameter as a float, whatever its type, and judges transition conditions on those
 * floats.
 */
#include "engine/anim/ParameterSet.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

void ParameterSet::reset(const AnimatorController& controller) {
    // This also zeroes the spring velocities, so damping under way does not carry over.
    mValues.assign(controller.parameters().size(), {});
    for (size_t i = 0; i < mValues.size(); ++i) mValues[i].value = controller.parameters()[i].defaultValue;
}

void ParameterSet::damp(int index, float target, float dampTime, float deltaTime) {
    Value& v = mValues[size_t(index)];
    // The velocity is kept between calls, which lets the motion continue smoothly when the target
    // changes.
    v.value  = math::smoothDamp(v.value, target, v.velocity, dampTime, deltaTime);
}

bool ParameterSet::passes(const TransitionCondition& c) const {
    const float v = value(c.parameter);
    switch (c.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    // Both sides are rounded to whole numbers first: 2.4 equals a threshold of 2, while 2.6 does
    // not.
    case ConditionMode::Equals: return std::lround(v) == std::lround(c.threshold);
    case ConditionMode::NotEqual: return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

bool ParameterSet::passesAll(const StateTransition& t) const {
    // An empty list passes, so a transition may depend on its exit time alone.
    for (const auto& c : t.conditions)
        if (!passes(c)) return false;
    return true;
}

void ParameterSet::consumeTriggers(const StateTransition& t, const AnimatorController& controller) {
    for (const auto& c : t.conditions)
        if (controller.parameters()[size_t(c.parameter)].type == ParameterType::Trigger) setValue(c.parameter, 0);
}

} // namespace engine
