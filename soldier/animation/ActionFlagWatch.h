#pragma once
// Keeps an action flag that only an animation end event clears from locking the soldier for
// ever: each set flag is watched with the animator states that play its action, and when the
// layer leaves those states (or never enters them) while the flag is still set, the missing end
// event is logged, naming the flag and the state, and its end operation runs in its place.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace soldier {

class ActionFlagWatch {
public:
    /// Frames a set flag may wait for its state before the state counts as never entered (a
    /// transition on a parameter starts at the animator's next update).
    static constexpr int kFramesToEnter = 2;

    /// Watches `flag` (named `name` in the log) while it is set: its action plays one of
    /// `states` on layer `layer`; `end` is the end operation that clears it.
    void watch(const bool& flag, std::string name, std::string layer, std::vector<std::string> states,
               std::function<void()> end);
    /// After the animator's update: ends the flags whose state was left or never entered.
    void check(engine::Animator* animator);
    void clear() { mWatches.clear(); }
    size_t size() const { return mWatches.size(); }

private:
    struct Watch {
        const bool*              flag;
        std::string              name, layer;
        std::vector<std::string> states;
        std::function<void()>    end;
        bool                     entered = false;
        int                      waited  = 0;
    };
    /// The state of `w` the layer plays or fades into; empty when none.
    static std::string playing(engine::Animator& animator, int layer, const Watch& w);

    std::vector<Watch> mWatches;
};

} // namespace soldier
