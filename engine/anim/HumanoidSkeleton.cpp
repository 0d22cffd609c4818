/*
 * Goes through the humanoid bones in index order on Awake and records one transform for each,
 * found or newly made.
 */
#include "engine/anim/HumanoidSkeleton.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>

namespace engine {

BOCAGE_REGISTER(HumanoidSkeleton, Component) { t.setting("height", &HumanoidSkeleton::height); }

void HumanoidSkeleton::Awake() {
    const float scale = height / kRestHeight;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = HumanBone(i);
        Transform* found = transform().findDeep(boneName(bone));
        if (!found) {
            auto       parent = boneParent(bone);
            // Parents must come before their children in HumanBone order, since a parent's entry
            // is read here; a bone without a parent hangs from this object.
            Transform* under  = parent ? mBones[size_t(*parent)] : &transform();
            found             = &world().createObject(std::string(boneName(bone)), under)->transform();
            found->setLocalPosition(boneRestOffset(bone) * scale);
        }
        mBones[size_t(i)] = found;
    }
}

} // namespace engine
