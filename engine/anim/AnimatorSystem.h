#pragma once
// Updates every enabled animator once per frame, after Update and the frame's routines and
// before LateUpdate (so LateUpdate sees this frame's pose and may adjust it), in scaled time.

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
public:
    /// Animators are updated in the order they were enabled.
    void add(Animator& animator);
    void remove(const Animator& animator);
    int  animatorCount() const { return int(mAnimators.size()); }

    void postUpdate(World& world) override;

private:
    std::vector<Ref<Animator>> mAnimators;
};

} // namespace engine
