/*
 * Records an object's pose in a bone's frame once, in attach, and rebuilds the world pose from
 * that record on each follow. Until a bone is attached, follow does nothing. The codec stores
 * bones by name.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/core/Object.h"

#include <string>

namespace engine {

void SettingCodec<HumanBone>::read(const nlohmann::json& j, HumanBone& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a bone name");
    const auto bone = boneByName(j.get<std::string>());
    if (!bone) ctx.fail("'" + j.get<std::string>() + "' is not a bone of the humanoid skeleton");
    v = *bone;
}

void SettingCodec<HumanBone>::write(nlohmann::json& j, HumanBone v) { j = std::string(boneName(v)); }

BOCAGE_REGISTER(BoneFollower, Component) { t.setting("bone", &BoneFollower::bone); }

void BoneFollower::attach(Transform* boneTransform) {
    mBone = boneTransform;
    if (!mBone) return;
    mLocalPosition = mBone->inverseTransformPoint(transform().position());
    // With bone rotation B and own rotation R this keeps inverse(B) * R, so follow's B *
    // (inverse(B) * R) gives R until the bone turns.
    mLocalRotation = glm::inverse(mBone->rotation()) * transform().rotation();
}

void BoneFollower::follow() {
    if (!mBone) return;
    transform().setPositionAndRotation(mBone->transformPoint(mLocalPosition), mBone->rotation() * mLocalRotation);
}

} // namespace engine
