// Hinges: springs, motors, limits, breaking and settings read from scene descriptions.

#include "PhysicsFixture.h"

#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/HingeJoint.h"

#include <nlohmann/json.hpp>

namespace physics_test {
namespace {

using engine::HingeJoint;

/// Counts joint breaks on its object.
class BreakProbe : public engine::Component {
    BOCAGE_COMPONENT(BreakProbe)
public:
    // One entry per call, so the size tells how often the joint broke and the values tell what was
    // reported.
    std::vector<float> breaks;
    void               OnJointBreak(float force) override { breaks.push_back(force); }
};
BOCAGE_REGISTER(BreakProbe, engine::Component) {}

class JointTest : public PhysicsFixture {
protected:
    /// A 1 m bar hanging from a hinge at its top, turning about X.
    HingeJoint* bar(float mass, bool gravity) {
        // The bar is centred on the origin and 1 m long, so the local anchor at y = 0.5 is its top
        // end. No connected body is set, and the tests expect that point to stay fixed in the
        // world. Callers may still change the hinge before the first step, as the break test does
        // with the anchor.
        engine::BoxCollider* b = box({0, 0, 0}, {0.2f, 1.0f, 0.2f}, 0, nullptr, "Bar");
        body(&b->object(), mass, gravity);
        auto* hinge   = b->object().addComponent<HingeJoint>();
        hinge->anchor = {0, 0.5f, 0};
        hinge->axis   = {1, 0, 0};
        return hinge;
    }
};

struct SpringCase {
    float target; ///< Degrees.
};

class HingeSpringTest : public JointTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(HingeSpringTest, SpringSettlesAtItsTarget) {
    // Without gravity no weight pulls the bar away from the spring's target, so it should settle
    // on the target itself.
    HingeJoint* hinge           = bar(1.0f, false);
    hinge->useSpring            = true;
    hinge->spring               = {20.0f, 2.0f, GetParam().target};
    // Five seconds, to let the swing die out before angle and velocity are read.
    steps(250);
    EXPECT_NEAR(hinge->angle(), GetParam().target, 1.0f);
    EXPECT_NEAR(hinge->velocity(), 0.0f, 1.0f);
    // The bar itself turned that far about the hinge axis, and its top stayed on the anchor.
    engine::Quat expected = engine::math::angleAxis(GetParam().target, engine::axis::kRight);
    // The hinge's own angle could be right while the body is not, so the pose is checked
    // separately.
    EXPECT_LT(engine::math::angle(hinge->transform().rotation(), expected), 1.0f);
    EXPECT_LT(glm::distance(hinge->transform().transformPoint({0, 0.5f, 0}), Vec3(0, 0.5f, 0)), 0.01f);
}

// The targets cover both directions and the rest position. Names use the index because a test name
// may not contain the minus sign of -60.
INSTANTIATE_TEST_SUITE_P(Targets, HingeSpringTest, ::testing::Values(SpringCase{30.0f}, SpringCase{-60.0f}, SpringCase{0.0f}),
                         [](const auto& param) { return "target" + std::to_string(int(param.index)); });

TEST_F(JointTest, MotorDrivesToItsSpeedAndLimitsStopIt) {
    HingeJoint* hinge = bar(1.0f, false);
    hinge->useMotor   = true;
    // Target velocity in degrees per second, force, and free spin, in that order.
    hinge->motor      = {90.0f, 50.0f, false};
    // In half a second at up to 90 degrees per second the bar turns at most about 45 degrees, so
    // it is still short of the 60 degree limit set next.
    steps(25);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 2.0f);
    hinge->useLimits = true;
    // The limits are switched on while the bar is moving. Two more seconds at motor speed would
    // add 180 degrees, so ending near 60 shows that the limit holds against a running motor.
    hinge->limits    = {-10.0f, 60.0f};
    steps(100);
    EXPECT_NEAR(hinge->angle(), 60.0f, 2.0f);
}

struct BreakCase {
    float breakForce; ///< N, against a 2 kg bar held at its centre of mass (19.6 N).
    bool  breaks;
};

class HingeBreakTest : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(HingeBreakTest, JointBreaksOnlyAboveItsBreakForce) {
    HingeJoint* hinge = bar(2.0f, true);
    // Moves the anchor from the top to the centre of mass before the first step. The weight then
    // has no lever arm, the bar does not swing, and the load on the hinge is just 2 * 9.81 = 19.62
    // N.
    hinge->anchor     = {0, 0, 0};
    hinge->breakForce = GetParam().breakForce;
    engine::Object* hanging = &hinge->object(); // The joint itself goes when it breaks.
    auto*           probe   = hanging->addComponent<BreakProbe>();
    // Two seconds of free fall would be about 19.6 m, far beyond the 4 m asked of a broken joint,
    // while a holding one may sag less than 1 cm.
    steps(100);
    float dropped = -hanging->transform().position().y;
    if (GetParam().breaks) {
        ASSERT_EQ(probe->breaks.size(), 1u);
        // The call reports the joint's limit, not the load that exceeded it: 15 for the first
        // case, although the weight is 19.62 N.
        EXPECT_EQ(probe->breaks[0], GetParam().breakForce);
        EXPECT_EQ(hanging->getComponent<HingeJoint>(), nullptr);
        EXPECT_GT(dropped, 4.0f);
    } else {
        EXPECT_TRUE(probe->breaks.empty());
        EXPECT_LT(dropped, 0.01f);
    }
}

// 15 N lies below the weight and 24 N above it. The index keeps the names of the two holding cases
// apart.
INSTANTIATE_TEST_SUITE_P(Loads, HingeBreakTest,
                         ::testing::Values(BreakCase{15.0f, true}, BreakCase{24.0f, false}, BreakCase{HingeJoint::kUnbreakable, false}),
                         [](const auto& param) { return std::string(param.param.breaks ? "breaks" : "holds") + std::to_string(int(param.index)); });

TEST_F(JointTest, ConnectedBodiesTurnAboutTheHingeTogether) {
    engine::BoxCollider* hullBox = box({0, 0, 0}, {2, 1, 4}, 0, nullptr, "Hull");
    engine::Rigidbody*   hull    = body(&hullBox->object(), 1000.0f, false);
    // The hull's side is at x = 1 and the wheel reaches in to 1.5 - 0.4 = 1.1, so a 0.1 m gap
    // keeps the colliders from rubbing while the motor runs.
    engine::Object*      wheel   = object("Wheel", {1.5f, 0, 0});
    wheel->addComponent<engine::SphereCollider>()->radius = 0.4f;
    body(wheel, 10.0f, false);
    auto* axle          = wheel->addComponent<HingeJoint>();
    axle->connectedBody = hull->ref<engine::Rigidbody>();
    axle->useMotor      = true;
    axle->motor         = {360.0f, 100.0f, false};
    steps(50);
    EXPECT_NEAR(axle->velocity(), 360.0f, 5.0f);
    // Measured in the hull's own frame, because the hull is free to move and turn in reaction to
    // the motor.
    EXPECT_LT(glm::distance(wheel->transform().position(), hull->transform().transformPoint({1.5f, 0, 0})), 0.01f);
}

TEST_F(JointTest, BrokenSettingsNameTheField) {
    // The limits hold a field name the joint does not know. The message must lead a content author
    // to it by file, setting and field.
    nlohmann::json desc = {{"name", "Door"},
                           {"components", {{{"type", "Rigidbody"}}, {{"type", "HingeJoint"}, {"limits", {{"minimum", 5}}}}}}};
    try {
        engine::buildObject(world, desc, "door.json", nullptr);
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("door.json"), std::string::npos) << what;
        EXPECT_NE(what.find("limits"), std::string::npos) << what;
        EXPECT_NE(what.find("unknown field 'minimum'"), std::string::npos) << what;
    }
    // Replaces the whole hinge entry, which drops the faulty limits, so the same description now
    // loads.
    desc["components"][1] = {{"type", "HingeJoint"}, {"motor", {{"targetVelocity", 30}, {"force", 5}, {"freeSpin", true}}}};
    engine::Object* door  = engine::buildObject(world, desc, "door.json", nullptr);
    auto*           h     = door->getComponent<HingeJoint>();
    EXPECT_EQ(h->motor, (engine::JointMotor{30, 5, true}));
}

} // namespace
} // namespace physics_test
