// The view motions on a soldier built in code: what the applier writes, how recoil, jump,
// landing, stance offsets and sway turn the soldier's state into targets, and that a motion of
// an unknown type says so and stays still.

#include "MotionFixture.h"

#include "support/LogCapture.h"

#include "soldier/motion/BobMotion.h"
#include "soldier/motion/FeelPreset.h"
#include "soldier/motion/JumpMotion.h"
#include "soldier/motion/LandMotion.h"
#include "soldier/motion/OffsetMotion.h"
#include "soldier/motion/RecoilMotion.h"
#include "soldier/motion/SwayMotion.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

namespace soldier_motion_test {
namespace {

using soldier::MotionType;

/// A motion with set outputs that counts its ticks.
class FixedMotion : public soldier::Motion {
    BOCAGE_COMPONENT(FixedMotion)
public:
    // Public so that a test can set what the motion reports. Left at zero, it adds nothing to the
    // applier's sum.
    Vec3 location{0.0f}, angles{0.0f};
    int  ticks = 0;

    void Tick() override { ++ticks; }
    Vec3 GetLocation() const override { return location; }
    Vec3 GetEulerAngles() const override { return angles; }
};
BOCAGE_REGISTER(FixedMotion, soldier::Motion) {}

// Compares axis by axis, so a failure names the axis. Angles are not wrapped: 359 and -1 count as
// 360 apart.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

using ViewMotion = MotionFixture;

TEST_F(ViewMotion, OverrideCarriesExactlyTheWeightedSumAndAddAccumulatesItEveryFrame) {
    for (soldier::ApplyMode mode : {soldier::ApplyMode::Override, soldier::ApplyMode::Add}) {
        SCOPED_TRACE(int(mode));
        // Each mode gets its own holder, so the position that one mode leaves behind cannot reach
        // the other.
        engine::Object* o       = world.createObject("Holder " + std::to_string(int(mode)));
        auto*           applied = o->addComponent<soldier::MotionApplier>();
        applied->applyMode      = mode;
        // A start away from the origin tells the modes apart: Override has to discard the 7s, Add
        // has to build on them.
        o->transform().setLocalPosition({7, 7, 7});
        auto* a     = o->addComponent<FixedMotion>();
        a->location = {1, 2, 3};
        a->angles   = {10, 0, 0};
        auto* b     = o->addComponent<FixedMotion>();
        b->location = {0.5f, 0, 0};
        b->angles   = {0, 4, 0};
        // Half weight: `b` contributes (0.25, 0, 0) and (0, 2, 0), which with `a` gives the
        // expected (1.25, 2, 3) and (10, 2, 0).
        b->alpha    = 0.5f;
        auto* off     = o->addComponent<FixedMotion>();
        off->location = {100, 100, 100};
        // Its 100s would swamp the sum if a disabled motion were still counted.
        off->setEnabled(false);

        frames(3);
        const Vec3 sum(1.25f, 2, 3), angleSum(10, 2, 0);
        const bool add = mode == soldier::ApplyMode::Add;
        // After three frames Add stands at 7 + 3 * 1.25 = 10.75 on x, then 13 and 16, while
        // Override still shows (1.25, 2, 3).
        expectNear(o->transform().localPosition(), add ? Vec3(7, 7, 7) + 3.0f * sum : sum, 1e-4f);
        expectNear(o->transform().localEulerAngles(), add ? 3.0f * angleSum : angleSum, 1e-3f);
        // Exactly one tick per frame: a second one would advance a real motion's springs twice as
        // fast.
        EXPECT_EQ(a->ticks, 3);
        EXPECT_EQ(b->ticks, 3);
        EXPECT_EQ(off->ticks, 0) << "a disabled motion is left out";
    }
}

TEST_F(ViewMotion, RecoilWalksItsCurvesOneKeyPerShotAndRestsOnceFireIsReleased) {
    // Keys 0, 1, 2, 3: each shot adds the same step; rotations are tenths of degrees.
    soldier::RecoilData weapon;
    // The expected values follow from shot count * step * multiplier: two shots give 2 * -0.01 * 2
    // = -0.04 m. The multiplier is the location's own, so the rotation is 2 * -10 tenths = -2
    // degrees.
    weapon.standingState.locationCurves     = rampTriple({0, 0, -0.01f}, 4);
    weapon.standingState.rotationCurves     = rampTriple({-10, 0, 0}, 4);
    weapon.standingState.locationMultiplier = 2;
    // Aiming uses the same curves, so the state multiplier alone makes the difference: two aimed
    // shots give -0.02 m and -1 degree, half of the standing values.
    weapon.aimingState                      = weapon.standingState;
    weapon.aimingStateMultiplier            = 0.5f;
    soldier::RecoilData camera;
    // The camera gets a rotation and no location curves, and about another axis than the weapon's.
    // Two shots turn it 2 * 4 tenths = 0.8 degrees, and a mix-up of the two data sets would show
    // at once.
    camera.standingState.rotationCurves = rampTriple({0, 4, 0}, 4);
    animation->weaponRecoilData         = weapon;
    animation->cameraRecoilData         = camera;

    struct Case {
        MotionType type;
        bool       aiming;
        int        shots;
        Vec3       location, rotation;
    };
    const Case cases[] = {
        {MotionType::Item, false, 1, {0, 0, -0.02f}, {-1, 0, 0}},  {MotionType::Item, false, 2, {0, 0, -0.04f}, {-2, 0, 0}},
        {MotionType::Item, false, 3, {0, 0, -0.06f}, {-3, 0, 0}},  {MotionType::Item, true, 2, {0, 0, -0.02f}, {-1, 0, 0}},
        {MotionType::Camera, false, 2, {0, 0, 0}, {0, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << (c.aiming ? " aiming" : " standing") << ", shot " << c.shots);
        // A new motion for each case starts with its springs at rest, and it is removed at the end
        // so that the holder carries one recoil at a time.
        auto* recoil = addMotion<soldier::RecoilMotion>(c.type);
        setStance(false, c.aiming, false);
        // The count is held while the springs settle, so the result is the curve's value at that
        // shot and not a passing kick.
        character->shots = c.shots;
        settle();
        expectNear(recoil->GetLocation(), c.location, 1e-4f);
        expectNear(recoil->GetEulerAngles(), c.rotation, 1e-3f);
        character->shots = 0; // fire released
        settle();
        expectNear(recoil->GetLocation(), Vec3(0.0f), 1e-4f);
        expectNear(recoil->GetEulerAngles(), Vec3(0.0f), 1e-3f);
        holder->removeComponent(*recoil);
    }
}

TEST_F(ViewMotion, ARoundLeavingASemiAutomaticKicksForOneFrameAndTheSpringsCarryItBack) {
    // The character's count stays 0: a semi-automatic's is cleared before the view moves.
    animation->weaponRecoilData.standingState.locationCurves = rampTriple({0, 0, -1}, 2);
    auto* recoil                                             = addMotion<soldier::RecoilMotion>(MotionType::Item);
    // The rounds are set after this frame because starting leaves the weapon empty and would undo
    // an earlier value.
    frame(); // the weapon starts, empty without a magazine
    weapon->ammunitionCurrent = 5;
    settle();
    // Compared exactly: the rise from 0 to 5 rounds must not have nudged the spring at all.
    EXPECT_EQ(recoil->GetLocation(), Vec3(0.0f));

    // One round fewer with the shot count still at 0, so the drop in ammunition is the only sign
    // of a shot. The target lasts a single frame, so the spring never gets the time to reach -1,
    // and the check asks for just 0.05 of it.
    weapon->ammunitionCurrent = 4;
    frames(3);
    EXPECT_LT(recoil->GetLocation().z, -0.05f) << "pushed back toward the first shot's -1";
    settle();
    expectNear(recoil->GetLocation(), Vec3(0.0f), 1e-4f);

    weapon->ammunitionCurrent = 5; // a reload puts rounds back: no kick
    frames(3);
    expectNear(recoil->GetLocation(), Vec3(0.0f), 1e-4f);
}

TEST_F(ViewMotion, AJumpPlaysItsCurvesForAsManySecondsAsTheirMostKeysThenTheFallingCurves) {
    soldier::FeelState& standing = feel->itemFeel.standing;
    // Four keys within 0.3 s: the jump still plays for 4 s.
    standing.jumpingCurves.locationCurves = {constantCurve(0), constantCurve(1, {0, 0.1f, 0.2f, 0.3f}), constantCurve(0)};
    // The jump curves hold +1 and the falling curves -2, so the sign of the height tells which set
    // is playing.
    standing.fallingCurves.locationCurves = constantTriple({0, -2, 0});
    struct Case {
        bool  jumped;
        float at; ///< Seconds in the air.
        float height;
    };
    // The jump lasts 4 s, one for each key of its longest curve. At 3.5 s it still plays (+1); at
    // 4.8 s the falling curves have had 0.8 s to pull the spring to -2. Walking off a ledge skips
    // the jump, so the same 0.8 s is enough from the start.
    const Case cases[] = {{true, 3.5f, 1}, {true, 4.8f, -2}, {false, 0.8f, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.jumped ? "jumped, " : "walked off, ") << c.at << " s");
        auto* jump    = addMotion<soldier::JumpMotion>(MotionType::Item);
        legs->grounded = true;
        frames(30);
        EXPECT_EQ(jump->GetLocation(), Vec3(0.0f)) << "still before anything has played";

        legs->grounded     = false;
        legs->jumping      = c.jumped;
        // Stamped with the present time, so that the time since the jump equals `c.at` once the
        // seconds below have run.
        legs->lastJumpTime = float(world.time().time);
        seconds(c.at);
        expectNear(jump->GetLocation(), {0, c.height, 0}, 0.02f);

        // Back on the ground neither set applies, and the motion has to return to zero from either
        // height.
        legs->grounded = true;
        settle();
        expectNear(jump->GetLocation(), Vec3(0.0f), 1e-3f);
        holder->removeComponent(*jump);
    }
}

TEST_F(ViewMotion, LandingPlaysTheLandingCurvesFromTheFrameTheSoldierTouchesDown) {
    soldier::ACurves& landing = feel->itemFeel.standing.landingCurves;
    // Holds -1 for half a second and is back at 0 by 0.6 s, which leaves a clear window in which
    // to see it play.
    landing.locationCurves    = {constantCurve(0), engine::AnimationCurve({{0, -1}, {0.5f, -1}, {0.6f, 0}}), constantCurve(0)};
    landing.locationSpring    = {30, 900, 1, 1};
    auto* land                = addMotion<soldier::LandMotion>(MotionType::Item);
    settle();
    expectNear(land->GetLocation(), Vec3(0.0f), 1e-4f);

    // Both flags go down together: he is in the air and was in the air the frame before.
    legs->grounded = legs->wasGrounded = false;
    frames(20);
    expectNear(land->GetLocation(), Vec3(0.0f), 1e-4f); // nothing plays in the air
    legs->grounded = true; // touching down: grounded now, not the frame before
    frame();
    // The test moves this flag by hand, after exactly one frame. Left false, it would describe a
    // soldier touching down anew on every frame.
    legs->wasGrounded = true;
    // 0.4 s falls within the half second at -1; the further second below runs past the curve's end
    // at 0.6 s.
    seconds(0.4f);
    expectNear(land->GetLocation(), {0, -1, 0}, 0.02f);
    seconds(1.0f);
    expectNear(land->GetLocation(), Vec3(0.0f), 1e-3f);
}

TEST_F(ViewMotion, TheBobRepeatsEveryStrideWalkedAndGrowsWithTheGroundSpeed) {
    // A stride of 2 m rising to 1 and back; a spring stiff enough to follow it closely.
    soldier::ACurves& stride = feel->cameraFeel.standing.bobCurves;
    engine::AnimationCurve rise({{0, 0}, {1, 1}, {2, 0}});
    // Without the loop the curve would end after the first 2 m and no further stride would show.
    rise.postWrapMode     = engine::WrapMode::Loop;
    stride.locationCurves = {constantCurve(0), rise, constantCurve(0)};
    stride.locationSpring = {60, 1600, 1, 1};
    struct Case {
        float speed; ///< Sideways and forward: the ground speed counts, whatever the heading.
        bool  grounded;
        int   peaks;  ///< In 2 s.
        float height; ///< Of the peaks.
    };
    // At 4 m/s he covers 8 m in 2 s, four strides of 2 m at full height. At 2 m/s he covers 4 m,
    // two strides, and half of `fullSpeed` halves the height to 0.5. In the air the same velocity
    // gives no bob.
    const Case cases[] = {{0, true, 0, 0}, {4, true, 4, 1}, {2, true, 2, 0.5f}, {4, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " m/s" << (c.grounded ? "" : " in the air"));
        auto* bob      = addMotion<soldier::BobMotion>(MotionType::Camera);
        bob->fullSpeed = 4;
        legs->grounded = c.grounded;
        // The horizontal part (0.6, 0.8) has length 1, so `c.speed` is exactly the ground speed.
        // Counting the -3 as well would make it more than three times as fast.
        legs->velocity = Vec3(0.6f, -3, 0.8f) * c.speed; // falling speed is not walking
        int   peaks = 0;
        float highest = 0, last = 0, before = 0;
        // 120 frames are the 2 s that the peak counts refer to.
        for (int f = 0; f < 120; ++f) {
            frame();
            const float y = bob->GetLocation().y;
            // A peak is a sample higher than the one before it and not lower than the one after
            // it. That takes two earlier samples, hence `f > 1`, and the half-height threshold
            // keeps small ripples of the spring from counting.
            if (f > 1 && last > before && last >= y && last > 0.5f * c.height) ++peaks;
            highest = std::max(highest, y);
            before  = last;
            last    = y;
        }
        EXPECT_EQ(peaks, c.peaks);
        EXPECT_NEAR(highest, c.height, 0.08f);
        holder->removeComponent(*bob);
    }
}

TEST_F(ViewMotion, TheWeaponTakesItsStancePoseWithTheScopeWhenAimingAndTheActionOffset) {
    soldier::ItemOffsets& o = animation->itemOffsets;
    // The poses differ in axis or size, so the result shows which of them was taken: 1 on x is
    // standing, 2 on x crouching, y aiming and z running.
    o.standingLocation = {1, 0, 0}, o.standingRotation = {10, 0, 0};
    o.aimingLocation = {0, 1, 0}, o.aimingRotation = {0, 10, 0};
    o.runningLocation = {0, 0, 1}, o.runningRotation = {0, 0, 10};
    o.crouchingLocation = {2, 0, 0}, o.crouchingRotation = {20, 0, 0};
    o.actionLocation = {0, 0, 0.5f}, o.actionRotation = {0, 0, 5};
    // Adds to the aiming pose: 1 + 0.25 = 1.25 m and 10 + 2 = 12 degrees.
    scope->offsetAimingLocation                              = {0, 0.25f, 0};
    scope->offsetAimingRotation                              = {0, 2, 0};
    // Belongs to the feel's crouching state and adds to the weapon's own crouching pose, giving
    // (2, -0.1, 0).
    feel->itemFeel.crouching.offset.offsetLocation           = {0, -0.1f, 0};
    auto* offset                                             = addMotion<soldier::OffsetMotion>(MotionType::Item);

    struct Case {
        const char* stance;
        bool        running, aim, crouching, scoped;
        float       action;
        Vec3        location, rotation;
    };
    // The flags overlap on purpose to fix the order of precedence: running before aiming, aiming
    // before crouching, standing when none is set. The scope is attached in several rows where he
    // does not aim, and there it must change nothing.
    const Case cases[] = {
        {"standing", false, false, false, true, 0, {1, 0, 0}, {10, 0, 0}},
        {"running wins over all", true, true, true, true, 0, {0, 0, 1}, {0, 0, 10}},
        {"aiming through the scope", false, true, true, true, 0, {0, 1.25f, 0}, {0, 12, 0}},
        {"aiming without a scope", false, true, false, false, 0, {0, 1, 0}, {0, 10, 0}},
        {"crouching, with the feel's offset", false, false, true, true, 0, {2, -0.1f, 0}, {20, 0, 0}},
        {"standing in an action", false, false, false, true, 1, {1, 0, 0.5f}, {10, 0, 5}},
    };
    // One motion serves all the cases, so each pose is reached from the previous one and nothing
    // of the earlier stance may linger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stance);
        setStance(c.running, c.aim, c.crouching);
        // Weights the action offset: at 1 the whole (0, 0, 0.5) and 5 degrees of roll are added to
        // the stance pose, at 0 nothing.
        arms->setFloat("Alpha Action Offset", c.action);
        // An empty reference stands for a weapon without a scope; aiming then gives 1 m instead of
        // 1.25.
        attachments->scope = c.scoped ? scope->ref<soldier::Scope>() : engine::Ref<soldier::Scope>();
        settle();
        expectNear(offset->GetLocation(), c.location, 1e-3f);
        expectNear(offset->GetEulerAngles(), c.rotation, 1e-2f);
    }
}

TEST_F(ViewMotion, SwayFollowsTheInputClampedToLengthOneScaledByTheScope) {
    soldier::SwayData& sway                   = feel->cameraFeel.standing.swayData;
    // The input is the position on the curve, from -1 to 1, so a look of 0.6 reads 0.06 here.
    sway.look.horizontal.locationCurves       = {engine::AnimationCurve::linear(-1, -0.1f, 1, 0.1f), constantCurve(0), constantCurve(0)};
    sway.look.horizontal.rotationCurves       = {constantCurve(0), engine::AnimationCurve::linear(-1, -10, 1, 10), constantCurve(0)};
    sway.look.horizontal.rotationMultiplier   = 2;
    sway.look.vertical.locationCurves         = {constantCurve(0), engine::AnimationCurve::linear(-1, -1, 1, 1), constantCurve(0)};
    sway.movement.vertical.locationCurves     = {constantCurve(0), constantCurve(0), engine::AnimationCurve::linear(-1, -0.2f, 1, 0.2f)};
    sway.movement.vertical.locationMultiplier = 0.5f;
    // Halves the whole sway, rotation included: 0.6 * 10 degrees * the multiplier 2 * 0.5 = 6
    // degrees.
    scope->swayMultiplier                     = 0.5f;
    auto* motion                              = addMotion<soldier::SwayMotion>(MotionType::Camera);

    character->look = {3, 4}; // length 5: read as (0.6, 0.8)
    character->move = {0, 2}; // read as (0, 1)
    settle();
    // Each axis comes from another source: x from the horizontal look, y from the vertical look
    // (0.8), z from the movement (0.2 * its multiplier 0.5 = 0.1). The scope's 0.5 then applies to
    // all three.
    expectNear(motion->GetLocation(), Vec3(0.06f, 0.8f, 0.1f) * 0.5f, 1e-4f);
    expectNear(motion->GetEulerAngles(), {0, 6, 0}, 1e-3f);
    character->look = character->move = {0, 0};
    settle();
    expectNear(motion->GetLocation(), Vec3(0.0f), 1e-4f);
}

TEST_F(ViewMotion, AMotionOfAnUnknownTypeSaysSoOnceAndStaysStill) {
    EXPECT_EQ(feel->GetFeel(MotionType(5)), nullptr);
    // Compares addresses: the preset hands out its own feel and not a copy, so what a test changes
    // in it reaches the motions.
    EXPECT_EQ(feel->GetFeel(MotionType::Camera), &feel->cameraFeel);
    EXPECT_EQ(feel->GetFeel(MotionType::Item), &feel->itemFeel);

    // Both feels get a sway of a full metre, so falling back on either of them would move the
    // holder visibly.
    feel->cameraFeel.standing.swayData.look.horizontal.locationCurves = constantTriple({1, 1, 1});
    feel->itemFeel.standing.swayData.look.horizontal.locationCurves   = constantTriple({1, 1, 1});
    // Created before the motion, so that an error logged on its very first frame is captured too.
    testing_support::LogCapture log;
    auto*                       motion = addMotion<soldier::SwayMotion>(MotionType(5));
    character->look                    = {1, 0};
    // 60 frames give the motion 60 chances to repeat its error, yet one line is expected below.
    frames(60);
    EXPECT_EQ(motion->GetLocation(), Vec3(0.0f));
    EXPECT_EQ(holder->transform().localPosition(), Vec3(0.0f));
    // Has to stop the test on failure, since the next lines read the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("SwayMotion on 'Holder': motion type 5"), std::string::npos) << log.lines()[0].text;
}

} // namespace
} // namespace soldier_motion_test
