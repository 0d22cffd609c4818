#pragma once
// Bends a chain of bones after the animation so that the weapon points at the soldier's current
// enemy; later bones take more of the correction. Relaxes when there is no enemy.
//
// On the soldier template the chain is the spine, "Body/Hips/Spine" then "Body/Hips/Spine/Chest",
// and the aimed transform is the rifle "Body/Rgun", which rides on the chest (a BoneFollower), so
// the bend carries it; an aimed transform that neither hangs below the chain nor follows a bone
// cannot be turned by it and is left alone. The bend is skipped in frames where the body's
// animator did not pose the bones (an unseen soldier), so that it never piles onto the last one.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animator;
class BoneFollower;
} // namespace engine

namespace infantry {

class SoldierBehavior;

class AimIKLite : public engine::Component {
    BOCAGE_COMPONENT(AimIKLite)
public:
    /// Targets nearer the soldier's root than this leave the chain unbent, metres.
    static constexpr float kDeadZone = 3.0f;

    std::vector<engine::Ref<engine::Object>> bones;         ///< The chain, first to last bone.
    engine::Ref<engine::Object>              aimTransform;  ///< Should point at the target (the weapon).
    engine::Vec3                             axis{0, 0, 1}; ///< Local axis of aimTransform that points.
    int                                      iterations = 4;
    float                                    dc         = 0; ///< Kept on the templates; unused.
    engine::Vec3                             tpos{0.0f};     ///< Current aim position, world metres.
    engine::Ref<engine::Object>              aimPos;         ///< The soldier's own aim point; named after him.
    engine::Ref<SoldierBehavior>             sAI;

    void Start() override;
    void LateUpdate() override;

private:
    /// Turns bone `index` of the chain by its share of the correction that points the axis at tpos.
    void bendBone(size_t index);

    engine::Ref<engine::Animator>     mAnimator; ///< The animator posing the chain, if any.
    engine::Ref<engine::BoneFollower> mFollower; ///< When the aimed transform rides on a bone.
    bool                              mAimMoves = false; ///< The chain carries the aimed transform.
};

} // namespace infantry
