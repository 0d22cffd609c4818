// Squads of real soldiers on a real navmesh: spawning, leaders, replacements, removal, formation
// and the objective.

#include "SquadFixture.h"

#include "infantry/ClassSetup.h"
#include "infantry/LineOfSight.h"

#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

namespace infantry_test {
namespace {

using infantry::SoldierBehavior;
using infantry::SquadController;
using infantry::STeam;

// Allowed on both sides of each position check in this file, since the squad code moves the points
// it picks onto the navmesh before a soldier or an order uses them.
constexpr float kSnapTolerance = 0.5f; ///< How far the navmesh may move a point on the flat test ground (m).

// Tests a square in x and z, not a circle, so a point in a corner passes although it lies about
// 1.4 times `halfSide` from the centre. Height is ignored.
bool withinBox(const engine::Vec3& p, const engine::Vec3& centre, float halfSide) {
    return std::abs(p.x - centre.x) <= halfSide + kSnapTolerance && std::abs(p.z - centre.z) <= halfSide + kSnapTolerance;
}

// Drives a fielded squad by its own countdowns: `currentMoveTime` set to 0 makes the movement
// update run in the next frame, and 1000 holds it off for longer than a test lasts. A test can
// thus run one update at a chosen moment and read the events and fields it leaves behind.
class SquadTest : public SquadFixture {
protected:
    // Initialised after the base fixture's constructor, so the battlefield already stands. He gets
    // no squad types; the tests field each squad themselves through `fieldSquad`.
    infantry::Commander* usCommander = addCommander(0, STeam::US, {});

    /// The living member named `name`, or null.
    SoldierBehavior* memberNamed(SquadController* squad, const std::string& name) {
        // A reference turns false once its soldier is destroyed, so it is tested before its name
        // is read.
        for (const auto& m : squad->Members)
            if (m && m->object().name() == name) return m.get();
        return nullptr;
    }
    // One call has to be fatal, and its effects on the squad immediate: several tests read
    // `Members` and the leader straight after it, with no frame in between.
    static void kill(SoldierBehavior* member) { healthOf(&member->object())->TakeDamage(100, "Sniper", 1, "Type38", ""); }
    // Tells from which template a soldier was made, where the templates of a squad carry different
    // weapon types. `member` must not be null.
    static infantry::WeaponTypes weaponOf(const SoldierBehavior* member) {
        return member->object().getComponent<infantry::ClassSetup>()->Type;
    }
    /// Moves a soldier at once, dropping his path.
    static void place(SoldierBehavior* member, const engine::Vec3& at) {
        member->object().getComponent<engine::nav::NavMeshAgent>()->warp(at);
    }
    /// Puts the squad's leader at `at` and keeps him there, and the squad's marker with him.
    void holdLeaderAt(SquadController* squad, const engine::Vec3& at) {
        // The squad must have a living leader here; the result is used without a check.
        SoldierBehavior* leader = squad->livingLeader();
        place(leader, at);
        // With his agent off, later orders can't walk him away, so distances measured from him
        // stay as the test set them.
        leader->object().getComponent<engine::nav::NavMeshAgent>()->setEnabled(false);
        squad->currentMoveTime = 1000;
        frame();
    }
    /// Runs the squad's movement update, whose objective refresh is done within the frame on this
    /// flat ground.
    void refreshObjective(SquadController* squad) {
        squad->currentMoveTime = 0;
        frame();
        // Holds the next update off again, so the objective just chosen stays until the test asks
        // for another.
        squad->currentMoveTime = 1000;
    }
    /// The squad's objective lies among the whole-metre offsets round the point.
    static bool headsFor(const SquadController* squad, const battle::zt_FlagPointMode* point) {
        // The offsets run from -5 to 4 on each axis, which makes the box lopsided: for a point at
        // z = 40 the target may lie from 34.5 to 44.5 with the tolerance.
        const engine::Vec3 p = point->transform().position();
        const engine::Vec3 t = squad->targetPosition;
        return t.x >= p.x - 5 - kSnapTolerance && t.x <= p.x + 4 + kSnapTolerance && t.z >= p.z - 5 - kSnapTolerance &&
               t.z <= p.z + 4 + kSnapTolerance;
    }
};

TEST_F(SquadTest, InitSpawnsEveryMemberRoundTheSpawnPointAndTheLastOneLeads) {
    const engine::Vec3 at{10, 0, -20};
    SquadController*   squad = fieldSquad(usCommander, squadType("us_rifle_squad"), at);

    ASSERT_EQ(squad->Members.size(), 5u);
    // Collected in member order, because comparing JSON arrays compares order too: the event must
    // list the names as `Members` does.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& m : squad->Members) {
        EXPECT_TRUE(withinBox(m->transform().position(), at, infantry::kLeadRadius)) << m->object().name();
        EXPECT_EQ(healthOf(&m->object())->squad.get(), squad);
        names.push_back(m->object().name());
    }
    EXPECT_EQ(squad->Leader.get(), squad->Members.back().get());
    const auto spawned = eventsOf("squad_spawn");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]["members"], names);
    EXPECT_EQ(spawned[0]["side"], 0);
}

TEST_F(SquadTest, AMemberKilledThreeTimesIsReplacedThreeTimesFromTheFirstTemplateUnderHisName) {
    const engine::Vec3 base{40, 0, 40};
    // Replacements need a capture point held by their side to spawn at; without one the dead are
    // not replaced.
    addFlag("Base", base, 0);
    SquadController* squad = fieldSquad(usCommander, squadType("us_assault_squad"), {});
    // Not the first member: his weapon must differ from the first template's, or the switch from
    // SemiAuto to FullAuto below would prove nothing.
    SoldierBehavior* rifleman = squad->Members[1].get();
    ASSERT_EQ(weaponOf(rifleman), infantry::WeaponTypes::SemiAuto) << "the first template is the machine gunner";
    const std::string name = rifleman->object().name();

    for (int death = 1; death <= 3; ++death) {
        // Looked up by name each round, since the soldier killed in the round before has left the
        // squad and another carries his name.
        kill(memberNamed(squad, name));
        // Stops 0.1 s short of the delay and then steps 0.1 s past it, so a replacement that comes
        // too early fails as surely as one that comes too late.
        seconds(infantry::kReplacementDelay - 0.1f);
        EXPECT_EQ(memberNamed(squad, name), nullptr) << "death " << death;
        seconds(0.2f);
        SoldierBehavior* replacement = memberNamed(squad, name);
        ASSERT_NE(replacement, nullptr) << "death " << death;
        EXPECT_EQ(weaponOf(replacement), infantry::WeaponTypes::FullAuto);
        EXPECT_TRUE(withinBox(replacement->transform().position(), base, infantry::kLeadRadius));
        EXPECT_EQ(squad->Members.size(), 5u);
    }
    EXPECT_EQ(eventsOf("squad_replace").size(), 3u);
}

TEST_F(SquadTest, AReplacementKeepsTheNameItCarriesTakenInTheNamePool) {
    battle::zt_FlagPointMode* base  = addFlag("Base", {30, 0, 0}, 0);
    SquadController*          squad = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    const std::string         name  = squad->Members[0]->object().name();
    // Counts entries instead of looking for one, so a name entered twice shows up as well as a
    // name missing.
    auto              taken = [this, &name] { return std::count(holder()->usedname.begin(), holder()->usedname.end(), name); };

    kill(squad->Members[0].get());
    // The order matters: the replacement takes the name at 3 s, and the dead man's give-back at 5
    // s must not free it while the replacement still carries it.
    seconds(6.0f); // Past the replacement (3 s) and the dead soldier's give-back (5 s).
    ASSERT_NE(memberNamed(squad, name), nullptr);
    EXPECT_EQ(taken(), 1);
    // A single draw could miss a freed name by chance; many draws make it likely to turn up.
    for (int i = 0; i < 200; ++i) EXPECT_NE(holder()->GetUserName(), name);

    base->NowTeam = 1; // No spawn point: this time the name is not carried on.
    kill(memberNamed(squad, name));
    seconds(5.5f);
    EXPECT_EQ(taken(), 0) << "the name is free once its last carrier has given it back";
}

// Timeline: first death at 0 s, replacement at 3 s, second death at 6 s. The squad must outlive 10
// s, is still there at 15.8 s and gone at 16.2 s, so the ten seconds count from the second death.
TEST_F(SquadTest, AnEmptySquadIsRemovedTenSecondsAfterItsLastDeath) {
    battle::zt_FlagPointMode* base  = addFlag("Base", {30, 0, 0}, 0);
    SquadController*          squad = fieldSquad(usCommander, squadType("test_single_rifleman", {"infantry_us_rifleman"}), {});
    // Watches the squad without keeping it alive. Once it is removed the raw `squad` pointer
    // dangles, so the last checks use only this reference, the commander and the records.
    const engine::Ref<SquadController> watched = squad->ref<SquadController>();

    kill(squad->Members[0].get()); // Empty now; replaced 3 s later.
    seconds(3.5f);
    ASSERT_EQ(squad->Members.size(), 1u);
    base->NowTeam = 1; // The side loses its last point: no more replacements.
    seconds(2.5f);
    kill(squad->Members[0].get()); // Empty again, 6 s after the first death.
    seconds(5.0f);
    EXPECT_TRUE(watched) << "11 s after the first death, 5 s after the last";
    seconds(4.8f);
    EXPECT_TRUE(watched);
    seconds(0.4f);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(usCommander->squads.empty());
    EXPECT_EQ(eventsOf("squad_removed").size(), 1u);
    // Only the second death logs this; the first was replaced while the side still held its point.
    EXPECT_EQ(logCount("is not replaced"), 1);
}

TEST_F(SquadTest, WhenTheLeaderFallsTheLastLivingMemberLeads) {
    addFlag("Base", {30, 0, 0}, 0);
    SquadController* squad  = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    SoldierBehavior* leader = squad->Leader.get();
    ASSERT_EQ(leader, squad->Members.back().get());

    // No frame runs before the checks, so the handover has to happen within the fatal hit itself.
    kill(leader);
    ASSERT_EQ(squad->Members.size(), 4u);
    // The fallen leader has left `Members` by now, yet his death event must still name his squad.
    EXPECT_EQ(eventsOf("soldier_death").back()["squad"], squad->object().name());
    EXPECT_EQ(squad->Leader.get(), squad->Members.back().get());
    EXPECT_EQ(eventsOf("squad_leader").back()["name"], squad->Members.back()->object().name());
}

TEST_F(SquadTest, TheOnlyMembersReplacementLeadsAtOnceWhileTheOldLeadersBodyStillLies) {
    addFlag("Base", {30, 0, 0}, 0);
    SquadController* squad = fieldSquad(usCommander, squadType("test_single_rifleman", {"infantry_us_rifleman"}), {});
    // A reference, so the test can tell below that the body still exists beside the replacement.
    const engine::Ref<SoldierBehavior> first = squad->Members[0];

    kill(first.get());
    EXPECT_EQ(squad->livingLeader(), nullptr) << "a dead leader is no leader";
    // At 3.2 s the replacement has come and the body is still there, so a leader check that only
    // asked whether the old leader's object exists would keep the dead man.
    seconds(infantry::kReplacementDelay + 0.2f);
    ASSERT_EQ(squad->Members.size(), 1u);
    ASSERT_TRUE(first) << "the body lies 7 s";
    SoldierBehavior* second = squad->Members[0].get();
    EXPECT_EQ(squad->livingLeader(), second);
    EXPECT_EQ(eventsOf("squad_leader").back()["name"], second->object().name());

    // Long enough for one movement update, which must send its order through the new leader.
    seconds(squad->moveTime + 0.1f);
    ASSERT_FALSE(eventsOf("squad_order").empty());
    EXPECT_EQ(eventsOf("squad_order").back()["leader"], second->object().name());
}

TEST_F(SquadTest, ASquadWipedOutAtOnceIsLedAgainByOneOfItsReplacements) {
    addFlag("Base", {30, 0, 0}, 0);
    SquadController* squad = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    // A copy, because each death takes a member out of `squad->Members` and would upset a loop
    // over the list itself.
    const std::vector<engine::Ref<SoldierBehavior>> fallen = squad->Members;
    for (const auto& member : fallen) kill(member.get()); // one burst takes them all

    seconds(infantry::kReplacementDelay + 0.2f);
    ASSERT_EQ(squad->Members.size(), 5u);
    const SoldierBehavior* leader = squad->livingLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(memberNamed(squad, leader->object().name()));
    const std::string leaderName = leader->object().name();

    // Orders given before the wipe-out are counted first, so only one given afterwards can satisfy
    // the check.
    const size_t ordersBefore = eventsOf("squad_order").size();
    seconds(squad->moveTime + 0.1f);
    const auto orders = eventsOf("squad_order");
    ASSERT_GT(orders.size(), ordersBefore) << "the new leader is sent on";
    EXPECT_EQ(orders.back()["leader"], leaderName);
    EXPECT_EQ(orders.back()["leader_alive"], true);
}

TEST_F(SquadTest, TheFormationCheckAppointsALivingMemberWhenThereIsNoLeader) {
    SquadController* squad = fieldSquad(usCommander, squadType("test_pair", {"infantry_us_rifleman", "infantry_us_rifleman"}), {});
    squad->Leader               = nullptr;
    // The movement update is held off so that it can't be what appoints the leader.
    squad->currentMoveTime      = 1000; // Only the formation check runs.
    squad->currentFormationTime = 0;
    frame();
    EXPECT_EQ(squad->livingLeader(), squad->Members.back().get());
}

// Both distances are measured from the leader, and both must be large before the member is called
// in. The cases put the member's limit at 20 m or more and below 30 m, and the destination's at 10
// m or more and below 30 m.
struct FormationCase {
    const char* name;
    float       memberFromLeader;      ///< m
    float       destinationFromLeader; ///< m
    bool        reordered;
};

class SquadFormationTest : public SquadTest, public ::testing::WithParamInterface<FormationCase> {};

TEST_P(SquadFormationTest, OnlyAMemberWhoseDestinationIsAlsoFarBehindIsCalledIn) {
    const FormationCase c     = GetParam();
    SquadController*    squad = fieldSquad(usCommander, squadType("test_pair", {"infantry_us_rifleman", "infantry_us_rifleman"}), {});
    SoldierBehavior*    leader = squad->Leader.get();
    SoldierBehavior*    member = squad->Members[0].get();
    ASSERT_NE(leader, member);
    const engine::Vec3 lead{0, 0, 0};
    place(leader, lead);
    place(member, {c.memberFromLeader, 0, 0});
    // Placed along z while the member stands along x, so each distance from the leader is set on
    // its own.
    const engine::Vec3 destination{0, 0, c.destinationFromLeader};
    member->MoveTarget         = destination;
    squad->currentMoveTime     = 1000; // Only the formation check runs.
    squad->currentFormationTime = 0;
    frames(3);

    // Read again after the frames, since a new order is laid round where the leader stands and he
    // may have moved.
    const engine::Vec3 leaderNow = leader->transform().position();
    if (c.reordered) {
        EXPECT_TRUE(withinBox(member->MoveTarget, leaderNow, squad->leadRadius));
    } else {
        // Exact equality: the member's target must not have been touched at all.
        EXPECT_EQ(member->MoveTarget, destination);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SquadFormationTest,
                         ::testing::Values(FormationCase{"FarMemberNearDestination", 30, 10, false},
                                           FormationCase{"FarMemberFarDestination", 30, 30, true},
                                           FormationCase{"NearMemberFarDestination", 20, 30, false}),
                         CaseName());

TEST_F(SquadTest, TheObjectiveIsTheNearestPointNotHeldFirstInSceneOrderAmongEqualsElseTheCommandersPoint) {
    infantry::GameController* controller = addController();
    frame();
    // The commander's fallback point, used once his side holds every capture point.
    controller->gerSpawn = {20, 0, -30};
    addFlag("Own", {60, 0, 60}, 0);
    // Side -1 means neither side holds the point; such points and the enemy's are both objectives.
    battle::zt_FlagPointMode* far     = addFlag("Far", {-80, 0, 0}, -1);
    battle::zt_FlagPointMode* alsoFar = addFlag("AlsoFar", {0, 0, -80}, -1);
    battle::zt_FlagPointMode* near    = addFlag("Near", {0, 0, 40}, 1);
    SquadController*          squad   = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    holdLeaderAt(squad, {});

    refreshObjective(squad);
    EXPECT_TRUE(headsFor(squad, near)) << "the nearest, though last in scene order";
    EXPECT_EQ(eventsOf("squad_order").back()["reason"], "objective");

    near->NowTeam = 0;
    refreshObjective(squad);
    EXPECT_TRUE(headsFor(squad, far)) << "of two points 80 m away, the first in scene order";
    EXPECT_FALSE(headsFor(squad, alsoFar));

    far->NowTeam = alsoFar->NowTeam = 0;
    refreshObjective(squad);
    // The fallback target keeps to the point's z but may be spread up to 250 m along x, hence the
    // tight check on one axis and the wide one on the other.
    EXPECT_NEAR(squad->targetPosition.z, controller->gerSpawn.z, kSnapTolerance) << "with every point held";
    EXPECT_LE(std::abs(squad->targetPosition.x - controller->gerSpawn.x), 250 + kSnapTolerance);
}

TEST_F(SquadTest, TheSidesSquadsShareOutThePointsItDoesNotHold) {
    battle::zt_FlagPointMode* near = addFlag("Near", {0, 0, 40}, -1);
    battle::zt_FlagPointMode* far  = addFlag("Far", {0, 0, -80}, 1);
    std::vector<SquadController*> squads;
    for (int i = 0; i < 3; ++i) {
        squads.push_back(fieldSquad(usCommander, squadType("us_rifle_squad"), {}));
        // Every leader stands at the origin, so the near point is 40 m and the far one 80 m away
        // for each squad, and only the sharing can send one to the far point.
        holdLeaderAt(squads.back(), {});
    }
    // Refreshed one after another, so each squad chooses with the choices of those before it
    // already made.
    for (SquadController* squad : squads) refreshObjective(squad);

    // Three squads over two points: at most two to a point, the nearest filled first.
    EXPECT_TRUE(headsFor(squads[0], near));
    EXPECT_TRUE(headsFor(squads[1], near));
    EXPECT_TRUE(headsFor(squads[2], far)) << "the nearest point has its share";

    // With a single point left its share is three squads over one point, so the third squad fits
    // as well.
    far->NowTeam = 0;
    refreshObjective(squads[2]);
    EXPECT_TRUE(headsFor(squads[2], near)) << "once the far point is taken, all go for the one left";
}

struct ContactCase {
    const char* name;
    float       enemyDistance; ///< From the member who targets him (m), with 100 m weapons.
    const char* reason;        ///< Of the leader's next order.
};

class SquadContactTest : public SquadTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SquadContactTest, OnlyAnEnemyWithinAMembersReachDrawsTheSquadOffItsObjective) {
    const ContactCase c = GetParam();
    addFlag("Objective", {0, 0, -60}, -1);
    SquadController* squad = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    for (const auto& m : squad->Members) {
        // Their own sight is switched off so that it can't overwrite the enemy list handed to the
        // spotter below.
        m->object().getComponentInChildren<infantry::LineOfSight>()->setEnabled(false);
        m->object().getComponent<infantry::ClassSetup>()->MaxRange = 100;
    }
    // The first member, while the last one leads: a contact of any member must count, not just the
    // leader's.
    SoldierBehavior* spotter = squad->Members.front().get();
    engine::Object*  enemy   = world.createObject("Enemy");
    enemy->transform().setPosition(spotter->transform().position() + engine::Vec3(0, 0, c.enemyDistance));
    spotter->UpdateListOfEnemies({enemy->ref()});

    squad->currentMoveTime = 0;
    frame();
    EXPECT_EQ(eventsOf("squad_order").back()["reason"], c.reason);
    // The `std::string` makes this compare the text; two `const char*` would compare addresses.
    EXPECT_EQ(usCommander->knownEnemies.size(), c.reason == std::string("enemy") ? 1u : 0u) << "reported to the commander";
}

INSTANTIATE_TEST_SUITE_P(Distances, SquadContactTest,
                         ::testing::Values(ContactCase{"WithinReach", 90, "enemy"}, ContactCase{"BeyondReach", 110, "objective"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SquadTest, AnObjectiveOffTheNavmeshIsSearchedForOneAtATimeAndGivenUp) {
    // The ground is 200 m wide and centred on the origin, so it ends at z = 100.
    addFlag("FarAway", {0, 0, 400}, -1); // 300 m beyond the ground's edge.
    SquadController* squad = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    const engine::Vec3 before = squad->targetPosition;

    for (int update = 0; update < 5; ++update) {
        squad->currentMoveTime = 0;
        frame();
    }
    // The wait grows with the largest search radius, with ten frames to spare, so the last search
    // has run out before the log is read.
    frames(int(infantry::kObjectiveSnapMaxRadius) + 10);
    EXPECT_EQ(logCount("of its objective"), 1) << "each movement update replaces the search still running";
    // A search given up leaves the old target standing instead of sending the squad to a point it
    // can't reach.
    EXPECT_EQ(squad->targetPosition, before);
}

TEST_F(SquadTest, ASoldierWithNoNavmeshNearIsNotSpawned) {
    SquadController* squad = fieldSquad(usCommander, squadType("us_rifle_squad"), {});
    const size_t     members = squad->Members.size();

    // Far outside the 200 m ground, so there is no navmesh to put him on. The call must return
    // null and leave no empty entry in `Members`.
    engine::Object* soldier = squad->ISNewAI(squad->Tmpmembers.front(), {5000, 0, 5000}, engine::kIdentityRotation, "");
    EXPECT_EQ(soldier, nullptr);
    EXPECT_EQ(squad->Members.size(), members);
    EXPECT_EQ(logCount("is not spawned"), 1);
}

} // namespace
} // namespace infantry_test
