#pragma once
// Makes sure its object has the humanoid bones as child objects: bones already in the
// object's tree (from a template) are kept, missing ones are created at the rest pose.

#include "engine/anim/HumanBones.h"
#include "engine/core/ComponentType.h"

#include <array>

namespace engine {

class HumanoidSkeleton : public Component {
    BOCAGE_COMPONENT(HumanoidSkeleton)
public:
    float height = kRestHeight; ///< Metres; missing bones are placed for a character this tall.

    /// The bone's transform; null before Awake.
    Transform* bone(HumanBone b) const { return mBones[size_t(b)]; }

    void Awake() override;

private:
    std::array<Transform*, kHumanBoneCount> mBones{};
};

} // namespace engine
