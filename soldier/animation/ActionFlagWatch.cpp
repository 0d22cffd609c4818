/*
 * Ends action flags whose animation end event did not come. Each entry points at a caller's bool,
 * which must outlive the entry because check reads it through that pointer. On every check an
 * entry is dropped if its flag is already false, kept while its state plays or is still awaited,
 * and otherwise released, logged and ended.
 */
#include "soldier/animation/ActionFlagWatch.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace soldier {

void ActionFlagWatch::watch(const bool& flag, std::string name, std::string layer, std::vector<std::string> states,
                            std::function<void()> end) {
    // A flag has at most one entry; watching it again starts over with entered false and waited 0.
    std::erase_if(mWatches, [&flag](const Watch& w) { return w.flag == &flag; });
    mWatches.push_back(Watch{&flag, std::move(name), std::move(layer), std::move(states), std::move(end)});
}

std::string ActionFlagWatch::playing(engine::Animator& animator, int layer, const Watch& w) {
    // The next state counts too, so an action still fading in is already seen as playing.
    for (const engine::AnimatorStateInfo& info : {animator.getCurrentStateInfo(layer), animator.getNextStateInfo(layer)})
        for (const std::string& state : w.states)
            if (!info.name.empty() && info.isName(state)) return state;
    return {};
}

void ActionFlagWatch::check(engine::Animator* animator) {
    std::vector<Watch> released;
    std::erase_if(mWatches, [&](Watch& w) {
        if (!*w.flag) return true;
        const int layer = animator ? animator->getLayerIndex(w.layer) : -1;
        if (layer >= 0 && !playing(*animator, layer, w).empty()) {
            w.entered = true;
            return false;
        }
        // With kFramesToEnter at 2, two checks without the state keep the entry and the third
        // releases it. A missing animator or layer gives -1 and releases it at once.
        if (!w.entered && layer >= 0 && ++w.waited <= kFramesToEnter) return false;
        released.push_back(std::move(w));
        return true;
    });
    // The end operations run after the list settled: one may set another flag and watch it.
    for (Watch& w : released) {
        std::string states;
        for (const std::string& s : w.states) states += (states.empty() ? "'" : ", '") + s + "'";
        engine::log::warning("Character: action flag '" + w.name + "' had no end event: " +
                             (w.entered ? "state " + states + " on layer '" + w.layer + "' was left"
                                        : "state " + states + " on layer '" + w.layer + "' never played") +
                             "; the flag is cleared");
        if (w.end) w.end();
    }
}

} // namespace soldier
