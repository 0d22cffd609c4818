#pragma once
// Keeps its object at a fixed pose on one humanoid bone of the animator above it, as if it were
// the bone's child, while it stays where its template put it in the hierarchy (a rifle found at
// "Body/Rgun" that rides on the chest). The pose on the bone is measured when the animator binds
// its bones, at rest; the animator moves the follower right after each pose, before its IK pass.

#include "engine/anim/HumanBones.h"
#include "engine/core/ComponentType.h"

namespace engine {

/// Humanoid bones as scene settings, by their names ("Chest").
template <>
struct SettingCodec<HumanBone> {
    static void read(const nlohmann::json& j, HumanBone& v, LoadContext& ctx);
    static void write(nlohmann::json& j, HumanBone v);
};

class BoneFollower : public Component {
    BOCAGE_COMPONENT(BoneFollower)
public:
    HumanBone bone = HumanBone::Chest; ///< The bone ridden on.

    /// Takes the bone to ride on and measures where this object sits on it now; null detaches.
    void attach(Transform* boneTransform);
    /// Moves the object to its place on the bone (after the bone moved).
    void follow();

private:
    Transform* mBone = nullptr;
    Vec3       mLocalPosition{0.0f};            ///< In the bone's frame.
    Quat       mLocalRotation = kIdentityRotation; ///< Relative to the bone's rotation.
};

} // namespace engine
