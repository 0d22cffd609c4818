#pragma once
// The state machine of one animator layer: the playing state and its time, transitions and
// cross-fades, and the events passed. What happens is reported as notices, which the
// animator hands on to state behaviours and to the object once the layer is consistent.

#include "engine/anim/AnimatorController.h"

#include <vector>

namespace engine {

class ParameterSet;

/// Something one layer update did.
struct LayerNotice {
    enum class Kind { Enter, Update, Exit, Event };
    Kind                  kind;
    int                   state;              ///< Index in the layer.
    float                 normalizedTime = 0; ///< The state's time when it happened.
    const AnimationEvent* event = nullptr;    ///< For Kind::Event.
};

class LayerPlayer {
public:
    /// A state and how far it has played: whole passes plus the fraction of the current one.
    struct Playing {
        int   state          = -1;
        float normalizedTime = 0;
    };

    /// Plays `layer` of `controller` from its default state.
    void start(const AnimatorController& controller, int layer, std::vector<LayerNotice>& out);
    /// Advances `deltaTime` seconds: times, events, the transition under way or a new one.
    void advance(ParameterSet& params, float deltaTime, std::vector<LayerNotice>& out);
    /// Jumps to `state` at `normalizedTime`, ending any transition.
    void play(int state, float normalizedTime, std::vector<LayerNotice>& out);
    /// Fades into `state` (from `normalizedTime`) over `seconds`; a transition under way completes first.
    void crossFade(int state, float seconds, float normalizedTime, std::vector<LayerNotice>& out);

    const AnimatorLayer& layer() const { return *mLayer; }
    const Playing&       current() const { return mCurrent; }
    const Playing&       next() const { return mNext; }
    bool                 inTransition() const { return mInTransition; }
    /// Weight of the next state in the cross-fade, 0..1.
    float transitionProgress() const;
    /// Normalized time per second of `state` at speed 1 of the animator.
    float rate(const AnimatorState& state, const ParameterSet& params) const;

    float weight = 1; ///< How much this layer counts over the ones below, 0..1.

private:
    const AnimatorState& stateAt(int index) const { return mLayer->states[size_t(index)]; }
    bool exitReached(const StateTransition& t, float before, float now) const;
    void tryTransitions(ParameterSet& params, float before, std::vector<LayerNotice>& out);
    void begin(const StateTransition& t, std::vector<LayerNotice>& out);
    void finishTransition(std::vector<LayerNotice>& out);
    void passEvents(const Playing& p, float before, std::vector<LayerNotice>& out) const;

    const AnimatorController* mController = nullptr;
    const AnimatorLayer*      mLayer      = nullptr;
    Playing                   mCurrent, mNext;
    bool                      mInTransition = false;
    float                     mElapsed      = 0; ///< Seconds into the transition.
    float                     mDuration     = 0;
};

} // namespace engine
