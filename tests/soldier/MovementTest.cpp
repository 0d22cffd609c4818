// The soldier's locomotion over real physics: speeds of each gait and how they are reached,
// slowing down, momentum in the air, falls off edges and jumps.

#include "MovementFixture.h"

#include <cmath>
#include <vector>

namespace soldier_movement_test {
namespace {

using MovementTest = MovementFixture;

/// Ground speed after `n` frames from rest toward `speed` at 9 per second and 60 frames per second.
float speedAfter(float speed, int n) { return speed * (1.0f - std::pow(1.0f - 9.0f / 60.0f, float(n))); }

TEST_F(MovementTest, EachGaitReachesItsSpeedAtTheGroundAcceleration) {
    struct Case {
        const char* name;
        Vec2        input;
        bool        running, aiming, crouched;
        Vec3        multipliers; ///< Walking factors forward, sideways, backwards.
        float       speed;       ///< Expected speed once settled, m/s.
    };
    const Case cases[] = {
        {"walking", {0, 1}, false, false, false, {1, 1, 1}, 4.0f},
        {"running", {0, 1}, true, false, false, {1, 1, 1}, 6.8f},
        {"aiming", {0, 1}, false, true, false, {1, 1, 1}, 3.2f},
        {"crouched, with the crouch factor", {0, 1}, false, false, true, {1, 1, 1}, 3.5f * 0.2f},
        {"running overrides aiming", {0, 1}, true, true, false, {1, 1, 1}, 6.8f},
        {"crouched overrides aiming", {0, 1}, false, true, true, {1, 1, 1}, 0.7f},
        {"a diagonal is no faster", {1, 1}, false, false, false, {1, 1, 1}, 4.0f},
        {"backwards factor", {0, -1}, false, false, false, {0.5f, 1, 0.75f}, 3.0f},
        {"sideways factor", {-1, 0}, false, false, false, {0.5f, 0.6f, 1}, 2.4f},
        {"forward factor", {0, 0.5f}, false, false, false, {0.5f, 1, 1}, 1.0f},
        {"running ignores the walking factors", {0, 1}, true, false, false, {0.5f, 0.5f, 0.5f}, 6.8f},
    };
    // Every case walks at once in its own lane, 30 m apart.
    std::vector<TestSoldier> soldiers;
    for (size_t i = 0; i < std::size(cases); ++i) soldiers.push_back(soldierAt({30.0f * float(i) - 150.0f, 0, 0}, cases[i].name));
    frames(10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case&  c = cases[i];
        TestSoldier& s = soldiers[i];
        ASSERT_TRUE(s.movement->IsGrounded()) << c.name;
        s.movement->walkingMultiplierForward   = c.multipliers.x;
        s.movement->walkingMultiplierSideways  = c.multipliers.y;
        s.movement->walkingMultiplierBackwards = c.multipliers.z;
        if (c.crouched) s.movement->TryCrouch(true);
        s.character->move    = c.input;
        s.character->running = c.running;
        s.character->aiming  = c.aiming;
    }
    frames(15);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(soldiers[i].groundSpeed(), speedAfter(cases[i].speed, 15), 0.01f) << cases[i].name << ", after 15 frames";
    frames(105);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(soldiers[i].groundSpeed(), c.speed, 0.01f) << c.name << ", settled";
        // He goes where the input points: forward is +Z, right is +X.
        Vec3 v = soldiers[i].movement->GetVelocity();
        Vec2 heading = glm::normalize(Vec2(v.x, v.z));
        EXPECT_NEAR(glm::dot(heading, glm::normalize(c.input)), 1.0f, 1e-3f) << c.name;
    }
}

TEST_F(MovementTest, ATurnedSoldierWalksAlongHisOwnForward) {
    TestSoldier s = settledSoldierAt({0, 0, 0});
    s.root->transform().setRotation(engine::math::euler(0, 90, 0)); // facing +X
    s.character->move = {0, 1};
    frames(120);
    Vec3 v = s.movement->GetVelocity();
    EXPECT_NEAR(v.x, 4.0f, 0.01f);
    EXPECT_NEAR(v.z, 0.0f, 0.01f);
}

TEST_F(MovementTest, WithoutInputHeSlowsAtTheDecelerationRateOnTheGround) {
    TestSoldier s = settledSoldierAt({0, 0, 0});
    s.character->move = {0, 1};
    frames(120);
    ASSERT_NEAR(s.groundSpeed(), 4.0f, 0.01f);
    s.character->move = {0, 0};
    const float keep = 1.0f - 11.0f / 60.0f; // share of the speed kept per frame
    frame();
    EXPECT_NEAR(s.groundSpeed(), 4.0f * keep, 0.01f);
    frames(9);
    EXPECT_NEAR(s.groundSpeed(), 4.0f * std::pow(keep, 10.0f), 0.01f);
    frames(60);
    EXPECT_LT(s.groundSpeed(), 0.01f) << "stands still";
}

/// A ledge 3 m above the field whose edge faces +Z at z = 2.
class MovementLedge : public MovementFixture {
protected:
    static constexpr float kTop = 3.0f, kEdge = 2.0f;
    MovementLedge() { box({0, kTop / 2, kEdge - 10}, {20, kTop, 20}); }
    /// A soldier who dropped onto the ledge from 1 m, so that the landing left a fall speed behind.
    TestSoldier landedSoldier() {
        TestSoldier s = soldierAt({0, kTop + 1, 0});
        frames(40);
        return s;
    }
    /// Walks him forward until the frame whose move left the ledge.
    void walkOffTheEdge(TestSoldier& s) {
        s.character->move = {0, 1};
        for (int i = 0; i < 120 && s.movement->IsGrounded(); ++i) frame();
    }
};

TEST_F(MovementLedge, WalkingOffTheEdgeStartsTheFallFromRest) {
    TestSoldier s = landedSoldier();
    ASSERT_TRUE(s.movement->IsGrounded());
    walkOffTheEdge(s);
    ASSERT_FALSE(s.movement->IsGrounded());
    frame(); // the first airborne frame
    EXPECT_NEAR(s.movement->GetVelocity().y, -kJumpGravity * kFrame, 0.05f) << "not the landing's fall speed";
    EXPECT_FALSE(s.movement->IsJumping());
    EXPECT_FLOAT_EQ(s.movement->GetLastJumpTime(), float(world.time().time)) << "he left the ground now";
    float before = s.movement->GetVelocity().y;
    frames(5);
    EXPECT_NEAR(s.movement->GetVelocity().y, before - 5 * kGravity * kFrame, 0.02f) << "then falls under gravity";
}

TEST_F(MovementLedge, WithoutInputInTheAirTheHorizontalVelocityStays) {
    TestSoldier s = landedSoldier();
    walkOffTheEdge(s);
    s.character->move = {0, 0};
    frames(2);
    const Vec3 leaving = s.movement->GetVelocity();
    ASSERT_GT(leaving.z, 3.0f);
    frames(10);
    ASSERT_FALSE(s.movement->IsGrounded());
    EXPECT_NEAR(s.movement->GetVelocity().z, leaving.z, 0.01f);
    EXPECT_NEAR(s.movement->GetVelocity().x, 0.0f, 0.01f);
}

TEST_F(MovementLedge, InputInTheAirAddsAtTheAirRate) {
    TestSoldier s = landedSoldier();
    walkOffTheEdge(s);
    frames(2);
    const float leaving = s.movement->GetVelocity().z;
    frames(10); // forward input held: 4 m/s × 3 × 0.8 per second
    EXPECT_NEAR(s.movement->GetVelocity().z, leaving + 10 * 4.0f * 3.0f * 0.8f * kFrame, 0.01f);
}

TEST_F(MovementTest, AJumpLeavesAtItsSpeedRisesUnderJumpGravityAndFallsUnderGravity) {
    TestSoldier s = settledSoldierAt({0, 0, 0});
    const float ground = s.feet();
    s.movement->Jump();
    EXPECT_TRUE(s.movement->IsJumping());
    EXPECT_FLOAT_EQ(s.movement->GetLastJumpTime(), float(world.time().time));
    frame();
    const float takeOff = std::sqrt(2 * kJumpForce * kJumpGravity);
    EXPECT_NEAR(s.movement->GetVelocity().y, takeOff, 0.01f);

    // Until he lands. The capsule can still touch the ground after the take-off frame, and then
    // keeps the take-off speed one frame more; gravity counts from the first frame in the air.
    float peak = ground, previous = s.movement->GetVelocity().y;
    bool  rose = false, fell = false, airborne = false;
    for (int i = 0; i < 120; ++i) {
        const bool wasAirborne = airborne;
        frame();
        airborne = airborne || !s.movement->IsGrounded();
        if (airborne && s.movement->IsGrounded()) break;
        const float v = s.movement->GetVelocity().y;
        if (previous > 0 && v > 0 && wasAirborne) {
            EXPECT_NEAR(previous - v, kJumpGravity * kFrame, 1e-3f) << "rising, frame " << i;
            rose = true;
        } else if (previous < 0 && v < 0) {
            EXPECT_NEAR(previous - v, kGravity * kFrame, 1e-3f) << "falling, frame " << i;
            fell = true;
        }
        peak     = std::max(peak, s.feet());
        previous = v;
    }
    EXPECT_TRUE(rose && fell);
    // The height the jump force gives, plus what the frames at full take-off speed add at 60 Hz.
    EXPECT_GT(peak - ground, kJumpForce - 0.02f);
    EXPECT_LT(peak - ground, kJumpForce + 0.12f);
    frame();
    ASSERT_TRUE(s.movement->IsGrounded());
    EXPECT_FALSE(s.movement->IsJumping()) << "landed";
    EXPECT_EQ(s.movement->GetLastJumpTime(), 0.0f);
    EXPECT_NEAR(s.feet(), ground, s.capsule->skinWidth + 0.01f) << "back on the field";
}

TEST_F(MovementTest, AJumpIsRefusedInTheAirAndWhileCrouchedWhenNotAllowed) {
    struct Case {
        const char* name;
        bool        airborne, crouched, canJumpWhileCrouching;
        bool        jumps;
    };
    const Case cases[] = {
        {"standing", false, false, false, true},
        {"in the air", true, false, true, false},
        {"crouched, not allowed", false, true, false, false},
        {"crouched, allowed", false, true, true, true},
    };
    std::vector<TestSoldier> soldiers;
    for (size_t i = 0; i < std::size(cases); ++i)
        soldiers.push_back(soldierAt({10.0f * float(i), cases[i].airborne ? 20.0f : 0.0f, 0}, cases[i].name));
    frames(10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        TestSoldier& s = soldiers[i];
        s.movement->canJumpWhileCrouching = cases[i].canJumpWhileCrouching;
        if (cases[i].crouched) s.movement->TryCrouch(true);
        ASSERT_EQ(s.movement->IsGrounded(), !cases[i].airborne) << cases[i].name;
        s.movement->Jump();
    }
    frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const bool rising = soldiers[i].movement->GetVelocity().y > 1.0f;
        EXPECT_EQ(rising, cases[i].jumps) << cases[i].name;
        EXPECT_EQ(soldiers[i].movement->IsJumping(), cases[i].jumps) << cases[i].name;
    }
}

} // namespace
} // namespace soldier_movement_test
