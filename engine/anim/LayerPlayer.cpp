/*
 * Runs one animator layer as a state machine on normalized time, where 1 is a full pass of a
 * state. Each advance moves the clocks and reports the events passed, then either carries on the
 * running transition or looks for a new one, so a fade begun in one call gains its first elapsed
 * time in the next. Notices are appended to the caller's list in the order things happen. Until
 * start has set the layer, advance, play and crossFade do nothing.
 */
#include "engine/anim/LayerPlayer.h"

#include "engine/anim/ParameterSet.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayerPlayer::start(const AnimatorController& controller, int layer, std::vector<LayerNotice>& out) {
    // Both pointers refer into the caller's controller, which must outlive this player and keep
    // its layers in place.
    mController   = &controller;
    mLayer        = &controller.layers()[size_t(layer)];
    // The first layer ignores its default weight and starts at full weight.
    weight        = layer == 0 ? 1.0f : mLayer->defaultWeight;
    mInTransition = false;
    mNext         = {};
    mCurrent      = {mLayer->defaultState, 0};
    out.push_back({LayerNotice::Kind::Enter, mCurrent.state, mCurrent.normalizedTime});
}

// A state of length 2 at speed 1 gains 0.5 per second; a speed parameter holding 3 makes that 1.5.
// A negative parameter index means there is none, and the length must not be zero.
float LayerPlayer::rate(const AnimatorState& state, const ParameterSet& params) const {
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= params.value(state.speedParameter);
    return speed / state.length;
}

float LayerPlayer::transitionProgress() const {
    if (!mInTransition) return 0;
    return mDuration > 0 ? std::min(1.0f, mElapsed / mDuration) : 1.0f;
}

void LayerPlayer::passEvents(const Playing& p, float before, std::vector<LayerNotice>& out) const {
    const AnimatorState& s = stateAt(p.state);
    const float          now = p.normalizedTime;
    if (now <= before) return; // events fire only while playing forward
    for (const AnimationEvent& e : s.events) {
        // With an event at 0.25 and a step from 0.9 to 2.3, k starts at ceil(0.65) = 1 and gives
        // 1.25 and 2.25, so the event is reported twice.
        if (s.loop) {
            // Once for every pass whose copy of the event time lies in [before, now).
            for (float k = std::ceil(before - e.time); e.time + k < now; k += 1) out.push_back({LayerNotice::Kind::Event, p.state, now, &e});
        } else if (before <= e.time && e.time < now) {
            out.push_back({LayerNotice::Kind::Event, p.state, now, &e});
        }
    }
}

// For a loop with exit time 0.75, a step from 1.7 to 1.8 lifts the floor from 0 to 1, so the exit
// counts as reached in that step alone.
bool LayerPlayer::exitReached(const StateTransition& t, float before, float now) const {
    if (!t.hasExitTime) return true;
    // In a loop an exit time below 1 comes round on every pass; otherwise it is reached once.
    if (stateAt(mCurrent.state).loop && t.exitTime < 1) return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
    // Stays true once passed, so conditions that come to hold later can still take the transition.
    return now >= t.exitTime;
}

void LayerPlayer::begin(const StateTransition& t, std::vector<LayerNotice>& out) {
    mNext         = {t.destination, t.offset};
    mInTransition = true;
    mElapsed      = 0;
    mDuration     = t.duration;
    out.push_back({LayerNotice::Kind::Enter, mNext.state, mNext.normalizedTime});
    // Without a duration the switch is immediate, and the new state's Enter is still reported
    // before the old state's Exit.
    if (mDuration <= 0) finishTransition(out);
}

void LayerPlayer::finishTransition(std::vector<LayerNotice>& out) {
    out.push_back({LayerNotice::Kind::Exit, mCurrent.state, mCurrent.normalizedTime});
    mCurrent      = mNext;
    mNext         = {};
    mInTransition = false;
}

void LayerPlayer::tryTransitions(ParameterSet& params, float before, std::vector<LayerNotice>& out) {
    // Any-state transitions go before the state's own, and in each list the first match wins, so
    // at most one begins per call.
    for (const StateTransition& t : mLayer->anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == mCurrent.state) continue;
        if (!exitReached(t, before, mCurrent.normalizedTime) || !params.passesAll(t)) continue;
        // Triggers are used up only by the transition taken; those that failed a test leave them
        // set for later.
        params.consumeTriggers(t, *mController);
        begin(t, out);
        return;
    }
    for (const StateTransition& t : stateAt(mCurrent.state).transitions) {
        if (!exitReached(t, before, mCurrent.normalizedTime) || !params.passesAll(t)) continue;
        params.consumeTriggers(t, *mController);
        begin(t, out);
        return;
    }
}

void LayerPlayer::advance(ParameterSet& params, float deltaTime, std::vector<LayerNotice>& out) {
    if (!mLayer) return;
    const float before = mCurrent.normalizedTime;
    mCurrent.normalizedTime += rate(stateAt(mCurrent.state), params) * deltaTime;
    passEvents(mCurrent, before, out);
    // While a fade runs no transitions are tested, so conditions cannot interrupt it.
    if (mInTransition) {
        const float nextBefore = mNext.normalizedTime;
        mNext.normalizedTime += rate(stateAt(mNext.state), params) * deltaTime;
        passEvents(mNext, nextBefore, out);
        mElapsed += deltaTime;
        if (mElapsed >= mDuration) finishTransition(out);
    } else {
        tryTransitions(params, before, out);
    }
    // If a transition has just finished, mCurrent is already the new state, so the one that exited
    // gets no Update.
    out.push_back({LayerNotice::Kind::Update, mCurrent.state, mCurrent.normalizedTime});
    if (mInTransition) out.push_back({LayerNotice::Kind::Update, mNext.state, mNext.normalizedTime});
}

void LayerPlayer::play(int state, float normalizedTime, std::vector<LayerNotice>& out) {
    if (!mLayer) return;
    // Both states of a fade have been entered, so both need an Exit to keep the notices paired.
    if (mInTransition) out.push_back({LayerNotice::Kind::Exit, mNext.state, mNext.normalizedTime});
    out.push_back({LayerNotice::Kind::Exit, mCurrent.state, mCurrent.normalizedTime});
    mInTransition = false;
    mNext         = {};
    mCurrent      = {state, normalizedTime};
    out.push_back({LayerNotice::Kind::Enter, state, normalizedTime});
}

void LayerPlayer::crossFade(int state, float seconds, float normalizedTime, std::vector<LayerNotice>& out) {
    if (!mLayer) return;
    if (seconds <= 0) return play(state, normalizedTime, out);
    // Makes the running fade's target the current state, so the new fade starts from there.
    if (mInTransition) finishTransition(out);
    StateTransition t;
    t.destination = state;
    t.duration    = seconds;
    t.offset      = normalizedTime;
    begin(t, out);
}

} // namespace engine
