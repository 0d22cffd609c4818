// A soldier's sight and hearing on the real templates with real line tests: enemies reported
// from their second sighting and never through a wall, a short break of a long sighting, the
// dead dropped at once, the close-range lock on the player, and heard gunshots.

#include "BehaviorFixture.h"

#include "engine/core/World.h"

namespace infantry_test {
namespace {

// The observer is spawned by the member initializers, then the constructor body switches on his
// eye. Only his is switched on here, and the tests drive it through `refreshSight`, so the number
// of sightings is under their control.
class Sight : public BehaviorFixture {
protected:
    engine::Object*            observer = bystander(kUsRifleman, {0, 0, 0}, "Baker");
    infantry::SoldierBehavior* brain    = brainOf(observer);

    Sight() { eyeOf(observer)->setEnabled(true); }

    /// Whether the observer's last report names `enemy`.
    bool reported(engine::Object* enemy) { return holds(brain->enemiesInSight, targetOf(enemy)); }
};

struct OpenOrWalled {
    const char* name;
    bool        walled;
};

class SightOfAnEnemy : public Sight, public ::testing::WithParamInterface<OpenOrWalled> {};

TEST_P(SightOfAnEnemy, IsReportedFromTheSecondSightingOnlyInTheOpen) {
    engine::Object* enemy = bystander(kRuRifleman, {0, 0, 40}, "Ivan");
    // The wall stands at z = 20, halfway along the 40 m line from observer to enemy.
    if (GetParam().walled) wall({0, 1, 20}, {6, 2.5f, 0.5f});
    seconds(kListRefresh);
    // The list of targets for the US side must already hold the enemy. Otherwise the walled case
    // would pass simply because he was never a candidate for the line test.
    ASSERT_TRUE(holder()->us_target.contains(*targetOf(enemy)));

    refreshSight(observer);
    EXPECT_FALSE(reported(enemy)) << "one sighting is not enough";
    // Refresh 1 was checked above, so the open case must report him from 2 on and keep doing so,
    // while the walled case must stay empty through all five.
    for (int refresh = 2; refresh <= 5; ++refresh) {
        refreshSight(observer);
        EXPECT_EQ(reported(enemy), !GetParam().walled) << "refresh " << refresh;
    }
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), GetParam().walled ? nullptr : targetOf(enemy));
}

INSTANTIATE_TEST_SUITE_P(Cover, SightOfAnEnemy, ::testing::Values(OpenOrWalled{"Open", false}, OpenOrWalled{"Walled", true}),
                         CaseName());

// Being reported needs both a clear line now and enough score from earlier sightings. Six clear
// refreshes build up the score; one blocked refresh removes the report but not the whole score, so
// a single clear look restores it, where a new enemy needs two.
TEST_F(Sight, ALongSeenEnemyHiddenForOneRefreshIsDroppedThenAndReportedAtOnceWhenBack) {
    engine::Object* enemy = bystander(kRuRifleman, {0, 0, 40}, "Ivan");
    engine::Object* cover = wall({0, 1, 20}, {6, 2.5f, 0.5f});
    // The wall is created up front but inactive, so it can be switched in and out between two
    // refreshes without moving anyone.
    cover->setActive(false);
    seconds(kListRefresh);
    for (int refresh = 0; refresh < 6; ++refresh) refreshSight(observer);
    ASSERT_TRUE(reported(enemy));

    cover->setActive(true);
    refreshSight(observer);
    EXPECT_FALSE(reported(enemy)) << "out of sight is never reported, whatever the score";
    cover->setActive(false);
    refreshSight(observer);
    EXPECT_TRUE(reported(enemy)) << "the score kept from the long sighting reports him at the first look";
}

TEST_F(Sight, ADeadEnemyLeavesTheReportOnceTheTargetListsDropHim) {
    engine::Object* enemy = bystander(kRuRifleman, {0, 0, 40}, "Ivan");
    seconds(kListRefresh);
    refreshSight(observer);
    refreshSight(observer);
    ASSERT_TRUE(reported(enemy));

    healthOf(enemy)->TakeDamage(100, "Sniper", 0, "M1903", "");
    // Sight draws on the target lists, which are rebuilt at intervals, so the dead man has to drop
    // out there before the next refresh can leave him out.
    seconds(kListRefresh);
    ASSERT_NE(targetOf(enemy), nullptr) << "the body lies on for a while";
    refreshSight(observer);
    EXPECT_FALSE(reported(enemy));
    EXPECT_EQ(brain->CurrentEnemyTarget.get(), nullptr);
}

// One player placed in front of the observer. `walled` and `distance` vary separately because the
// lock depends on range and side, not on a clear line.
struct PlayerCase {
    const char* name;
    float       distance;   ///< Metres from the observer along z.
    bool        walled;     ///< A wall stands between them.
    int         playerSide; ///< The observer is side 0.
    bool        lockedOn;
};

class PlayerLock : public Sight, public ::testing::WithParamInterface<PlayerCase> {};

// The lock is a path of its own beside the line test: 29 m locks even through a wall and 31 m does
// not even in the open, so the limit lies between the two. At 10 m the player's own side is still
// left alone.
TEST_P(PlayerLock, ComesFromCloseRangeAndTheOtherSideOnly) {
    const PlayerCase& c  = GetParam();
    engine::Object*   me = player({0, 0, c.distance}, c.playerSide);
    if (c.walled) wall({0, 1, c.distance / 2}, {6, 2.5f, 0.5f});
    seconds(kListRefresh);
    // The lock targets this child of the player, not his root object, so the comparison has to use
    // it.
    engine::Object* aim = me->findChild("PlayerAim");

    refreshSight(observer);
    EXPECT_EQ(brain->isHTarget, c.lockedOn);
    EXPECT_EQ(brain->CurrentEnemyTarget.get() == aim, c.lockedOn);
    EXPECT_FALSE(holds(eyeOf(observer)->_enemiesInSight, aim)) << "the player is never seen by the line test";
}

INSTANTIATE_TEST_SUITE_P(
    Distances, PlayerLock,
    ::testing::Values(PlayerCase{"EnemyAt29mBehindAWall", 29, true, 1, true}, PlayerCase{"EnemyAt31mInTheOpen", 31, false, 1, false},
                      PlayerCase{"OwnSideAt10m", 10, false, 0, false}),
    CaseName());

struct Hearer {
    const char* name;
    const char* templateId;
    float       z; ///< The shooter stands at z = 60 with a 150 m sound range.
    bool        hears;
};

class Hearing : public BehaviorFixture, public ::testing::WithParamInterface<Hearer> {};

TEST_P(Hearing, TwoShotsKeepTheHeardPointUntilOneSecondAfterTheFirst) {
    engine::Object* shooter  = bystander(kUsRifleman, {5, 0, 60}, "Baker");
    engine::Object* listener = bystander(GetParam().templateId, {5, 0, GetParam().z}, "Ivan");
    auto*           emitter  = shooter->getComponentInChildren<infantry::WeaponSoundEmitter>();
    ASSERT_FLOAT_EQ(emitter->soundRange, 150);
    const engine::Vec3 shotAt = emitter->transform().position();
    // The zero vector stands for nothing heard. The shooter is at x = 5, z = 60, so a real shot
    // position cannot be mistaken for it.
    const engine::Vec3 none(0.0f);

    emitter->CmdEmitWeaponSound();
    seconds(0.5f);
    emitter->CmdEmitWeaponSound();
    EXPECT_EQ(brainOf(listener)->hearingTarget, GetParam().hears ? shotAt : none);
    seconds(0.4f);
    EXPECT_EQ(brainOf(listener)->hearingTarget, GetParam().hears ? shotAt : none) << "0.9 s after the first shot";
    seconds(0.2f);
    EXPECT_EQ(brainOf(listener)->hearingTarget, none) << "forgotten 1 s after the first shot";

    // The second alert is still pending, so a third shot heard now is forgotten 1 s after the second.
    emitter->CmdEmitWeaponSound();
    EXPECT_EQ(brainOf(listener)->hearingTarget, GetParam().hears ? shotAt : none);
    seconds(0.3f);
    EXPECT_EQ(brainOf(listener)->hearingTarget, GetParam().hears ? shotAt : none) << "1.4 s";
    seconds(0.2f);
    EXPECT_EQ(brainOf(listener)->hearingTarget, none) << "1 s after the second shot";
}

// With the shooter at z = 60 the distances are 60 - 10 = 50 m, 60 + 95 = 155 m, just beyond the
// 150 m range, and 60 - 40 = 20 m. The last is well in range, so only his side keeps him from
// reacting.
INSTANTIATE_TEST_SUITE_P(Hearers, Hearing,
                         ::testing::Values(Hearer{"EnemyAt50m", kRuRifleman, 10, true}, Hearer{"EnemyAt155m", kRuRifleman, -95, false},
                                           Hearer{"FriendAt20m", kUsRifleman, 40, false}),
                         CaseName());

} // namespace
} // namespace infantry_test
