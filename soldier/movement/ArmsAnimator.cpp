#include "soldier/movement/ArmsAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace soldier {

engine::Ref<engine::Animator> armsAnimator(const engine::Component& owner, const engine::Ref<engine::Animator>& named) {
    if (named.wasSet()) return named;
    auto* found = owner.object().getComponentInChildren<engine::Animator>(true);
    return found ? found->ref<engine::Animator>() : engine::Ref<engine::Animator>();
}

} // namespace soldier
