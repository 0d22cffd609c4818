#pragma once
// Plays an animator controller on its object: parameters drive transitions between states on
// each layer, the states' clips pose the humanoid bones below the object, events call methods
// by name on the object, and an IK pass lets components place hands and feet. The animator
// system updates every enabled animator after Update and before LateUpdate, in scaled time.
//
// Culling: an animator is seen when the renderer has a target to draw into and one of the mesh
// renderers below it was inside some camera's view at the renderer's last cull (the one before
// the frame last drawn). With CullUpdateTransforms an unseen animator still advances its states,
// parameters, events and root motion but leaves its bones where they are and runs no IK pass;
// headless runs draw nothing, so there the bones stay still. An animator that has not posed
// since it started poses once whatever the mode, so the first picture drawn shows its pose.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanBones.h"
#include "engine/anim/LayerPlayer.h"
#include "engine/anim/ParameterSet.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateBehaviour;

/// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    int         nameHash       = 0;
    int         tagHash        = 0;
    float       normalizedTime = 0; ///< Whole passes plus the fraction of the current one.
    float       length         = 0; ///< Seconds one pass takes at its current speed.
    float       speed          = 1; ///< The state's speed times its speed parameter.
    bool        loop           = false;

    bool isName(std::string_view n) const { return nameHash == animatorHash(n); }
    bool isTag(std::string_view t) const { return tagHash == animatorHash(t); }
};

/// A parameter named by its name or by its hash (Animator::stringToHash); converts from either.
struct ParameterKey {
    ParameterKey(int h) : hash(h) {}
    ParameterKey(std::string_view n) : hash(animatorHash(n)), name(n) {}
    ParameterKey(const char* n) : ParameterKey(std::string_view(n)) {}
    ParameterKey(const std::string& n) : ParameterKey(std::string_view(n)) {}
    int              hash;
    std::string_view name; ///< Empty when given by hash.
};

/// Hands and feet that the IK pass can place.
enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

/// What an animator does in updates where it is not seen (see the culling rule above).
enum class AnimatorCullingMode {
    AlwaysAnimate,        ///< Poses and runs the IK pass every update.
    CullUpdateTransforms, ///< Unseen: states, parameters, events and root motion advance; bones stay still.
    CullCompletely,       ///< Unseen: nothing advances.
};

constexpr std::array<const char*, 3> enumNames(AnimatorCullingMode) {
    return {"AlwaysAnimate", "CullUpdateTransforms", "CullCompletely"};
}
template <>
struct SettingCodec<AnimatorCullingMode> : NamedEnumCodec<AnimatorCullingMode> {};

class BoneFollower;
namespace render {
class MeshRenderer;
}

class Animator : public Component {
    BOCAGE_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;

    AssetRef<AnimatorController> controller;              ///< Assigning another one restarts the animator on it.
    float                        speed           = 1;     ///< Multiplies the time every layer plays at.
    bool                         applyRootMotion = false; ///< Moves the object by the clips' root motion.
    AnimatorCullingMode          cullingMode     = AnimatorCullingMode::AlwaysAnimate;

    /// The hash of a parameter, state or tag name, for the lookups by hash.
    static int stringToHash(std::string_view name) { return animatorHash(name); }

    // Parameters, by name or by hash. An unknown parameter or the wrong type is logged once and ignored.
    void  setFloat(ParameterKey key, float value);
    /// Eases the parameter toward `value`, reaching it in about `dampTime` seconds; call every frame.
    void  setFloat(ParameterKey key, float value, float dampTime, float deltaTime);
    float getFloat(ParameterKey key);
    void  setInt(ParameterKey key, int value);
    int   getInt(ParameterKey key);
    void  setBool(ParameterKey key, bool value);
    bool  getBool(ParameterKey key);
    /// Sets the trigger until a transition that tests it is taken.
    void setTrigger(ParameterKey key);
    void resetTrigger(ParameterKey key);

    // Layers.
    int   layerCount();
    /// Index of the layer named `name`; -1 when there is none.
    int   getLayerIndex(std::string_view name);
    float getLayerWeight(int layer);
    void  setLayerWeight(int layer, float weight); ///< 0..1; the base layer always counts fully.

    // States. A layer of -1 means the first layer that has the state.
    /// Jumps to the state at `normalizedTime`.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Fades from what plays into the state over `seconds`, starting it at `normalizedTime`.
    void crossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo getCurrentStateInfo(int layer);
    /// The state being faded into; empty when the layer is not in a transition.
    AnimatorStateInfo getNextStateInfo(int layer);
    bool              isInTransition(int layer);

    /// Plays `replacement` from its default states with default parameters.
    void setController(std::shared_ptr<AnimatorController> replacement);

    // Bones and IK.
    Transform* boneTransform(HumanBone bone);
    /// Sets a bone's local rotation after this frame's animation (call every frame, e.g. in OnAnimatorIK).
    void setBoneLocalRotation(HumanBone bone, const Quat& localRotation);
    /// IK goals hold for the coming IK pass; set them every frame from OnAnimatorIK(layer).
    void setIKPosition(AvatarIKGoal goal, const Vec3& worldPosition);
    void setIKRotation(AvatarIKGoal goal, const Quat& worldRotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight); ///< 0: animation, 1: the goal.
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    /// Where the goal's hand or foot is now (world metres).
    Vec3 getIKPosition(AvatarIKGoal goal);
    /// The clips' root motion blended like the pose, in world metres per second.
    Vec3 velocity() const { return mVelocity; }
    /// Finds the bones, bone followers and mesh renderers below the object again (after adding or removing some).
    void rebind();

    /// Whether the culling rule counts this animator as seen now.
    bool isSeen() const;
    /// True when this frame's update posed the bones (false while culled or disabled).
    bool posedThisFrame() const;

    /// Advances the animator by `deltaTime` seconds (before `speed`); the animator system calls it.
    void evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoal {
        Vec3  position{0.0f};
        Quat  rotation       = kIdentityRotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct BoneOverride {
        bool set = false;
        Quat rotation = kIdentityRotation;
    };

    /// Starts on the assigned controller when it changed; false when there is none.
    bool ready();
    void start();
    int  parameterIndex(const ParameterKey& key, ParameterType type);
    int  layerFor(std::string_view state, int layer, int& stateIndex);
    AnimatorStateInfo infoOf(int layer, int state, float normalizedTime) const;
    void dispatch(int layer, const std::vector<LayerNotice>& notices);
    void applyRootMotionStep(float deltaTime);
    void runIKPass();
    void dropFrameRequests();
    bool shouldPose() const;
    void warnOnce(const std::string& what);

    std::shared_ptr<AnimatorController>                          mRunning; ///< The controller the state below belongs to.
    ParameterSet                                                 mParameters;
    std::vector<LayerPlayer>                                     mLayers;
    using Behaviours = std::vector<std::vector<std::vector<std::unique_ptr<StateBehaviour>>>>; ///< [layer][state][i]
    Behaviours                                                   mBehaviours;
    std::vector<Behaviours>                                      mRetired; ///< Of swapped controllers, kept while their callbacks may run.
    SkeletonPose                                                 mPose;
    std::array<IKGoal, 4>                                        mGoals{};
    std::array<BoneOverride, kHumanBoneCount>                    mOverrides{};
    std::set<std::string>                                        mWarned;
    Vec3                                                         mVelocity{0.0f};
    std::vector<Ref<render::MeshRenderer>>                       mRenderers; ///< Whose visibility makes the animator seen.
    std::vector<Ref<BoneFollower>>                               mFollowers; ///< Placed on their bones after each pose.
    std::vector<LayerNotice>                                     mNotices;   ///< Scratch list of one layer's update.
    uint64_t                                                     mPosedFrame = 0; ///< Frame count of the last pose; 0: not since start.
    bool                                                         mBindPending = true; ///< Bones are found at the first update.
};

} // namespace engine
