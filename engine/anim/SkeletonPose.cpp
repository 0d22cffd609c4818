/*
 * Builds a local pose for the humanoid bones by laying animator layers over their rest pose. bind
 * comes first, as it finds the bones and takes the rest pose; after that a frame is reset, then
 * blendLayer for each layer in stacking order, then write. Blending works on the slots alone, and
 * the transforms change only in write.
 */
#include "engine/anim/SkeletonPose.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LayerPlayer.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

/// A state's local rotation and offset for one bone, or nothing when its clip leaves the bone alone.
struct BoneSample {
    bool rotates = false, moves = false;
    Quat rotation = kIdentityRotation;
    Vec3 offset{0.0f};
};

// Without a clip or a track both flags stay false, which tells an untouched bone apart from one
// animated to the identity.
BoneSample sampleBone(const AnimatorState& state, float normalizedTime, HumanBone bone) {
    BoneSample out;
    if (!state.clip) return out;
    const AnimationClip::Track* track = state.clip->track(bone);
    if (!track) return out;
    const float seconds = state.clip->timeAt(normalizedTime);
    out.rotates         = track->rotates;
    out.moves           = track->moves;
    if (track->rotates) out.rotation = state.clip->rotation(*track, seconds);
    if (track->moves) out.offset = state.clip->offset(*track, seconds);
    return out;
}

} // namespace

void SkeletonPose::bind(Transform& root, const AnimatorController& controller) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Slot& s        = mSlots[size_t(i)];
        // Clears what an earlier bind or claim left, so claims must be made again after binding.
        s              = {};
        s.transform    = root.findDeep(boneName(HumanBone(i)));
        // A missing bone keeps its empty slot, so slot indices go on matching HumanBone.
        if (!s.transform) continue;
        s.restPosition = s.transform->localPosition();
        s.restRotation = s.transform->localRotation();
        for (const auto& layer : controller.layers())
            for (const auto& state : layer.states)
                if (state.clip && state.clip->track(HumanBone(i))) s.animated = true;
    }
    reset();
}

void SkeletonPose::reset() {
    for (Slot& s : mSlots) {
        s.position = s.restPosition;
        s.rotation = s.restRotation;
    }
}

void SkeletonPose::blendLayer(const LayerPlayer& player) {
    const AnimatorLayer& layer = player.layer();
    const float          weight = math::clamp01(player.weight);
    if (weight <= 0 || player.current().state < 0) return;
    const AnimatorState& current  = layer.states[size_t(player.current().state)];
    const bool           fading   = player.inTransition();
    const AnimatorState* next     = fading ? &layer.states[size_t(player.next().state)] : nullptr;
    const float          progress = player.transitionProgress();

    for (int i = 0; i < kHumanBoneCount; ++i) {
        Slot& s = mSlots[size_t(i)];
        // The mask limits the layer to its own bones; the others keep the pose from below.
        if (!s.animated || !layer.mask[size_t(i)]) continue;
        const auto bone = HumanBone(i);
        BoneSample a    = sampleBone(current, player.current().normalizedTime, bone);
        BoneSample b    = next ? sampleBone(*next, player.next().normalizedTime, bone) : BoneSample{};
        if (!a.rotates && !a.moves && !b.rotates && !b.moves) continue;
        // A state that leaves the bone alone keeps what the layers below made of it.
        Quat fromRotation = a.rotates ? s.restRotation * a.rotation : s.rotation;
        // Clip values are relative to rest: a rest height of 1.0 with an offset of 0.1 gives 1.1.
        Vec3 fromPosition = a.moves ? s.restPosition + a.offset : s.position;
        Quat layerRotation = fromRotation;
        Vec3 layerPosition = fromPosition;
        if (next) {
            Quat toRotation = b.rotates ? s.restRotation * b.rotation : s.rotation;
            Vec3 toPosition = b.moves ? s.restPosition + b.offset : s.position;
            // The cross-fade is settled inside the layer first, and only its result is weighted
            // against the layers below.
            layerRotation   = math::slerp(fromRotation, toRotation, progress);
            layerPosition   = math::lerp(fromPosition, toPosition, progress);
        }
        // At weight 0.5 a height of 1.0 from below and 1.4 from this layer give 1.2; at weight 1
        // the layer replaces what was there.
        s.rotation = math::slerp(s.rotation, layerRotation, weight);
        s.position = math::lerp(s.position, layerPosition, weight);
    }
}

void SkeletonPose::write() const {
    for (const Slot& s : mSlots) {
        // claim can mark a bone the object lacks, so the transform is tested as well.
        if (!s.transform || !s.animated) continue;
        s.transform->setLocalPosition(s.position);
        s.transform->setLocalRotation(s.rotation);
    }
}

} // namespace engine
