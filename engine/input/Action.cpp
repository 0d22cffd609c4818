/*
 * Turns raw device state into action values and phases. Control::read reduces one input to a Vec2
 * with scalars in x, and Binding::read combines such reads into one value. Action::update compares
 * a frame's value with the stored one, then moves the phase and runs the callbacks. It clears the
 * per-frame flags on entry, so it has to run exactly once per frame, even when the value is zero.
 */
#include "engine/input/Action.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::input {

namespace {
/// A button action counts as pressed from this much actuation.
constexpr float kPressPoint = 0.5f;
/// Sticks read 0 inside this radius and rescale outside it.
constexpr float kStickDeadZone = 0.125f;

// Callbacks run in list order, and one must not add to or remove from the list being walked, since
// that would invalidate the loop's iterators.
void fire(const std::vector<Action::Callback>& callbacks, const Action& a) {
    for (const auto& cb : callbacks) cb(a);
}

Vec2 stick(const DeviceState& s, int which) {
    Vec2 best(0.0f);
    auto x = which == 0 ? GamepadAxis::LeftX : GamepadAxis::RightX;
    auto y = which == 0 ? GamepadAxis::LeftY : GamepadAxis::RightY;
    for (const auto& pad : s.gamepads) {
        Vec2 v(pad.axis(x), pad.axis(y));
        if (pad.connected && glm::length(v) > glm::length(best)) best = v;
    }
    float len = glm::length(best);
    // Returning here also keeps a centred stick, with length 0, from reaching the division below.
    if (len < kStickDeadZone) return Vec2(0.0f);
    // Keeps the direction and rescales the length: 0.5625 becomes (0.5625 - 0.125) / 0.875 = 0.5.
    // The cap holds a corner reading such as (1, 1) to length 1.
    return best / len * std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
}
} // namespace

Vec2 Control::read(const DeviceState& s, const AxisTable& axes) const {
    switch (kind) {
    // Testing the pressed edge too lets a key tapped and released within one frame still read 1.
    case Kind::Key: return {s.keysHeld.test(size_t(key)) || s.keysPressed.test(size_t(key)) ? 1.0f : 0.0f, 0.0f};
    case Kind::MouseButton:
        return {s.mouseHeld.test(size_t(index)) || s.mousePressed.test(size_t(index)) ? 1.0f : 0.0f, 0.0f};
    case Kind::MouseDelta: return s.mouseDelta;
    case Kind::MousePosition: return s.mousePosition;
    case Kind::MouseScroll: return {s.mouseScroll, 0.0f};
    case Kind::PadButton:
        for (const auto& pad : s.gamepads)
            if (pad.connected && pad.button(padButton)) return {1.0f, 0.0f};
        return Vec2(0.0f);
    case Kind::PadAxis: {
        float best = 0;
        for (const auto& pad : s.gamepads)
            if (pad.connected && std::fabs(pad.axis(padAxis)) > std::fabs(best)) best = pad.axis(padAxis);
        return {best, 0.0f};
    }
    case Kind::PadStick: return stick(s, index);
    case Kind::TableAxis: return {axes.axis(name), 0.0f};
    case Kind::TableButton: return {axes.button(name) ? 1.0f : 0.0f, 0.0f};
    case Kind::Screen: {
        auto held = s.screenControls.find(name);
        return {held == s.screenControls.end() ? 0.0f : held->second, 0.0f};
    }
    }
    return Vec2(0.0f);
}

Vec2 Binding::read(const DeviceState& s, const AxisTable& axes) const {
    switch (kind) {
    case Kind::Single: return control.read(s, axes);
    case Kind::Axis1D: return {positive.read(s, axes).x - negative.read(s, axes).x, 0.0f};
    case Kind::Vector2D: {
        Vec2 v(right.read(s, axes).x - left.read(s, axes).x, up.read(s, axes).x - down.read(s, axes).x);
        float len = glm::length(v);
        // Only longer vectors are shortened: up and right held give (1, 1), which becomes about
        // (0.71, 0.71), while a partial analogue value keeps its size.
        return len > 1 ? v / len : v;
    }
    }
    return Vec2(0.0f);
}

bool Binding::usesMouseActions() const {
    switch (kind) {
    case Kind::Single: return control.isMouseAction();
    case Kind::Axis1D: return positive.isMouseAction() || negative.isMouseAction();
    case Kind::Vector2D: return up.isMouseAction() || down.isMouseAction() || left.isMouseAction() || right.isMouseAction();
    }
    return false;
}

Action::Action(std::string mapName, std::string name, ActionType type, std::vector<Binding> bindings)
    : mMap(std::move(mapName)), mName(std::move(name)), mType(type), mBindings(std::move(bindings)) {}

float Action::value() const {
    switch (mType) {
    // A button at 0.3 reads 0 here, though vector() still returns the 0.3.
    case ActionType::Button: return mActuated ? std::fabs(mValue.x) : 0.0f;
    case ActionType::Value: return mValue.x;
    case ActionType::Vector2: return glm::length(mValue);
    }
    return 0;
}

void Action::update(const Vec2& value) {
    mStartedThisFrame = mPerformedThisFrame = mCanceledThisFrame = false;
    if (mPhase == ActionPhase::Canceled) mPhase = ActionPhase::Waiting;

    Vec2  previous  = mValue;
    float magnitude = mType == ActionType::Vector2 ? glm::length(value) : std::fabs(value.x);
    bool  actuated  = mType == ActionType::Button ? magnitude >= kPressPoint : magnitude > 0;
    // Stored before any callback fires, so callbacks read the new value; the old one is kept in
    // `previous` for the change test below.
    mValue          = mType == ActionType::Vector2 ? value : Vec2(value.x, 0.0f);

    if (actuated && !mActuated) {
        mActuated = true;
        mPhase    = ActionPhase::Started;
        mStartedThisFrame = true;
        // Only these callbacks see the Started phase, because the same call moves on to Performed.
        fire(started, *this);
        mPhase = ActionPhase::Performed;
        mPerformedThisFrame = true;
        fire(performed, *this);
    } else if (actuated && mType != ActionType::Button && mValue != previous) {
        mPerformedThisFrame = true;
        fire(performed, *this);
    } else if (!actuated && mActuated) {
        // Cleared before firing, so isPressed() is already false inside a canceled callback.
        mActuated = false;
        mPhase    = ActionPhase::Canceled;
        mCanceledThisFrame = true;
        fire(canceled, *this);
    }
}

} // namespace engine::input
