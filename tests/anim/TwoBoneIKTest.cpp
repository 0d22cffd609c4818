// Two-bone IK on a real arm of transforms: reachable goals are met within a millimetre with
// the bone lengths kept; goals out of reach straighten the arm toward them.

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kUpper = 0.28f, kLower = 0.26f;
constexpr float kMillimetre = 1e-3f;

class TwoBoneIKTest : public ::testing::Test {
protected:
    /// A right arm hanging from a shoulder at (0.2, 1.4, 0), the elbow bent `elbowDegrees` forward.
    void buildArm(float elbowDegrees) {
        shoulder = &world.createObject("RightUpperArm")->transform();
        shoulder->setPosition({0.2f, 1.4f, 0});
        elbow = &world.createObject("RightLowerArm", shoulder)->transform();
        elbow->setLocalPosition({0, -kUpper, 0});
        elbow->setLocalEulerAngles({-elbowDegrees, 0, 0});
        hand = &world.createObject("RightHand", elbow)->transform();
        hand->setLocalPosition({0, -kLower, 0});
    }
    void expectLengthsKept() const {
        EXPECT_NEAR(math::distance(shoulder->position(), elbow->position()), kUpper, 1e-5f);
        EXPECT_NEAR(math::distance(elbow->position(), hand->position()), kLower, 1e-5f);
    }

    World      world;
    Transform *shoulder = nullptr, *elbow = nullptr, *hand = nullptr;
};

TEST_F(TwoBoneIKTest, ReachableGoalsAreMetWithinAMillimetre) {
    const Vec3 base(0.2f, 1.4f, 0);
    const Vec3 goals[] = {
        base + Vec3(0, -0.3f, 0.3f),   // rifle grip in front of the hip
        base + Vec3(-0.25f, 0, 0.35f), // across the chest
        base + Vec3(0.1f, 0.35f, 0.2f), // raised over the head
        base + Vec3(0, -0.52f, 0.05f), // nearly straight down
        base + Vec3(0.02f, 0.02f, 0.05f), // folded up at the shoulder
    };
    for (const Vec3& goal : goals) {
        buildArm(20);
        // How far the elbow stands out from the line to the goal, and to which side.
        const Vec3 along   = glm::normalize(goal - base);
        auto       bendOut = [&] { return (elbow->position() - base) - along * glm::dot(elbow->position() - base, along); };
        const Vec3 before  = bendOut();
        solveTwoBoneIK(*shoulder, *elbow, *hand, goal, {0, 0, -1});
        EXPECT_LT(math::distance(hand->position(), goal), kMillimetre) << goal.x << " " << goal.y << " " << goal.z;
        expectLengthsKept();
        EXPECT_GT(glm::dot(bendOut(), before), 0.0f) << "the elbow does not flip to the other side";
    }
}

TEST_F(TwoBoneIKTest, UnreachableGoalStraightensTheArmTowardIt) {
    buildArm(35);
    const Vec3 goal = shoulder->position() + Vec3(0.3f, -0.4f, 1.5f);
    solveTwoBoneIK(*shoulder, *elbow, *hand, goal, {0, 0, -1});
    const Vec3 towardGoal = glm::normalize(goal - shoulder->position());
    EXPECT_LT(math::distance(hand->position(), shoulder->position() + towardGoal * (kUpper + kLower)), kMillimetre);
    EXPECT_LT(math::angle(elbow->position() - shoulder->position(), hand->position() - elbow->position()), 0.1f)
        << "both bones point the same way";
    expectLengthsKept();
}

TEST_F(TwoBoneIKTest, StraightArmBendsTowardTheHint) {
    buildArm(0);
    const Vec3 goal = shoulder->position() + Vec3(0, -0.35f, 0);
    for (const Vec3 hint : {Vec3(0, 0, -1), Vec3(1, 0, 0)}) {
        buildArm(0);
        solveTwoBoneIK(*shoulder, *elbow, *hand, goal, hint);
        EXPECT_LT(math::distance(hand->position(), goal), kMillimetre);
        EXPECT_GT(glm::dot(elbow->position() - shoulder->position(), hint), 0.1f) << "elbow out toward the hint";
    }
}

} // namespace
} // namespace engine
