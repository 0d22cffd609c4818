/*
 * Picks the animator that the soldier's components share, by a breadth-first search down from the
 * owner's object.
 */
#include "soldier/movement/ArmsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

#include <vector>

namespace soldier {

engine::Ref<engine::Animator> armsAnimator(const engine::Component& owner, const engine::Ref<engine::Animator>& named) {
    // A reference that was set is returned as it is, even if it no longer resolves; the search
    // never overrides a setting.
    if (named.wasSet()) return named;
    // Level by level, so that the arms win over the weapons they hold.
    std::vector<const engine::Transform*> level{&owner.transform()};
    while (!level.empty()) {
        std::vector<const engine::Transform*> next;
        for (const engine::Transform* t : level) {
            if (auto* found = t->object().getComponent<engine::Animator>()) return found->ref<engine::Animator>();
            next.insert(next.end(), t->children().begin(), t->children().end());
        }
        // The children become the next level; a level without children ends the loop.
        level.swap(next);
    }
    return {};
}

} // namespace soldier
