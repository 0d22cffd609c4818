#pragma once
// Drives a computer soldier's body animator: the walking parameters from how far the body moved
// this frame, and the short hurt reaction during which the soldier stands still.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
namespace nav {
class NavMeshAgent;
}
} // namespace engine

namespace infantry {

class AnimationController : public engine::Component {
    BOCAGE_COMPONENT(AnimationController)
public:
    float                                  MovementSpeedToAnimationMultiplier = 1;
    engine::Ref<engine::Animator>          aminaattori;
    engine::Vec3                           lastPosition{0.0f}; ///< The body's world position at the previous frame.
    engine::Ref<engine::nav::NavMeshAgent> agentti; ///< The root's agent, found when first needed.

    void Start() override;
    /// "Horizontal" and "Forward" from the body's displacement in its own axes, in m/s; a frame in
    /// which time stands still (paused) leaves them as they are.
    void Update() override;

    /// Hurt reaction `r` (1..3) for 1 s: the agent stops and "Hited" is `r`.
    void TriggerDamage(int r);
    /// End of the hurt reaction (delayed call).
    void OnExitAnm();

private:
    /// The root's agent when it exists and is enabled, else null.
    engine::nav::NavMeshAgent* activeAgent();
};

} // namespace infantry
