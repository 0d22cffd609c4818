// Posing the humanoid skeleton: bones made at rest, clips and layers posing them, a bone
// turned after animation, the IK pass placing a hand, and root motion moving the character.

#include "AnimatorTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Math.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {

/// Reaches for a point with the right hand from the IK pass, as a soldier grips his rifle.
class SkeletonTestReacher : public Component {
    BOCAGE_COMPONENT(SkeletonTestReacher)
public:
    // A world position, as the test sets it from the shoulder's position().
    Vec3             goal{0.0f};
    float            weight = 1;
    std::vector<int> layers; ///< Layers the IK pass was called for.
    // The goal and weight are handed over again on each call, so a change to the fields takes
    // effect in the next frame. The Animator must sit on the same object, as the pointer is used
    // unchecked.
    void             OnAnimatorIK(int layer) {
        layers.push_back(layer);
        auto* animator = object().getComponent<Animator>();
        animator->setIKPosition(AvatarIKGoal::RightHand, goal);
        animator->setIKPositionWeight(AvatarIKGoal::RightHand, weight);
    }
};
BOCAGE_REGISTER(SkeletonTestReacher, Component) { t.method("OnAnimatorIK", &SkeletonTestReacher::OnAnimatorIK); }

using nlohmann::json;
using testing::kFrame;

// Builds the clip format's key list, one [time, [x, y, z]] entry per key, with angles in degrees.
// Nothing in it is specific to rotation, and the root motion test also uses it for an offset
// track.
json rotationKeys(std::initializer_list<std::pair<float, Vec3>> keys) {
    json out = json::array();
    for (const auto& [t, e] : keys) out.push_back(json::array({t, {e.x, e.y, e.z}}));
    return out;
}

class SkeletonPoseTest : public testing::AnimationContentTest {
protected:
    /// A soldier with the procedural skeleton, an animator on `controller` and the IK reacher.
    Animator* makeSoldier(const std::shared_ptr<AnimatorController>& controller) {
        soldier = world.createObject("Soldier");
        soldier->addComponent<HumanoidSkeleton>();
        reacher    = soldier->addComponent<SkeletonTestReacher>();
        auto* anim = soldier->addComponent<Animator>();
        anim->setController(controller);
        return anim;
    }
    // Looks the bone up by name below the soldier, so makeSoldier() must have run first; until
    // then soldier is null.
    Transform* bone(HumanBone b) const { return soldier->transform().findDeep(boneName(b)); }

    Object*              soldier = nullptr;
    SkeletonTestReacher* reacher = nullptr;
};

TEST_F(SkeletonPoseTest, SkeletonIsBuiltAtRestAndKeepsBonesItIsGiven) {
    Object* tall = world.createObject("Tall");
    // The head has to exist before the skeleton is added, because that is when the skeleton looks
    // for bones it can take over instead of making its own.
    Object* head = world.createObject("Head", &tall->transform());
    head->transform().setLocalPosition({0, 1.7f, 0.02f});
    auto* skeleton = tall->addComponent<HumanoidSkeleton>();
    EXPECT_EQ(skeleton->bone(HumanBone::Head), &head->transform()) << "a bone already there is used";
    EXPECT_EQ(skeleton->bone(HumanBone::Neck)->parent(), skeleton->bone(HumanBone::Chest));
    const Vec3 hand = skeleton->bone(HumanBone::LeftHand)->position();
    EXPECT_NEAR(hand.x, -0.19f, 1e-5f) << "the left side is -X";
    // The chain climbs from the hips to the shoulder and then hangs down the arm: 0.95 + 0.10 +
    // 0.18 + 0.20 = 1.43, less 0.28 and 0.26 for the two arm bones, gives 0.89.
    EXPECT_NEAR(hand.y, 0.95f + 0.10f + 0.18f + 0.20f - 0.28f - 0.26f, 1e-5f);
    EXPECT_NEAR(skeleton->bone(HumanBone::RightFoot)->position().y, 0.05f, 1e-5f);

    // This skeleton comes through the scene loader, so its height is already known when the bones
    // are made. A height of 0.9 is expected to halve every length, which puts the hand at 0.445
    // instead of 0.89.
    Object* boy = buildObject(world, json{{"name", "Boy"}, {"components", json::array({{{"type", "HumanoidSkeleton"}, {"height", 0.9}}})}},
                              "test", nullptr);
    world.adoptLoaded({boy});
    EXPECT_NEAR(boy->getComponent<HumanoidSkeleton>()->bone(HumanBone::LeftHand)->position().y, hand.y / 2, 1e-5f)
        << "a shorter soldier has shorter bones";
}

TEST_F(SkeletonPoseTest, ClipsPoseBonesAndUpperLayersBlendByWeightAndMask) {
    // Only the arm is keyed here, so the head gets its pose from the Look layer alone.
    const std::string raise = writeClip("raise", {{"length", 1.0},
                                                  {"bones", {{"LeftUpperArm", {{"rotation", rotationKeys({{0, {0, 0, 0}}, {1, {-90, 0, 0}}})}}}}}});
    // A single key holds its value for the whole clip, so the result does not depend on the time.
    // The arm track is there to be masked out: if it leaked through, the arm would tilt about Z
    // and the check on it would fail.
    const std::string look  = writeClip("look", {{"length", 1.0},
                                                 {"loop", true},
                                                 {"bones", {{"Head", {{"rotation", rotationKeys({{0, {0, 40, 0}}})}}},
                                                            {"LeftUpperArm", {{"rotation", rotationKeys({{0, {0, 0, -30}}})}}}}}});
    auto controller = loadController("pose", {
        {"layers", json::array({{{"name", "Base"}, {"states", json::array({{{"name", "Raise"}, {"clip", raise}}})}},
                                {{"name", "Look"}, {"weight", 0.5}, {"mask", {"Head"}},
                                 {"states", json::array({{{"name", "Turn"}, {"clip", look}}})}}})}});
    Animator* a = makeSoldier(controller);
    // Set before the step on purpose, since it shows that the animator leaves bones alone that no
    // clip has a track for.
    bone(HumanBone::RightHand)->setLocalEulerAngles({0, 0, 33}); // no clip moves it
    // Starting halfway puts the arm on the steep part of the curve, where easing and a straight
    // line can be told apart.
    a->play("Raise", 0, 0.5f);
    world.step(kFrame);
    // The step advances the clip once more after play(). With frames of 0.02 s this is t = 0.52,
    // and the eased angle is about -47.7 degrees, where linear blending would give -46.8; the
    // tolerance of 0.01 separates the two.
    const float t = 0.5f + kFrame;
    // Flat ends from 0 to -90: -90 (3t^2 - 2t^3).
    const float raised = -90 * (3 * t * t - 2 * t * t * t);
    EXPECT_LT(math::angle(bone(HumanBone::LeftUpperArm)->localRotation(), math::euler(raised, 0, 0)), 0.01f)
        << "the mask keeps the Look layer off the arm";
    EXPECT_LT(math::angle(bone(HumanBone::Head)->localRotation(), math::euler(0, 20, 0)), 0.01f) << "half of 40 at weight 0.5";
    EXPECT_LT(math::angle(bone(HumanBone::RightHand)->localRotation(), math::euler(0, 0, 33)), 0.01f);
    // -X swings a hanging arm forward: the elbow is now in front of the shoulder.
    EXPECT_GT(bone(HumanBone::LeftLowerArm)->position().z, bone(HumanBone::LeftUpperArm)->position().z + 0.1f);
}

TEST_F(SkeletonPoseTest, BoneRotationAfterAnimationAndTheIKPass) {
    // Both tracks hold one constant pose. That lets the test compare positions taken in different
    // frames, as the arm without IK is in the same place each time.
    const std::string still = writeClip("still", {{"length", 1.0},
                                                  {"loop", true},
                                                  {"bones", {{"Head", {{"rotation", rotationKeys({{0, {10, 0, 0}}})}}},
                                                             {"RightLowerArm", {{"rotation", rotationKeys({{0, {-20, 0, 0}}})}}}}}});
    // Only Base asks for the IK pass. Extra exists so that a call for layer 1 would show up in the
    // reacher's list.
    auto controller = loadController("ik", {{"layers", json::array({{{"name", "Base"}, {"ikPass", true},
                                                                     {"states", json::array({{{"name", "Stand"}, {"clip", still}}})}},
                                                                    {{"name", "Extra"}, {"states", json::array({{{"name", "None"}, {"length", 1}}})}}})}});
    Animator* a = makeSoldier(controller);
    // The skeleton is posed once before the shoulder is read. This frame already calls the
    // reacher, which accounts for the first of the two zeros expected below.
    world.step(kFrame);
    const Vec3 shoulder = bone(HumanBone::RightUpperArm)->position();
    // The goal is about 0.415 from the shoulder, and the arm bones of 0.28 and 0.26 reach 0.54. It
    // can therefore be met exactly, which the millimetre tolerance relies on.
    reacher->goal       = shoulder + Vec3(-0.1f, -0.2f, 0.35f);

    // The clip holds the head at a pitch of 10 degrees, so a yaw of -45 can only come from this
    // call. It is made before the step because it applies to the next animated frame and is
    // dropped after it.
    a->setBoneLocalRotation(HumanBone::Head, math::euler(0, -45, 0));
    world.step(kFrame);
    EXPECT_EQ(reacher->layers, (std::vector<int>{0, 0})) << "called for the IK layer only, once a frame";
    EXPECT_LT(math::distance(bone(HumanBone::RightHand)->position(), reacher->goal), 1e-3f);
    EXPECT_LT(math::angle(bone(HumanBone::Head)->localRotation(), math::euler(0, -45, 0)), 0.01f);
    world.step(kFrame);
    EXPECT_LT(math::angle(bone(HumanBone::Head)->localRotation(), math::euler(10, 0, 0)), 0.01f) << "only for the frame it was set";

    reacher->weight = 0;
    world.step(kFrame);
    // With weight 0 this is where the clip alone puts the hand. It is kept as the starting point
    // for the half-weight check.
    const Vec3 animated = a->getIKPosition(AvatarIKGoal::RightHand);
    EXPECT_GT(math::distance(animated, reacher->goal), 0.1f) << "without IK the arm is back where the clip puts it";
    reacher->weight = 0.5f;
    // At weight 0.5 the hand should be at the midpoint of the animated position and the goal. That
    // point lies within reach too, so the arm can get there exactly.
    world.step(kFrame);
    EXPECT_LT(math::distance(bone(HumanBone::RightHand)->position(), (animated + reacher->goal) * 0.5f), 1e-3f)
        << "half weight goes half way";
}

// One pass of the clip moves 1.4 along the character's own Z in one second. At speed 1.5 that is
// 2.1 per second, and the yaw of 90 degrees turns it into world +X.
TEST_F(SkeletonPoseTest, RootMotionMovesTheCharacterTheWayItFaces) {
    const std::string walk = writeClip("walk", {{"length", 1.0}, {"loop", true}, {"rootMotion", {0, 0, 1.4}},
                                                {"bones", {{"Hips", {{"offset", rotationKeys({{0, {0, 0, 0}}})}}}}}});
    auto controller = loadController("walker", {{"layers", json::array({{{"name", "Base"},
                                                                         {"states", json::array({{{"name", "Walk"}, {"clip", walk}, {"speed", 1.5}}})}}})}});
    Animator* a = makeSoldier(controller);
    soldier->transform().setRotation(math::euler(0, 90, 0)); // facing +X
    a->applyRootMotion = true;
    // Fifty frames make one second, in which the faster state plays one and a half passes. The
    // clip wraps once on the way, so the distance of 2.1 is only right if motion is carried over
    // the loop seam.
    for (int i = 0; i < 50; ++i) world.step(kFrame);
    EXPECT_NEAR(soldier->transform().position().x, 1.4f * 1.5f, 1e-3f);
    EXPECT_NEAR(soldier->transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(a->velocity().x, 2.1f, 1e-4f);
}

} // namespace
} // namespace engine
