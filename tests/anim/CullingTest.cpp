// Animators that nobody sees: their states, parameters and events go on while their bones stay
// still, and they pose again once the renderer has drawn them; the first frame and the picture
// drawn after headless frames show the right pose.

#include "AnimatorTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::kFrame;

/// Counts the steps of the marching clip.
class CullingStepCounter : public Component {
    BOCAGE_COMPONENT(CullingStepCounter)
public:
    int  steps = 0;
    void Step() { ++steps; }
};
// The name "Step" has to match the "function" entries of the events in SetUp(), since that string
// is how the animator reaches the method.
BOCAGE_REGISTER(CullingStepCounter, Component) { t.method("Step", &CullingStepCounter::Step); }

/// A body that marches (the left thigh swings, a step every half pass) until "Halt".
class CullingTest : public testing::AnimationContentTest {
protected:
    // The base class goes first, then the clip, then the controller, because the March state
    // refers to the clip by the string writeClip() returns. The controller is loaded once and
    // shared by the bodies of a test.
    void SetUp() override {
        AnimationContentTest::SetUp();
        screen::set(160, 120);
        // The first key is already 30 degrees from rest, so a thigh posed at the very start of the
        // clip can be told from one that was never posed. From there it swings through 60 degrees
        // in half a second, which gives the later comparisons a clear change of angle.
        const std::string march = writeClip("march", {
            {"length", 1.0}, {"loop", true},
            {"bones", {{"LeftUpperLeg", {{"rotation", json::array({json::array({0.0, {-30, 0, 0}}), json::array({0.5, {30, 0, 0}})})}}}}}});
        const json steps = json::array({{{"time", 0.0}, {"function", "Step"}}, {{"time", 0.5}, {"function", "Step"}}});
        // March has no other way out than the Halt trigger, and Stand has no clip. Finding an
        // animator in Stand therefore proves that it read the trigger, whether or not its bones
        // moved.
        const json halt  = {{"to", "Stand"}, {"conditions", json::array({{{"parameter", "Halt"}, {"mode", "if"}}})}};
        controller = loadController("marching", {
            {"parameters", json::array({{{"name", "Halt"}, {"type", "trigger"}}})},
            {"layers", json::array({{{"name", "Base"},
                                     {"states", json::array({{{"name", "March"}, {"clip", march}, {"events", steps},
                                                              {"transitions", json::array({halt})}},
                                                             {{"name", "Stand"}, {"length", 1.0}, {"loop", true}}})}}})}});
    }

    struct Body {
        Animator*           animator;
        CullingStepCounter* counter;
        Transform*          thigh;
    };

    /// A marching body at `position` drawn as one box on its left thigh.
    Body body(AnimatorCullingMode mode, const Vec3& position = Vec3(0.0f)) {
        Object* o = world.createObject("Body");
        o->transform().setPosition(position);
        // The skeleton creates the bones as it is added, so it must come before the findDeep()
        // below, whose result is dereferenced at once.
        o->addComponent<HumanoidSkeleton>();
        auto* counter  = o->addComponent<CullingStepCounter>();
        auto* a        = o->addComponent<Animator>();
        a->cullingMode = mode;
        a->setController(controller);
        Transform* thigh = &o->transform().findDeep("LeftUpperLeg")->object().transform();
        // This box is the only thing of the body that can be drawn, so it alone decides whether
        // the animator counts as seen. As a child of the thigh it follows the swing.
        auto*      box   = world.createObject("ThighShape", thigh)->addComponent<render::MeshRenderer>();
        box->setMesh(render::shapes::box({0.15f, 0.45f, 0.15f}));
        box->transform().setLocalPosition({0, -0.22f, 0});
        return {a, counter, thigh};
    }

    render::Camera* camera(const Vec3& position, const Vec3& target) {
        Object* o = world.createObject("Camera");
        o->transform().setPosition(position);
        o->transform().lookAt(target);
        return o->addComponent<render::Camera>();
    }

    /// False with the reason on machines without off-screen GL.
    bool openTarget(std::string& error) { return world.system<render::RenderSystem>().openOffscreen(160, 120, error); }

    std::shared_ptr<AnimatorController> controller;
};

// One body per mode runs through the same frames without a render target, so none is ever drawn.
// The table separates the two things a mode may hold back: writing the bones, and advancing time
// with its events and transitions.
TEST_F(CullingTest, UnseenAnimatorAdvancesByItsMode) {
    struct Case {
        const char*         what;
        AnimatorCullingMode mode;
        bool                bonesMove;
        bool                timeRuns; ///< States, events and transitions go on.
    } cases[] = {
        {"always animate", AnimatorCullingMode::AlwaysAnimate, true, true},
        {"cull transforms", AnimatorCullingMode::CullUpdateTransforms, false, true},
        {"cull completely", AnimatorCullingMode::CullCompletely, false, false},
    };
    camera({2, 1, -6}, {2, 1, 0}); // sees them all, but nothing is drawn without a target
    // The bodies stand at x = 0, 2 and 4 in the order of the table, so index i means the same case
    // in every loop below.
    std::vector<Body> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) bodies.push_back(body(cases[i].mode, {float(i) * 2.0f, 0, 0}));

    world.step(kFrame);
    std::vector<Quat> firstPose;
    std::vector<int>  firstSteps;
    // In the first frame all three bodies have to agree. The swing has barely left -30 degrees, so
    // an angle above 20 means the clip was applied. The pose and step count are kept as a
    // baseline, so that an event at time 0 does not count in the later difference.
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(bodies[i].animator->posedThisFrame()) << "the first update poses whatever the mode";
        EXPECT_GT(math::angle(bodies[i].thigh->localRotation(), kIdentityRotation), 20.0f) << "the thigh left its rest pose";
        firstPose.push_back(bodies[i].thigh->localRotation());
        firstSteps.push_back(bodies[i].counter->steps);
    }

    // Time now passes the event at 0.5 s but stays short of the end of the one-second pass, so
    // exactly one more step is due. The trigger is set only afterwards, because leaving March
    // earlier would skip that event.
    run(0.76f);
    for (Body& b : bodies) b.animator->setTrigger("Halt");
    world.step(kFrame);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Body& b = bodies[i];
        EXPECT_FALSE(b.animator->isSeen());
        EXPECT_EQ(b.animator->posedThisFrame(), cases[i].bonesMove);
        EXPECT_EQ(math::angle(b.thigh->localRotation(), firstPose[i]) > 1.0f, cases[i].bonesMove);
        EXPECT_EQ(b.counter->steps - firstSteps[i], cases[i].timeRuns ? 1 : 0) << "the step at 0.5 s";
        // A completely culled animator has been given the trigger too, but it does not evaluate
        // its transitions and so stays in March.
        EXPECT_EQ(b.animator->getCurrentStateInfo(0).isName("Stand"), cases[i].timeRuns);
    }
}

// Each frame decides whether to pose by what the frame before it drew, so seeing and posing are
// one frame apart. The checks below are a sequence of seven frames and cannot be reordered.
TEST_F(CullingTest, PosesAgainAfterAFrameInWhichItWasDrawn) {
    std::string error;
    if (!openTarget(error)) GTEST_SKIP() << "no off-screen GL here: " << error;
    render::Camera* eye   = camera({0, 1, -4}, {0, 1, 0});
    Body            b     = body(AnimatorCullingMode::CullUpdateTransforms);
    // Each call steps the world by one frame, so every EXPECT on moved() also advances the test.
    auto            moved = [&] {
        const Quat before = b.thigh->localRotation();
        world.step(kFrame);
        return math::angle(b.thigh->localRotation(), before) > 0.01f;
    };
    // The first frame poses in any mode and would prove nothing about culling, so it is spent
    // before the first check. It also draws the body, which is what lets the second frame pose.
    world.step(kFrame);
    EXPECT_TRUE(moved()) << "drawn in the last frame: posed";
    EXPECT_TRUE(b.animator->isSeen());

    eye->transform().lookAt({0, 1, -10}); // away from the body
    EXPECT_TRUE(moved()) << "the frame drawn before turning away still counts";
    EXPECT_FALSE(moved()) << "not drawn in the last frame: the bones stay";
    EXPECT_FALSE(moved());
    EXPECT_FALSE(b.animator->isSeen());

    // The bones are handled before the frame is drawn, so the frame that brings the body back into
    // view still shows the old pose.
    eye->transform().lookAt({0, 1, 0});
    EXPECT_FALSE(moved()) << "this frame draws it; the pose follows in the next";
    EXPECT_TRUE(moved());
    // The only step counted is the one at time 0, as the seven frames together end before 0.5 s.
    EXPECT_EQ(b.counter->steps, 1) << "time ran on throughout: the step at 0.5 s has not come yet";
}

TEST_F(CullingTest, PictureAfterHeadlessFramesShowsThePoseOfItsTime) {
    // As `bocage shot` does: headless frames up to the time of the picture, then one drawn frame.
    camera({1, 1, -5}, {1, 1, 0});
    // The second body uses the same controller from the same frame on and is never culled, so its
    // thigh is the reference for where the clip should be.
    Body culled = body(AnimatorCullingMode::CullUpdateTransforms);
    Body always = body(AnimatorCullingMode::AlwaysAnimate, {2, 0, 0});
    // By 0.3 s the reference thigh has swung more than 30 degrees from its start, well over the 10
    // asked for. This half needs no GL, so it runs before the test can be skipped.
    run(0.3f);
    EXPECT_GT(math::angle(culled.thigh->localRotation(), always.thigh->localRotation()), 10.0f)
        << "headless, the culled body kept its first pose";
    std::string error;
    if (!openTarget(error)) GTEST_SKIP() << "no off-screen GL here: " << error;
    // Here the very first drawn frame must pose, unlike after a camera turn, where the pose
    // follows a frame later. Matching the reference to a thousandth of a degree also shows that
    // the culled clock kept running.
    world.step(kFrame);
    EXPECT_TRUE(culled.animator->posedThisFrame());
    EXPECT_LT(math::angle(culled.thigh->localRotation(), always.thigh->localRotation()), 1e-3f);
}

TEST_F(CullingTest, AnimatorWithoutRenderersCountsAsUnseen) {
    std::string error;
    if (!openTarget(error)) GTEST_SKIP() << "no off-screen GL here: " << error;
    camera({0, 1, -4}, {0, 1, 0});
    // The camera looks straight at this object and a target is open, so the missing renderer is
    // the only reason left for it to be unseen.
    Object* o = world.createObject("Bare");
    o->addComponent<HumanoidSkeleton>();
    o->addComponent<CullingStepCounter>();
    auto* a        = o->addComponent<Animator>();
    a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    a->setController(controller);
    // Several frames are needed, because the first one poses in any mode and posedThisFrame()
    // would still be true after it.
    run(0.1f);
    EXPECT_FALSE(a->isSeen());
    EXPECT_FALSE(a->posedThisFrame());
}

} // namespace
} // namespace engine
