// Crouching and standing up: the capsule's height, the room test at standing height, and the
// one stand-up that waits for room until a crouch request drops it.

#include "MovementFixture.h"

#include "engine/core/Scheduler.h"

#include <vector>

namespace soldier_movement_test {
namespace {

// Adds slabs to the flat field to take away the room above a soldier, and counts the scheduler's
// routines to see whether a stand-up is still waiting.
class MovementCrouch : public MovementFixture {
protected:
    /// Routines alive in the world: the stand-ups waiting for room.
    int pendingStandUps() { return world.scheduler().activeCount(); }
    /// A 1 m thick slab over the soldier at `feet` whose underside is `clearance` above his feet.
    engine::BoxCollider* ceiling(const Vec3& feet, float clearance, int layer = 0) {
        // The centre is half the slab's thickness above its underside: with a clearance of 1.3 it
        // lies 1.8 m above the feet and the slab spans 1.3 to 2.3 m.
        return box(feet + Vec3(0, clearance + 0.5f, 0), {3, 1, 3}, layer);
    }
    bool crouchedCapsule(const TestSoldier& s) {
        // The centre has to follow the height at half its value, or the capsule's bottom would
        // leave the feet.
        return s.capsule->height == s.movement->crouchHeight && s.capsule->center == Vec3(0, s.movement->crouchHeight / 2, 0);
    }
};

TEST_F(MovementCrouch, CrouchingLowersTheCapsuleAndStandingUpRestoresIt) {
    TestSoldier s = settledSoldierAt({0, 0, 0});
    s.movement->TryCrouch(true);
    EXPECT_TRUE(s.movement->IsCrouching());
    // Crouching takes effect within the call, so no frame is run before this check.
    EXPECT_TRUE(crouchedCapsule(s));
    frames(5);
    s.movement->TryCrouch(false);
    frame();
    EXPECT_FALSE(s.movement->IsCrouching());
    EXPECT_EQ(s.capsule->height, kStandingHeight);
    EXPECT_EQ(s.capsule->center, Vec3(0, kStandingHeight / 2, 0));
}

TEST_F(MovementCrouch, StandingUpWaitsUntilNothingOfTheMaskIsInTheSphereAtStandingHeight) {
    struct Case {
        const char* name;
        float       clearance; ///< Underside of the ceiling above the feet; 0 for none.
        int         layer;
        bool        standsAtOnce;
    };
    // Standing height is 1.8 m and the radius 0.35 m, so a sphere there reaches up to 2.15 m. The
    // second ceiling begins at 2.35 m and clears it; the slab at 1.3 m cuts through it. The last
    // case repeats that slab on layer 5, while the soldier's mask holds layer 0 alone.
    const Case cases[] = {
        {"open sky", 0, 0, true},
        {"a ceiling just above the standing sphere", kStandingHeight + kRadius + 0.2f, 0, true},
        {"a low ceiling", 1.3f, 0, false},
        {"a low ceiling on a layer the mask leaves out", 1.3f, 5, true},
    };
    std::vector<TestSoldier> soldiers;
    // 10 m apart, so a slab 3 m wide cannot reach the neighbouring soldier.
    for (size_t i = 0; i < std::size(cases); ++i) soldiers.push_back(soldierAt({10.0f * float(i), 0, 0}, cases[i].name));
    frames(10);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(soldiers[i].movement->CanCrouch(false)) << cases[i].name << ": his own standing capsule is no obstacle";
        soldiers[i].movement->TryCrouch(true);
        // Placed after he has crouched, so the low slab never cuts into a standing capsule.
        if (cases[i].clearance > 0) ceiling(soldiers[i].root->transform().position(), cases[i].clearance, cases[i].layer);
    }
    frame();
    for (TestSoldier& s : soldiers) s.movement->TryCrouch(false);
    // Half a second instead of one frame, to show that a blocked soldier keeps waiting and does
    // not rise later.
    frames(30);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(soldiers[i].movement->IsCrouching(), !cases[i].standsAtOnce) << cases[i].name;
}

TEST_F(MovementCrouch, HeldReleaseUnderALowCeilingKeepsOneStandUpThatFiresWhenThereIsRoom) {
    TestSoldier          s   = settledSoldierAt({0, 0, 0});
    engine::BoxCollider* low = ceiling({0, 0, 0}, 1.3f);
    frame();
    s.movement->TryCrouch(true);
    for (int i = 0; i < 30; ++i) { // released crouch button: asked again every frame
        s.movement->TryCrouch(false);
        frame();
    }
    EXPECT_TRUE(s.movement->IsCrouching());
    EXPECT_TRUE(crouchedCapsule(s));
    // Thirty requests have to share one routine; one for each request would leave 30 here.
    EXPECT_EQ(pendingStandUps(), 1);
    world.destroy(low->object());
    // With the slab gone the waiting routine finds room, stands him up and ends, which brings the
    // count back to 0.
    frames(2);
    EXPECT_FALSE(s.movement->IsCrouching());
    EXPECT_EQ(pendingStandUps(), 0);
}

TEST_F(MovementCrouch, ACrouchRequestDropsThePendingStandUp) {
    struct Case {
        const char* name;
        void (*crouchAgain)(soldier::Movement&);
    };
    // The toggle matters because he still counts as crouching while he waits: it has to cancel the
    // stand-up and not ask for another.
    const Case cases[] = {
        {"crouch pressed again", [](soldier::Movement& m) { m.TryCrouch(true); }},
        {"toggled while waiting to stand", [](soldier::Movement& m) { m.TryToggleCrouch(); }},
    };
    for (const Case& c : cases) {
        TestSoldier          s   = settledSoldierAt({0, 0, 0}, c.name);
        engine::BoxCollider* low = ceiling({0, 0, 0}, 1.3f);
        frame();
        s.movement->TryToggleCrouch(); // crouch
        s.movement->TryToggleCrouch(); // stand up when there is room
        frames(5);
        ASSERT_EQ(pendingStandUps(), 1) << c.name;
        c.crouchAgain(*s.movement);
        // Checked before any frame runs: the request itself drops the routine.
        EXPECT_EQ(pendingStandUps(), 0) << c.name;
        // Makes room on purpose, so that a stand-up which had survived would fire within the next
        // frames.
        world.destroy(low->object());
        frames(10);
        EXPECT_TRUE(s.movement->IsCrouching()) << c.name << ": no stand-up left to fire";
        EXPECT_TRUE(crouchedCapsule(s)) << c.name;
        // Clears the spot for the next case, which puts its soldier and slab in the same place.
        world.destroy(*s.root);
        frame();
    }
}

TEST_F(MovementCrouch, InTheAirHeCrouchesAndStandsOnlyWhenAllowedToWhileFalling) {
    struct Case {
        const char* name;
        bool        canCrouchWhileFalling, clear;
        bool        canCrouch, canStand;
    };
    const Case cases[] = {
        {"not allowed", false, true, false, false},
        {"allowed, with room", true, true, true, true},
        {"allowed, under a ceiling", true, false, true, false},
    };
    for (const Case& c : cases) {
        TestSoldier s = soldierAt({0, 50, 0}, c.name);
        if (!c.clear) ceiling({0, 50, 0}, 1.3f);
        s.movement->canCrouchWhileFalling = c.canCrouchWhileFalling;
        // Three frames of falling move him by about 2 cm, so he is in the air but still under the
        // slab placed for his starting height.
        frames(3);
        ASSERT_FALSE(s.movement->IsGrounded()) << c.name;
        EXPECT_EQ(s.movement->CanCrouch(true), c.canCrouch) << c.name;
        // Standing up needs both the permission and the room, while crouching in the air needs the
        // permission alone.
        EXPECT_EQ(s.movement->CanCrouch(false), c.canStand) << c.name;
        world.destroy(*s.root);
        frame();
    }
}

TEST_F(MovementCrouch, NoCrouchingWhenCrouchingIsOff) {
    TestSoldier s = settledSoldierAt({0, 0, 0});
    s.movement->canCrouch = false;
    s.movement->TryCrouch(true);
    // Both ways into a crouch have to respect the switch, the direct request and the toggle.
    s.movement->TryToggleCrouch();
    EXPECT_FALSE(s.movement->IsCrouching());
    EXPECT_EQ(s.capsule->height, kStandingHeight);
}

} // namespace
} // namespace soldier_movement_test
