/*
 * Keeps references to animators in the order they were added and evaluates the active ones once
 * per postUpdate, using the world's delta time.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::add(Animator& animator) { mAnimators.push_back(animator.ref<Animator>()); }

void AnimatorSystem::remove(const Animator& animator) {
    // Entries whose animator no longer exists go out in the same pass.
    std::erase_if(mAnimators, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimatorSystem::postUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // Index loop: an event may enable or disable animators while this runs.
    for (size_t i = 0; i < mAnimators.size(); ++i)
        if (Animator* a = mAnimators[i].get(); a && a->isActiveAndEnabled()) a->evaluate(dt);
    // Empty references are skipped in the loop above and swept here.
    std::erase_if(mAnimators, [](const Ref<Animator>& a) { return !a; });
}

} // namespace engine
