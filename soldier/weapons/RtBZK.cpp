/*
 * Reload motion of a launcher, in one of two ways chosen by NoSet. Without it, two frame-stepped
 * routines share mYaw and write it through setYaw; with it, no routine runs and holdHands places
 * both hands at once.
 */
#include "soldier/weapons/RtBZK.h"

#include "engine/core/Object.h"

namespace soldier {

BOCAGE_REGISTER(RtBZK, engine::Component) {
    t.setting("BZK", &RtBZK::BZK).setting("NoSet", &RtBZK::NoSet);
    t.setting("RIK", &RtBZK::RIK).setting("LIK", &RtBZK::LIK);
    t.setting("RIKPos", &RtBZK::RIKPos).setting("RIKRT", &RtBZK::RIKRT);
    t.setting("LIKPos", &RtBZK::LIKPos).setting("LIKRT", &RtBZK::LIKRT);
    t.method("ToReRT", &RtBZK::ToReRT).method("ToInitRT", &RtBZK::ToInitRT);
}

namespace {

constexpr const char* kTurnAwayRoutine = "TurnAway";
constexpr const char* kTurnBackRoutine = "TurnBack";
/// Below this the turn back ends at home instead of stepping past it.
constexpr float kHomeWithin = 19.0f;

void pose(const engine::Ref<engine::Object>& target, const engine::Vec3& position, const engine::Vec3& euler) {
    if (engine::Object* o = target.get()) {
        o->transform().setLocalPosition(position);
        o->transform().setLocalEulerAngles(euler);
    }
}

} // namespace

void RtBZK::OnEnable() {
    if (NoSet) holdHands(true);
}

void RtBZK::OnDisable() {
    // The early return leaves the pivot alone, since a NoSet launcher is never turned.
    if (NoSet) return holdHands(false);
    // A launcher put away mid-turn comes out again the right way round.
    setYaw(0.0f);
}

void RtBZK::ToReRT() {
    if (NoSet) return holdHands(false);
    // Both routines are stopped first, so that only one steps mYaw. A turn begins from the current
    // yaw: called back at 100, it goes 80, 60 and so on to 0.
    stopRoutine(kTurnBackRoutine);
    stopRoutine(kTurnAwayRoutine);
    startRoutine(TurnAway(), kTurnAwayRoutine);
}

void RtBZK::ToInitRT() {
    if (NoSet) return holdHands(true);
    stopRoutine(kTurnAwayRoutine);
    stopRoutine(kTurnBackRoutine);
    startRoutine(TurnBack(), kTurnBackRoutine);
}

engine::Routine RtBZK::TurnAway() {
    while (mYaw < kTurnedAway) {
        setYaw(mYaw + kTurnStep);
        co_await engine::WaitNextFrame{};
    }
    // From 0, nine steps reach 180; this line trims any overshoot from an uneven start.
    setYaw(kTurnedAway);
}

engine::Routine RtBZK::TurnBack() {
    // From 180 the steps run down to 20, which is still above 19, so one more reaches 0.
    while (mYaw > kHomeWithin) {
        setYaw(mYaw - kTurnStep);
        co_await engine::WaitNextFrame{};
    }
    setYaw(0.0f);
}

void RtBZK::setYaw(float degrees) {
    mYaw = degrees;
    if (engine::Object* pivot = BZK.get()) pivot->transform().setLocalEulerAngles({0.0f, degrees, 0.0f});
}

void RtBZK::holdHands(bool stored) {
    const engine::Vec3 rest{0.0f};
    pose(RIK, stored ? RIKPos : rest, stored ? RIKRT : rest);
    pose(LIK, stored ? LIKPos : rest, stored ? LIKRT : rest);
}

} // namespace soldier
