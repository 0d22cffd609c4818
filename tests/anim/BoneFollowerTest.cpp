// A weapon that rides on a bone without being its child, and the settings of bone followers
// and animator culling as scene files give them.

#include "AnimatorTestSupport.h"

#include "engine/anim/BoneFollower.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::kFrame;

// Adds nothing, but gives the tests their own suite name, which the base class puts into the
// folder and file names.
class BoneFollowerTest : public testing::AnimationContentTest {};

TEST_F(BoneFollowerTest, RidesOnItsBoneAsPosedAndAfterTheBoneTurns) {
    // Each key is [time, [x, y, z]]. The spine is bent by 40 from the start and also turns to 30
    // by 0.5 s, so the chest both leaves its rest place and keeps moving.
    const std::string lean = writeClip("lean", {
        {"length", 1.0}, {"loop", true},
        {"bones", {{"Spine", {{"rotation", json::array({json::array({0.0, {40, 0, 0}}), json::array({0.5, {40, 30, 0}})})}}}}}});
    // The state gives no length or loop, since it takes both from its clip.
    const std::string controller = writeController("leaning", {
        {"layers", json::array({{{"name", "Base"}, {"states", json::array({{{"name", "Lean"}, {"clip", lean}}})}}})}});
    // The rifle is a child of the body, not of the chest, so following the bone is the only thing
    // that can carry it along. The clip turns the spine, and the chest moves with it.
    const Template& leaning = defineTemplate("bone_follower_test_body",
                               {{"name", "Body"},
                                {"components", json::array({{{"type", "HumanoidSkeleton"}},
                                                            {{"type", "Animator"}, {"controller", controller}}})},
                                {"children", json::array({{{"name", "Rifle"},
                                                           {"position", {0.1, 1.3, 0.3}},
                                                           {"components", json::array({{{"type", "BoneFollower"}, {"bone", "Chest"}}})}}})}});
    // Placed away from the origin so that mixing up local and world positions would show.
    Object* body = world.instantiate(leaning, {5, 0, 2}, kIdentityRotation);
    Transform& rifle = body->findChild("Rifle")->transform();
    Transform& chest = *body->transform().findDeep("Chest");
    // At rest the chest sits 1.23 m up, unturned: the rifle is 0.1 right, 0.07 up and 0.3 ahead of it.
    const Vec3 onChest(0.1f, 0.07f, 0.3f);

    // The runs add up: the checks happen at 0.1 s and at 0.5 s, where the second key is reached.
    for (float seconds : {0.1f, 0.4f}) {
        run(seconds);
        SCOPED_TRACE(seconds);
        EXPECT_LT(math::distance(rifle.position(), chest.transformPoint(onChest)), 1e-4f);
        EXPECT_LT(math::angle(rifle.rotation(), chest.rotation()), 0.01f);
        // Guards against a false pass: if the pose never moved the chest, the rifle would match it
        // without having followed anything.
        EXPECT_GT(math::distance(rifle.position(), body->transform().transformPoint({0.1f, 1.3f, 0.3f})), 0.1f)
            << "the leaning chest carried it off its place in the body";
    }

    // Turns the bone outside a step, so the rifle is out of date until follow() is called by hand.
    chest.setRotation(math::angleAxis(-30, axis::kRight) * chest.rotation()); // as an aiming bend does after the pose
    rifle.object().getComponent<BoneFollower>()->follow();
    EXPECT_LT(math::distance(rifle.position(), chest.transformPoint(onChest)), 1e-4f);
}

// Each message has to hold three things: the file, the component with its field, such as
// "BoneFollower.bone", and what is wrong with the value.
TEST_F(BoneFollowerTest, BadSettingsNameTheFieldAndTheChoices) {
    struct Case {
        const char* type;
        const char* field;
        json        value;
        const char* message;
    } cases[] = {
        {"BoneFollower", "bone", "Tail", "'Tail' is not a bone of the humanoid skeleton"},
        {"BoneFollower", "bone", 3, "expected a bone name"},
        {"Animator", "cullingMode", "Sometimes", R"(expected one of "AlwaysAnimate", "CullUpdateTransforms", "CullCompletely")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const json desc = {{"name", "Body"}, {"components", json::array({{{"type", c.type}, {c.field, c.value}}})}};
        try {
            // Has to throw. Getting past it is recorded as a failure, and the loop still goes on
            // to the other cases.
            buildObject(world, desc, "soldier.json", nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("soldier.json"), std::string::npos) << what;
            EXPECT_NE(what.find(std::string(c.type) + "." + c.field), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace engine
