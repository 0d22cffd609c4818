#include "engine/anim/HumanBones.h"

namespace engine {

namespace {

struct BoneInfo {
    std::string_view name;
    int              parent; ///< Index of the parent bone; -1 for the character's root.
    Vec3             offset; ///< Metres from the parent at rest; arms hang down, the left side is -X.
};

// Standing at rest: hips 0.95 m above the soles, arms down at the sides, facing +Z.
constexpr BoneInfo kBones[kHumanBoneCount] = {
    {"Hips", -1, {0, 0.95f, 0}},
    {"Spine", 0, {0, 0.10f, 0}},
    {"Chest", 1, {0, 0.18f, 0}},
    {"Neck", 2, {0, 0.24f, 0}},
    {"Head", 3, {0, 0.10f, 0}},
    {"LeftUpperArm", 2, {-0.19f, 0.20f, 0}},
    {"LeftLowerArm", 5, {0, -0.28f, 0}},
    {"LeftHand", 6, {0, -0.26f, 0}},
    {"RightUpperArm", 2, {0.19f, 0.20f, 0}},
    {"RightLowerArm", 8, {0, -0.28f, 0}},
    {"RightHand", 9, {0, -0.26f, 0}},
    {"LeftUpperLeg", 0, {-0.10f, -0.05f, 0}},
    {"LeftLowerLeg", 11, {0, -0.43f, 0}},
    {"LeftFoot", 12, {0, -0.42f, 0}},
    {"RightUpperLeg", 0, {0.10f, -0.05f, 0}},
    {"RightLowerLeg", 14, {0, -0.43f, 0}},
    {"RightFoot", 15, {0, -0.42f, 0}},
};

} // namespace

std::string_view boneName(HumanBone bone) { return kBones[int(bone)].name; }

std::optional<HumanBone> boneByName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kBones[i].name == name) return HumanBone(i);
    return std::nullopt;
}

std::optional<HumanBone> boneParent(HumanBone bone) {
    int p = kBones[int(bone)].parent;
    return p < 0 ? std::nullopt : std::optional<HumanBone>(HumanBone(p));
}

Vec3 boneRestOffset(HumanBone bone) { return kBones[int(bone)].offset; }

} // namespace engine
