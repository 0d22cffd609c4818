#pragma once
// The bones of the game's humanoid skeleton: names, hierarchy and rest pose. Soldiers are
// drawn from primitives hung on these bones; the animator poses them by name.

#include "engine/core/Types.h"

#include <optional>
#include <string_view>

namespace engine {

enum class HumanBone {
    Hips, Spine, Chest, Neck, Head,
    LeftUpperArm, LeftLowerArm, LeftHand,
    RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot,
    RightUpperLeg, RightLowerLeg, RightFoot,
};

inline constexpr int kHumanBoneCount = int(HumanBone::RightFoot) + 1;
/// Height of the rest pose in metres, crown of the head above the soles.
inline constexpr float kRestHeight = 1.8f;

/// The bone's object name ("LeftUpperArm").
std::string_view boneName(HumanBone bone);
std::optional<HumanBone> boneByName(std::string_view name);
/// The bone it hangs from; nullopt for the hips, which hang from the character's root.
std::optional<HumanBone> boneParent(HumanBone bone);
/// Rest offset from its parent in metres for a character of kRestHeight; rest rotations are identity.
Vec3 boneRestOffset(HumanBone bone);

} // namespace engine
