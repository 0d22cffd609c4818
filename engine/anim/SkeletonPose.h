#pragma once
// The bones an animator poses: found by name below its object, each with its rest pose, and
// the pose being built from the layers this frame. Only bones that some clip of the controller
// moves, or that IK or a bone rotation has moved, are written; other code may pose the rest.

#include "engine/anim/HumanBones.h"
#include "engine/core/Types.h"

#include <array>

namespace engine {

class AnimatorController;
class LayerPlayer;
class Transform;

class SkeletonPose {
public:
    /// Finds the humanoid bones below `root` and takes their current local pose as rest.
    void bind(Transform& root, const AnimatorController& controller);
    /// The bone's transform; null when the object has no such bone.
    Transform* bone(HumanBone b) const { return mSlots[size_t(b)].transform; }

    /// Starts this frame's pose at rest.
    void reset();
    /// Lays one layer's playing states (cross-fade included) over the pose so far, by the layer's weight and mask.
    void blendLayer(const LayerPlayer& layer);
    /// Writes the pose to the bones the animator owns.
    void write() const;
    /// The animator owns `b` from now on: each frame starts it again from its animated or rest pose.
    void claim(HumanBone b) { mSlots[size_t(b)].animated = true; }

private:
    struct Slot {
        Transform* transform = nullptr;
        bool       animated  = false; ///< Written every frame: a clip, IK or a bone rotation moves it.
        Vec3       restPosition{0.0f};
        Quat       restRotation = kIdentityRotation;
        Vec3       position{0.0f};
        Quat       rotation = kIdentityRotation;
    };
    std::array<Slot, kHumanBoneCount> mSlots{};
};

} // namespace engine
