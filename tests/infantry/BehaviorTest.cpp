// A computer soldier's behaviour on the real templates with real physics and a baked navmesh:
// firing cadence and morale, what a rifle hit does to soldiers and to the player, suppression,
// the stance spread, the player lock, turning, and the orders that must not pile up.

#include "BehaviorFixture.h"

#include "infantry/AimIKLite.h"
#include "infantry/DrillOrders.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

#include <cmath>
#include <string_view>

namespace infantry_test {
namespace {

using infantry::BehaviorState;
using infantry::WeaponTypes;

// `aimAt()` hands the soldier a list with a single target through the same call that takes his
// enemy lists, so his own code still does the choosing. Tests that need an exact moment call
// `Shoot()` directly and do not wait for the firing timer.
class Behavior : public BehaviorFixture {
protected:
    /// A plain point 40 m ahead of the origin, inside every class's close range: the soldier
    /// stands and fires at it without bounding.
    engine::Object* dummy = makeDummy({0, 1.2f, 40});

    // Also runs from the initializer of `dummy`, while this class is still being built, so it may
    // rely only on base members such as `world`.
    engine::Object* makeDummy(const engine::Vec3& at) {
        engine::Object* o = world.createObject("Dummy");
        o->transform().setPosition(at);
        return o;
    }
    void aimAt(engine::Object* soldier, engine::Object* target) { brainOf(soldier)->UpdateListOfEnemies({target->ref()}); }
};

// --- Firing cadence -------------------------------------------------------------------------

struct Cadence {
    const char* name;
    WeaponTypes type;
};

class FiringCadence : public Behavior, public ::testing::WithParamInterface<Cadence> {};

TEST_P(FiringCadence, PausesOneToTwoSecondsAndBurstsOfMinToMaxMinusOneWithAnEmptyCycle) {
    engine::Object*       soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::ClassSetup* cls     = classOf(soldier);
    // Pauses of 1 to 2 s, bursts of 3 to 6 and a cycle of 0.1 s lie far enough apart that the gap
    // between two shots tells which of them produced it.
    cls->Type         = GetParam().type;
    cls->ShootTimeMin = 1;
    cls->ShootTimeMax = 2;
    cls->MinBurst     = 3;
    cls->MaxBurst     = 6;
    cls->CycleTime    = 0.1f;
    holder()->LogShots = true;
    aimAt(soldier, dummy);
    // Semi-automatic fire with pauses of at most 2 s gives about 20 shots in this time, well over
    // the 12 required. The marksman's huge magazine keeps reloads out of the measured gaps.
    seconds(40);

    const std::vector<double> t = shotTimes("Baker");
    ASSERT_GE(t.size(), 12u);
    if (GetParam().type == WeaponTypes::SemiAuto) {
        for (size_t i = 1; i < t.size(); ++i) {
            EXPECT_GE(t[i] - t[i - 1], 1.0 - 1e-6) << "shot " << i;
            // Shots can only fall on frames, so a pause may overrun its 2 s slightly; it may not
            // come out shorter than the minimum.
            EXPECT_LE(t[i] - t[i - 1], 2.0 + 2 * kFrame) << "shot " << i;
        }
        return;
    }
    // Bursts: shots one cycle apart; between bursts the pause plus the cycle that fires nothing.
    std::vector<int> bursts{1};
    for (size_t i = 1; i < t.size(); ++i) {
        const double gap = t[i] - t[i - 1];
        // Shots within a burst are about 0.1 s apart and bursts at least 1.2 s, so 0.5 s separates
        // the two kinds clearly.
        if (gap < 0.5) {
            EXPECT_GE(gap, 0.1 - 1e-6);
            EXPECT_LE(gap, 0.1 + 3 * kFrame);
            ++bursts.back();
        } else {
            // From the last shot of a burst to the first of the next run its own cycle, the empty
            // cycle and the pause: 0.1 + 0.1 + 1.0 = 1.2 s at the least.
            EXPECT_GE(gap, 1.0 + 2 * 0.1) << "the cycle that ends a burst fires nothing";
            EXPECT_LE(gap, 2.0 + 2 * 0.1 + 5 * kFrame);
            bursts.push_back(1);
        }
    }
    bursts.pop_back(); // the run may end inside a burst
    ASSERT_GE(bursts.size(), 6u);
    for (int n : bursts) {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 5) << "MaxBurst is not reached";
    }
    // Finding both 3 and 5 shows that the whole range is used; the bounds above would also pass if
    // each burst had the same length.
    EXPECT_NE(std::find(bursts.begin(), bursts.end(), 3), bursts.end());
    EXPECT_NE(std::find(bursts.begin(), bursts.end(), 5), bursts.end());
}

INSTANTIATE_TEST_SUITE_P(Weapons, FiringCadence,
                         ::testing::Values(Cadence{"SemiAuto", WeaponTypes::SemiAuto}, Cadence{"FullAuto", WeaponTypes::FullAuto}),
                         CaseName());

class MoraleCadence : public Behavior, public ::testing::WithParamInterface<float> {};

TEST_P(MoraleCadence, LowMoraleStretchesThePauseBeforeEachShot) {
    const float     morale  = GetParam();
    engine::Object* soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    // Equal limits take the randomness out of the pause, so that morale alone decides its length.
    classOf(soldier)->ShootTimeMin = classOf(soldier)->ShootTimeMax = 1;
    brainOf(soldier)->morale             = morale;
    // Without this, morale could climb back during the run and the later gaps would shrink.
    brainOf(soldier)->moraleIncreaseRate = 0;
    brainOf(soldier)->currentShootTime   = 0; // the first shot comes at once
    holder()->LogShots                   = true;
    aimAt(soldier, dummy);
    // The run grows with the expected gap. At morale 0.25 the gap is 4 s and the run 18 s, so
    // shots fall at about 0, 4, 8, 12 and 16 s: five, where four are required.
    seconds(4.5f / morale);

    const std::vector<double> t = shotTimes("Baker");
    ASSERT_GE(t.size(), 4u);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], 1 / morale, 2.5 * kFrame) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(Morale, MoraleCadence, ::testing::Values(1.0f, 0.5f, 0.25f),
                         [](const auto& tested) { return "Morale" + std::to_string(int(tested.param * 100)); });

// --- Reach --------------------------------------------------------------------------------

struct ReachCase {
    const char* name;
    float       distance; ///< From the soldier to his target (m), with a 60 m weapon.
    bool        fires;
    BehaviorState state;
};

class Reach : public Behavior, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(Reach, ATargetBeyondTheWeaponsRangeIsNotFiredAtAndTheSoldierBoundsOn) {
    const ReachCase& c       = GetParam();
    engine::Object*  soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    // The targets at 50 m and 70 m lie on either side of this range, and nothing else differs
    // between the two cases.
    classOf(soldier)->MaxRange = 60;
    infantry::SoldierBehavior* brain = brainOf(soldier);
    brain->currentShootTime          = 0;
    // With the timer out of the way, the state found at the end can only come from the distance to
    // the target.
    brain->currentBoundTime          = 1000; // No engage/bound switch by the timer.
    holder()->LogShots               = true;
    aimAt(soldier, makeDummy({0, 1.2f, c.distance}));
    seconds(3);

    EXPECT_EQ(!shotTimes("Baker").empty(), c.fires);
    EXPECT_EQ(brain->State, c.state);
    if (c.state == BehaviorState::Bounding) {
        EXPECT_GT(brain->speed, 0) << "a bounding soldier walks on";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, Reach,
                         ::testing::Values(ReachCase{"WithinRange", 50, true, BehaviorState::Engaging},
                                           ReachCase{"BeyondRange", 70, false, BehaviorState::Bounding}),
                         CaseName());

// --- Hits -----------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    const char* shooter;
    const char* victim;
    bool        kills;
    // Compared only when the shot kills, so the cases that spare a friend leave it empty.
    const char* weapon;
};

class RifleHit : public Behavior, public ::testing::WithParamInterface<HitCase> {};

TEST_P(RifleHit, KillsAnEnemyWithOneRoundAndNeverHurtsAFriend) {
    const HitCase&  c       = GetParam();
    engine::Object* shooter = marksman(c.shooter, {0, 0, 0}, "Baker");
    engine::Object* victim  = bystander(c.victim, {0, 0, 10}, "Ivan");
    // Without random spread a single round has to hit, so a surviving victim was spared by his
    // side and not by a miss.
    steadyAim(shooter);

    // The results are read with no frame in between, so damage and the death event must be
    // complete when `Shoot()` returns.
    brainOf(shooter)->Shoot(targetOf(victim));
    EXPECT_EQ(healthOf(victim)->Alive, !c.kills);
    EXPECT_FLOAT_EQ(healthOf(victim)->health, c.kills ? 0 : 100);
    const auto deaths = eventsOf("soldier_death");
    ASSERT_EQ(deaths.size(), c.kills ? 1u : 0u);
    if (c.kills) {
        EXPECT_EQ(deaths[0]["cause"], "Baker");
        EXPECT_EQ(deaths[0]["weapon"], c.weapon);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, RifleHit,
                         ::testing::Values(HitCase{"UsKillsRu", kUsRifleman, kRuRifleman, true, "M1903"},
                                           HitCase{"RuKillsUs", kRuRifleman, kUsRifleman, true, "Type38"},
                                           HitCase{"UsSparesUs", kUsRifleman, "infantry_us_machinegunner", false, ""},
                                           HitCase{"RuSparesRu", kRuRifleman, kRuRifleman, false, ""}),
                         CaseName());

TEST_F(Behavior, AboutTwoKillsInTenAreHeadShots) {
    constexpr int   kKills  = 200;
    engine::Object* shooter = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    steadyAim(shooter);
    // The victims fill a grid of 20 columns and 10 rows, 2 m apart, starting at x = -20 and z =
    // 10. Number 45, for instance, is in column 5 and row 2, at x = -10 and z = 14.
    for (int i = 0; i < kKills; ++i) {
        // Each on his own spot, so that no body lies where the next one stands.
        engine::Object* victim = bystander(kRuRifleman, {-20.0f + 2 * float(i % 20), 0, 10.0f + 2 * float(i / 20)}, "Ivan");
        brainOf(shooter)->Shoot(targetOf(victim));
        ASSERT_FALSE(healthOf(victim)->Alive) << "kill " << i;
    }
    int headShots = 0;
    // The comparison counts as 1 or 0, so the sum is the number of deaths marked "HS".
    for (const auto& death : eventsOf("soldier_death")) headShots += death["ext"] == "HS";
    // The expected count is 40 and the standard deviation is the root of 200 x 0.2 x 0.8, about
    // 5.7. Three of them make 17, so 23 to 57 head shots pass.
    EXPECT_NEAR(headShots, kKills / 5, 17) << "three standard deviations of 2 in 10";
}

TEST_F(Behavior, AShotThatHitsThePlayerTakesTwentyToFortyNineWhicheverSideFired) {
    // Sixty hits of at most 49 take 2940 points, so the player outlives the run and each
    // difference in health is one full hit.
    constexpr int   kHealth = 100000;
    engine::Object* me      = player({0, 0, 10}, 0, kHealth);
    auto*           hp      = me->getComponent<soldier::PlayerController>();
    engine::Object* friendly = marksman(kUsRifleman, {-1, 0, 0}, "Baker");
    engine::Object* enemy    = marksman(kRuRifleman, {1, 0, 0}, "Ivan");
    for (engine::Object* s : {friendly, enemy}) steadyAim(s);

    std::vector<int> taken;
    for (int i = 0; i < 60; ++i) {
        const int before = hp->MyHP;
        // Odd rounds come from the enemy and even ones from the friend, 30 each, and both must
        // stay within the same limits.
        brainOf(i % 2 ? enemy : friendly)->Shoot(me->findChild("PlayerAim"));
        taken.push_back(before - hp->MyHP);
    }
    for (int d : taken) {
        EXPECT_GE(d, 20);
        EXPECT_LE(d, 49);
    }
    // The limits above would also accept a constant 30. Reaching 20 to 24 and 45 to 49 shows that
    // the damage is spread over the range; with an even spread, 60 hits would miss one of these
    // ends only very rarely.
    EXPECT_LE(*std::min_element(taken.begin(), taken.end()), 24);
    EXPECT_GE(*std::max_element(taken.begin(), taken.end()), 45);
}

// --- Suppression and stance -----------------------------------------------------------------

struct SuppressionCase {
    const char*   name;
    float         moraleBefore;
    float         moraleAfter;
    BehaviorState stateAfter;
};

class Suppression : public Behavior, public ::testing::WithParamInterface<SuppressionCase> {};

TEST_P(Suppression, AnEnemyRoundPassingABoundingSoldierCostsAQuarterOfHisMorale) {
    const SuppressionCase& c       = GetParam();
    engine::Object*        shooter = marksman(kRuRifleman, {0, 0, 20}, "Ivan");
    engine::Object*        soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    steadyAim(shooter);
    infantry::SoldierBehavior* brain = brainOf(soldier);
    // Recovery is switched off so that the morale read after the shot differs from the starting
    // value by the loss alone.
    brain->moraleIncreaseRate        = 0;
    brain->morale                    = c.moraleBefore;
    brain->StateBounding();
    // The engaged state expected later would prove nothing if the soldier had not been bounding
    // before the shot.
    ASSERT_EQ(brain->State, BehaviorState::Bounding);
    // A wall takes the round itself; the suppression ray passes through walls to the head.
    wall({0, 1, 10}, {4, 2.5f, 0.5f});
    // Aimed at the head, above the chest, so that the ray crosses one hit collider.
    engine::Vec3 low, high;
    // The middle of the collider's world box is used as the aim point, so the test does not depend
    // on how the head is posed or how tall the model is.
    soldier->transform().findDeep("Head_M")->object().getComponent<engine::Collider>()->worldBounds(low, high);
    engine::Object* aimPoint = makeDummy((low + high) * 0.5f);

    brainOf(shooter)->Shoot(aimPoint);
    EXPECT_TRUE(healthOf(soldier)->Alive);
    // The two cases pin the limit: 0.7 - 0.25 = 0.45 makes him engage, while 0.75 - 0.25 leaves
    // exactly 0.5 and he goes on bounding.
    EXPECT_NEAR(brain->morale, c.moraleAfter, 1e-5f);
    EXPECT_EQ(brain->State, c.stateAfter);
    EXPECT_EQ(brain->aminaattori->getBool("Crouch"), c.stateAfter == BehaviorState::Engaging);
}

INSTANTIATE_TEST_SUITE_P(Morale, Suppression,
                         ::testing::Values(SuppressionCase{"From70Engages", 0.7f, 0.45f, BehaviorState::Engaging},
                                           SuppressionCase{"From75KeepsBounding", 0.75f, 0.5f, BehaviorState::Bounding}),
                         CaseName());

struct StanceCase {
    const char* name;
    bool        crouched;
    float       prone, stand; ///< The class's spread multipliers.
};

class StanceSpread : public Behavior, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceSpread, CrouchedShotsUseTheProneMultiplierAndStandingOnesTheStandMultiplier) {
    const StanceCase& c       = GetParam();
    engine::Object*   shooter = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(shooter);
    // Setting both ends to 4 fixes the multiplier, so the widest impact can be worked out
    // beforehand.
    brain->additionalEnemyAccuracyErrorMultiplierMin = brain->additionalEnemyAccuracyErrorMultiplierMax = 4;
    classOf(shooter)->ReocilMultiplierProne = c.prone;
    classOf(shooter)->RecoilMultiplierStand = c.stand;
    brain->aminaattori->setBool("Crouch", c.crouched);
    // A backstop 20 m ahead marks every impact with an effect object.
    wall({0, 5, 20}, {60, 20, 0.5f});
    holder()->HitDefault.target = &engine::defineTemplate("behavior_test_impact", {{"name", "Impact"}});
    holder()->HitDefault.id     = "behavior_test_impact";
    // The wall is 0.5 m thick and centred at z = 20, so its near face is at 19.75, where the aim
    // point lies.
    engine::Object* aimPoint    = makeDummy({0, 1.6f, 19.75f});

    constexpr int kShots = 150;
    float         widest = 0;
    for (int i = 0; i < kShots; ++i) {
        // Recoil is cleared before each round so that it cannot build up and widen the later
        // shots.
        brain->currentRecoil = 0;
        brain->Shoot(aimPoint);
    }
    int impacts = 0;
    for (engine::Object* root : world.roots())
        if (root->name() == "Impact") {
            ++impacts;
            widest = std::max(widest, std::fabs(root->transform().position().x));
        }
    // A round that missed the backstop would leave no mark, and the widest offset could then be
    // understated, so all 150 have to be there.
    ASSERT_EQ(impacts, kShots);
    // Offsets of up to s on a vector MaxRange x d long: at the wall, up to s / MaxRange metres.
    const float k        = c.crouched ? c.prone : c.stand;
    // The result is proportional to `k`, so the three cases expect widths in the ratio 2 : 1 :
    // 0.5. Taking the wrong multiplier would at least double or halve the result, far outside the
    // tolerance.
    const float expected = (classOf(shooter)->AimingError + 19.75f) * 4 * 0.5f * k / classOf(shooter)->MaxRange;
    // The widest of 150 random shots comes near the limit but seldom reaches it exactly, hence the
    // 12 percent.
    EXPECT_NEAR(widest, expected, 0.12f * expected);
}

INSTANTIATE_TEST_SUITE_P(Stances, StanceSpread,
                         ::testing::Values(StanceCase{"StandingDefaults", false, 1, 2}, StanceCase{"CrouchedDefaults", true, 1, 2},
                                           StanceCase{"CrouchedHalfProne", true, 0.5f, 2}),
                         CaseName());

// --- Lock on the player -----------------------------------------------------------------------

TEST_F(Behavior, ALockOnThePlayerIgnoresOtherEnemiesUntilHeDiesAndEndsWithinASecond) {
    engine::Object* soldier = marksman(kRuRifleman, {0, 0, 0}, "Ivan");
    // With his behaviour disabled he neither fires nor picks targets by himself. The watch over
    // the lock runs on regardless, as its end below shows.
    brainOf(soldier)->setEnabled(false);
    engine::Object* me    = player({0, 0, 20}, 0);
    engine::Object* other = bystander(kUsRifleman, {5, 0, 5}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(soldier);

    brain->H_SetTarget(me->findChild("PlayerAim"));
    ASSERT_TRUE(brain->isHTarget);
    aimAt(soldier, targetOf(other));
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), me->findChild("PlayerAim")) << "the lock ignores new lists";
    seconds(3);
    // Several of the watch's one-second checks have passed by now, so a living player keeps the
    // lock for as long as he lives.
    EXPECT_TRUE(brain->isHTarget);

    // The new name alone stands for the death here; his health is left untouched.
    me->setName("Player (Die)");
    seconds(1.05f);
    EXPECT_FALSE(brain->isHTarget);
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), nullptr);
    // The same call that was ignored under the lock must take effect again once the lock has
    // ended.
    aimAt(soldier, targetOf(other));
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), targetOf(other));
    brain->H_SetTarget(me->findChild("PlayerAim"));
    EXPECT_FALSE(brain->isHTarget) << "a dead player is not locked on";
}

TEST_F(Behavior, ALockOnANewTargetOutlivesTheOldTargetsDeath) {
    engine::Object* soldier = marksman(kRuRifleman, {0, 0, 0}, "Ivan");
    brainOf(soldier)->setEnabled(false);
    infantry::SoldierBehavior* brain = brainOf(soldier);
    engine::Object* first  = makeDummy({0, 1.3f, 20});
    engine::Object* second = makeDummy({5, 1.3f, 20});

    brain->H_SetTarget(first);
    // Starts the second lock halfway through a second, so that the watches of the two locks would
    // run out of step.
    seconds(0.5f);
    brain->H_SetTarget(second);
    first->setName("Player (Die)");
    // Long enough for the first lock's watch to look at its dead target more than once, if it were
    // still running.
    seconds(2.5f);
    EXPECT_TRUE(brain->isHTarget) << "the first lock's watch must not end the second lock";
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), second);
}

// --- Turning ----------------------------------------------------------------------------------

struct FacingCase {
    const char*   name;
    BehaviorState state;
    bool          heard;
    engine::Vec3  expected; ///< Horizontal direction the body ends up facing.
};

class Turning : public Behavior, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Turning, TheBodyFacesTheTargetWhenEngagingOrAlertedElseTheHeardPointOrTheWayAhead) {
    const FacingCase& c       = GetParam();
    engine::Object*   soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(soldier);
    // The state is written directly, without `StateEngaging()` or `StateBounding()`, so no stance
    // change runs while the turn is measured.
    brain->State = c.state;
    classOf(soldier)->currentAmmo = 0; // turning only
    // An empty magazine and a reload of 1000 s keep him from firing during the test.
    classOf(soldier)->ReloadTime  = 1000;
    aimAt(soldier, makeDummy({100, 1.2f, 0})); // beyond close range: no switch to engaging
    brain->currentBoundTime = 1000;
    for (int i = 0; i < 240; ++i) {
        // Renewed before each frame so that the alert cannot lapse. The sound lies towards -x and
        // the target towards +x, so ending up facing +x shows that an alerted soldier prefers his
        // target to the sound.
        if (c.heard) brain->hearingTarget = {-20, 0, 0.001f};
        frame();
    }
    // The direction is read from the animated body, whose facing is what is tested, not from the
    // soldier's root.
    const engine::Vec3 facing = brain->aminaattori->transform().forward();
    EXPECT_LT(engine::math::angle(engine::Vec3(facing.x, 0, facing.z), c.expected), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Choices, Turning,
                         ::testing::Values(FacingCase{"EngagingFacesTheTarget", BehaviorState::Engaging, false, {1, 0, 0}},
                                           FacingCase{"BoundingFacesAhead", BehaviorState::Bounding, false, {0, 0, 1}},
                                           FacingCase{"BoundingAndAlertedFacesTheTarget", BehaviorState::Bounding, true, {1, 0, 0}}),
                         CaseName());

// --- Faults that must stay mended ---------------------------------------------------------------

TEST_F(Behavior, ATargetDestroyedBetweenFramesIsNoTargetAndTheSoldierWalksOn) {
    engine::Object* soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(soldier);
    holder()->LogShots               = true;
    aimAt(soldier, dummy);
    // Holds his fire while he settles on the target, so no shot is logged before the target is
    // destroyed.
    brain->currentShootTime = 1000;
    frames(10);
    ASSERT_FLOAT_EQ(brain->speed, 0) << "a close target stops him";
    brain->currentShootTime = 0; // the next frame would fire
    const int ammo          = classOf(soldier)->currentAmmo;
    // The object is gone at once, with no frame in which the soldier could be given a new list.
    // His next update meets a reference to something that no longer exists.
    world.destroyImmediate(*dummy);

    // The direct call covers a null target, and the frames after it cover the destroyed one;
    // neither may log a shot or use up a round.
    brain->Shoot(nullptr);
    frames(2);
    EXPECT_TRUE(eventsOf("shot").empty());
    EXPECT_EQ(classOf(soldier)->currentAmmo, ammo);
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), nullptr);
    EXPECT_FLOAT_EQ(brain->speed, brain->originalSpeed) << "without a target the soldier walks on";
}

TEST_F(Behavior, ANewerStanceChangeSupersedesTheOlderOne) {
    engine::Object* soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(soldier);
    brain->setEnabled(false); // only the stance routines set the speed
    ASSERT_GT(brain->originalSpeed, 0);

    brain->StateBounding();
    seconds(0.5f);
    brain->StateEngaging();
    seconds(0.7f);
    // This is 1.2 s after the bound and 0.7 s after the engage. A bound's change left running
    // would have set the walking speed by now if it takes about as long as the engage's, which
    // ends between 0.7 and 1.1 s.
    EXPECT_FLOAT_EQ(brain->speed, 0) << "the bound's change must not set the walking speed after the engage";
    EXPECT_TRUE(brain->changingPosition);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(brain->speed, 0);
    EXPECT_FALSE(brain->changingPosition);
}

// The soldier is created by the member initializers, before the constructor body attaches the log
// sink, so lines written while he spawns are not collected. Warnings are kept only if they mention
// a move order, errors without a filter.
class Orders : public Behavior {
protected:
    std::vector<std::string> warnings; ///< About move orders.
    std::vector<std::string> errors;
    engine::Object*          soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain = brainOf(soldier);

    Orders() {
        engine::log::setEnabled(true);
        engine::log::setSink([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Warning && line.find("move order") != std::string_view::npos) warnings.emplace_back(line);
            if (level == engine::log::Level::Error) errors.emplace_back(line);
        });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the two lists are
    // destroyed; a later log line would otherwise write into freed memory.
    ~Orders() override { engine::log::setSink(nullptr); }
    engine::Vec3 destination() { return brain->agent->destination(); }
};

TEST_F(Orders, AnOrderOffTheNavmeshSnapsToTheNearestPointAndOneTooFarIsDroppedWithOneLine) {
    brain->OrderMove({0, 0, 120}); // 20 m beyond the edge of the ground
    // The search for a nearby point widens over several frames, so the result cannot be read
    // straight after the order.
    frames(40);
    EXPECT_NEAR(brain->MoveTarget.z, 100, 1.0f);
    EXPECT_NEAR(destination().z, brain->MoveTarget.z, 0.1f);
    EXPECT_TRUE(warnings.empty());

    // 300 m beyond the edge. The search has to give up within the 120 frames, with one line in
    // total and not one for each attempt.
    brain->OrderMove({0, 0, 400});
    frames(120);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Baker"), std::string::npos) << warnings[0];
    EXPECT_NEAR(brain->MoveTarget.z, 100, 1.0f) << "the dropped order changes nothing";
}

TEST_F(Orders, EachOrderSupersedesTheOneBefore) {
    brain->OrderMove({0, 0, 130}); // found only after some 30 frames of widening
    brain->OrderMove({0, 0, 50});  // on the mesh: found at once
    // Twice the time the first search needs, so it would have overwritten the newer order by now
    // if it were still running.
    frames(60);
    EXPECT_NEAR(brain->MoveTarget.z, 50, 0.5f);
    EXPECT_NEAR(destination().z, 50, 0.5f) << "the older search must not set its destination afterwards";
}

TEST_F(Orders, DrillOrdersSendEverySoldierStraightAtTheEnemysStartLineAndRenewTheOrder) {
    engine::Object* enemy = marksman(kRuRifleman, {10, 0, 30}, "Ivan");
    auto* drill = world.createObject("Drill")->addComponent<infantry::DrillOrders>();
    // Both lines are set before the component sees its first frame, so the first round of orders
    // already uses them.
    drill->usStartLineZ = -40;
    drill->ruStartLineZ = 40;
    frames(3);
    // Keeping his own x while taking z from the enemy's line is what makes the advance straight:
    // from (0, 0) to (0, 40), and for Ivan from (10, 30) to (10, -40).
    EXPECT_NEAR(brain->MoveTarget.x, 0, 0.5f);
    EXPECT_NEAR(brain->MoveTarget.z, 40, 0.5f) << "side 0 advances to side 1's line";
    EXPECT_NEAR(brainOf(enemy)->MoveTarget.x, 10, 0.5f);
    EXPECT_NEAR(brainOf(enemy)->MoveTarget.z, -40, 0.5f) << "side 1 advances to side 0's line";

    // Moved sideways, he can only get a target at x = -20 from a new order, since the old one
    // pointed to x = 0.
    brain->agent->warp({-20, 0, 0});
    seconds(drill->orderInterval);
    EXPECT_NEAR(brain->MoveTarget.x, -20, 0.5f) << "the next round orders from where he stands";
}

TEST_F(Orders, DrillOrdersWithoutAnIntervalSayWhyAndOrderOnce) {
    world.createObject("Drill")->addComponent<infantry::DrillOrders>()->orderInterval = 0;
    frames(3);
    // Exactly one error after three frames shows that the complaint is not repeated each frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("orderInterval"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Drill'"), std::string::npos) << errors[0];
    EXPECT_NEAR(brain->MoveTarget.z, 75, 0.5f) << "ordered once to the default line";
}

struct GunshotList {
    const char* name;
    bool        empty;
};

class Gunshot : public Behavior, public ::testing::WithParamInterface<GunshotList> {};

TEST_P(Gunshot, PlaysOneClipOfTheSidesListAndNothingFromAnEmptyList) {
    engine::Object* soldier = marksman(kUsRifleman, {0, 0, 0}, "Baker");
    // Only side 0's list is emptied, and the shooter is on that side, so the shot has no clip to
    // choose from and must pass in silence.
    if (GetParam().empty) holder()->T0_Gun.clear();
    brainOf(soldier)->Shoot(dummy);
    frame();
    EXPECT_EQ(plays(kShotClips[0]), GetParam().empty ? 0 : 1);
    // Checked in both cases: with his own list empty, the soldier must not fall back on the other
    // side's clip.
    EXPECT_EQ(plays(kShotClips[1]), 0) << "side 1's list is not side 0's";
}

INSTANTIATE_TEST_SUITE_P(Lists, Gunshot, ::testing::Values(GunshotList{"WithClip", false}, GunshotList{"Empty", true}),
                         CaseName());

TEST_F(Behavior, AnEmptyNameTakesAFreeOneFromThePoolAndNamesTheAimPointToo) {
    engine::Object* soldier = spawnSoldier(kUsRifleman, {0, 0, 0});
    // `back()` on an empty list is undefined, so the test has to stop here if no name was taken.
    ASSERT_FALSE(holder()->usedname.empty());
    // The name taken last stands at the end of the list of used names, and this soldier was the
    // last to be spawned.
    EXPECT_EQ(soldier->name(), holder()->usedname.back());
    auto* aim = soldier->getComponent<infantry::AimIKLite>();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->aimPos->name(), soldier->name());
}

} // namespace
} // namespace infantry_test
