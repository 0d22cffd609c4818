// Agents in a world: they walk their objects round walls and obstacles, stop where told, and
// many of them get paths at once.

#include "NavTestGeometry.h"
#include "tests/support/CaseName.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine::nav;
using navtest::kFrame;
using navtest::flatDistance;
using engine::Object;
using engine::Vec3;

namespace {

// Height is left out, so rising or sinking on the mesh does not count as walking.
float flatSpeed(const Vec3& v) { return std::hypot(v.x, v.z); }

// `half` is half the side: the default of 20 gives a 40 x 40 m floor centred on the origin.
NavBuildInput openFloor(float half = 20) {
    NavBuildInput in;
    navtest::addFloor(in, -half, -half, half, half);
    return in;
}

/// A 120 m floor with a 12 x 12 grid of 2 m pillars 9 m apart.
NavBuildInput pillarField() {
    NavBuildInput level = openFloor(60);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            // Centres run from -50 to 49 on both axes, which leaves lanes 7 m wide between pillar
            // faces and an open strip along each edge of the floor.
            const float x = -50.0f + float(i) * 9, z = -50.0f + float(j) * 9;
            navtest::addBox(level, {x - 1, 0, z - 1}, {x + 1, 3, z + 1});
        }
    return level;
}

class NavAgents : public ::testing::Test {
protected:
    NavigationSystem& nav() { return world.system<NavigationSystem>(); }

    NavMeshAgent* spawnAgent(const Vec3& at, const std::string& name = "Soldier") {
        Object* o = world.createObject(name);
        // The object is placed before the component is added, so the agent finds it already at its
        // start.
        o->transform().setPosition(at);
        return o->addComponent<NavMeshAgent>();
    }

    /// Steps frames until `done` holds, calling `watch` after each; the seconds taken, or -1 past `limit`.
    float runUntil(const std::function<bool()>& done, float limit, const std::function<void()>& watch = {}) {
        // `done` is asked only after a step, so at least one frame runs even if it already holds,
        // and success is always above 0. Callers therefore test for a timeout with ASSERT_GT(...,
        // 0).
        for (float t = 0; t < limit; t += kFrame) {
            world.step(kFrame);
            if (watch) watch();
            if (done()) return t + kFrame;
        }
        return -1;
    }

    float runFor(float seconds, const std::function<void()>& watch = {}) {
        // The condition never holds, so runUntil always ends in -1. The comma operator drops that
        // and gives back the time asked for.
        return runUntil([] { return false; }, seconds, watch), seconds;
    }

    // Both halves are needed: just after setDestination an agent may have no path yet, only a
    // pending one. An agent whose path was dropped also counts as arrived, so tests check the
    // position as well.
    static bool arrived(const NavMeshAgent& a) { return !a.hasPath() && !a.pathPending(); }

    engine::World world;
};
} // namespace

TEST_F(NavAgents, WalkRoundAWallToTheGoalFacingWhereTheyGo) {
    nav().bake(navtest::floorWithWall(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -8});
    const Vec3    goal(0, 0, 8);
    ASSERT_TRUE(agent->setDestination(goal));

    // `worstFacing` is the lowest cosine between facing and walking direction, so it starts at 1,
    // a perfect match.
    float widest = 0, worstFacing = 1;
    const float took = runUntil([&] { return arrived(*agent); }, 15, [&] {
        const Vec3 at = agent->transform().position();
        // The wall fills |x| < 10, |z| < 0.5. A failed ASSERT in this lambda leaves only the
        // lambda, so the walk itself goes on.
        ASSERT_FALSE(std::abs(at.x) < 10 && std::abs(at.z) < 0.5f) << "walked through the wall at " << at.x << ", " << at.z;
        widest = std::max(widest, std::abs(at.x));
        const Vec3 v = agent->velocity();
        // The first second is skipped to give the agent time to turn, and slow frames because the
        // direction of a tiny velocity means little.
        if (world.time().time > 1 && flatSpeed(v) > 1)
            worstFacing = std::min(worstFacing, glm::dot(agent->transform().forward(), glm::normalize(Vec3(v.x, 0, v.z))));
    });
    ASSERT_GT(took, 0) << "never arrived";
    EXPECT_GT(widest, 10.0f);
    // A cosine of 0.7 is about 45 degrees off the walking direction.
    EXPECT_GT(worstFacing, 0.7f);
    EXPECT_LT(flatDistance(agent->transform().position(), goal), 0.2f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavAgents, RerouteRoundACarvedObstacleAndGoStraightOnceItIsGone) {
    nav().bake(navtest::twoDoors(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -8});
    agent->setDestination({0, 0, 8});
    // The agent sets off first, so the crate has to change a route already under way.
    runFor(0.5f);

    Object* crate = world.createObject("Crate");
    crate->transform().setPosition({0, 1, 0});
    // Centred on x = 0, the crate spans -1.2 to 1.2 and stands in the middle door.
    crate->addComponent<NavMeshObstacle>()->size = {2.4f, 3, 2.4f};

    // Where the agent crosses the wall line tells which door it took.
    float crossedAt = 0;
    // `side` is the sign of z beyond the wall: 1 on the way out, -1 on the way back. It is
    // captured by value because the returned lambda outlives this call, while `at` refers to the
    // caller's variable. A value of 0 means not crossed yet, so only the first crossing is kept.
    auto  watchCrossing = [&](float& at, float side) {
        return [&, side] {
            const Vec3 p = agent->transform().position();
            if (at == 0 && p.z * side > 0) at = p.x;
        };
    };
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 30, watchCrossing(crossedAt, 1)), 0) << "never arrived";
    EXPECT_GT(crossedAt, navtest::kSideDoorMinX - 0.5f);
    EXPECT_LT(flatDistance(agent->transform().position(), {0, 0, 8}), 0.2f);

    world.destroy(*crate);
    // Removing the crate takes effect over some frames. Without this wait the way back could be
    // planned while the middle door is still blocked.
    ASSERT_GT(runUntil([&] { return nav().obstaclesUpToDate(); }, 2), 0);
    float crossedBack = 0;
    agent->setDestination({0, 0, -8});
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 30, watchCrossing(crossedBack, -1)), 0) << "never came back";
    EXPECT_LT(std::abs(crossedBack), navtest::kDoorHalfWidth);
}

// The parameter is the stopping distance in metres.
class NavAgentStopping : public NavAgents, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentStopping, ComesToRestAtItsStoppingDistance) {
    nav().bake(openFloor(), {});
    NavMeshAgent* agent    = spawnAgent({0, 0, -10});
    agent->stoppingDistance = GetParam();
    agent->setDestination({0, 0, 10});
    // Having no path does not prove that the agent stands still, so its speed is tested too before
    // the resting place is measured.
    ASSERT_GT(runUntil([&] { return arrived(*agent) && flatSpeed(agent->velocity()) < 0.05f; }, 15), 0);
    // The agent comes from z = -10, so a distance of 5 should leave it near z = 5.
    EXPECT_NEAR(flatDistance(agent->transform().position(), {0, 0, 10}), GetParam(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavAgentStopping, ::testing::Values(0.0f, 2.0f, 5.0f));

TEST_F(NavAgents, StoppedAgentHoldsItsPathAndResumes) {
    nav().bake(openFloor(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -10});
    agent->setDestination({0, 0, 10});
    runFor(1);
    agent->stop();
    // This gives the agent time to brake, so that `heldAt` is a resting place and not a point on
    // the way.
    runFor(1.5f);
    const Vec3 heldAt = agent->transform().position();
    EXPECT_LT(flatSpeed(agent->velocity()), 0.05f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 5.0f);
    // A further second shows that the stopped agent does not drift, not even by a centimetre.
    runFor(1);
    EXPECT_LT(flatDistance(agent->transform().position(), heldAt), 0.01f);
    // No new destination is set: the agent must go on with the one it kept.
    agent->resume();
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 15), 0);
    EXPECT_LT(flatDistance(agent->transform().position(), {0, 0, 10}), 0.2f);
}

TEST_F(NavAgents, FollowTheirObjectWhenGameCodeMovesItAndDropThePathOnWarp) {
    nav().bake(openFloor(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -10});
    agent->setDestination({0, 0, 10});
    runFor(1);
    // The object is moved directly, behind the agent's back. The agent must take over the new
    // place within a frame instead of pulling the object back, and still head for its goal.
    agent->transform().setPosition({12, 0, 0});
    world.step(kFrame);
    // The tolerance leaves room for the walking done in that one frame.
    EXPECT_LT(flatDistance(agent->transform().position(), {12, 0, 0}), 0.3f);
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 15), 0);
    EXPECT_LT(flatDistance(agent->transform().position(), {0, 0, 10}), 0.2f);

    agent->setDestination({0, 0, -10});
    world.step(kFrame);
    // Unlike the plain move above, a warp ends the journey at once, with no frame in between.
    ASSERT_TRUE(agent->warp({-12, 0, 3}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(flatDistance(agent->transform().position(), {-12, 0, 3}), 0.01f);
    // With the path gone, the agent must not set off again for its old destination.
    runFor(1);
    EXPECT_LT(flatDistance(agent->transform().position(), {-12, 0, 3}), 0.01f);
}

TEST_F(NavAgents, TwoHundredAllSetOffAtOnceAndGetTheirLongPathsWithinTheSearchBudget) {
    // Every path crosses the pillar field's hundreds of polygons: far past the short search the
    // crowd gives each agent by itself, and its queue finishes only a few paths a second.
    nav().bake(pillarField(), {});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        // Twenty columns 5.5 m apart and ten rows 1.2 m apart start along one edge. Each goal is
        // the start mirrored through the origin, so every agent has to cross the whole field.
        const float x = -55.0f + float(i % 20) * 5.5f, z = -56.0f + float(i / 20) * 1.2f;
        agents.push_back(spawnAgent({x, 0, z}));
        agents.back()->setDestination({-x, 0, -z});
    }
    const auto count = [&](auto&& which) { return std::count_if(agents.begin(), agents.end(), which); };
    const auto moving = [](NavMeshAgent* a) { return flatSpeed(a->velocity()) > 1.0f; };
    int        frames = 0;
    for (; frames < 6; ++frames) world.step(kFrame);
    // While their turn to be planned comes, agents walk the start the crowd found by itself.
    EXPECT_GT(count(moving), 150);

    // The count goes on from the six frames above, because the planner was already at work in
    // them. The limit of 300 keeps a stalled planner from hanging the test.
    for (; frames < 300 && count([](NavMeshAgent* a) { return a->hasPath(); }) < 200; ++frames) world.step(kFrame);
    // The planner spends its whole budget each frame and never more: no frame pays for many searches.
    const NavSearchStats stats = nav().crowd()->searchStats();
    // This is the fewest frames the work could take with the full budget spent in each. If the
    // budget were 100 and the searches took 2500 iterations, it would be 25, and the run would
    // have to take 25 to 27 frames.
    const float          least = float(stats.iterations) / float(kDefaultPathIterations);
    // One search an agent: none was started twice.
    EXPECT_EQ(stats.searches, 200u);
    EXPECT_GE(float(frames), least);
    EXPECT_LE(float(frames), least + 2);
    runFor(1);
    EXPECT_GT(count(moving), 180);
}

TEST_F(NavAgents, AFarGoalTakesItsShareOfTheSearchAndHoldsUpNoOne) {
    nav().bake(pillarField(), {});
    // A small budget makes the long search last over many updates while the short ones wait beside
    // it.
    constexpr int kBudget = 40;
    nav().crowd()->setPathIterationsPerUpdate(kBudget);
    NavMeshAgent* far = spawnAgent({-55, 0, -56});
    const Vec3    farGoal(55, 0, 56);
    far->setDestination(farGoal);
    std::vector<NavMeshAgent*> near;
    for (int i = 0; i < 10; ++i) {
        near.push_back(spawnAgent({-40.0f + float(i) * 9.0f, 0, 40}));
        // Each of these goals is only 4 m away, so its search is short.
        near.back()->setDestination({-40.0f + float(i) * 9.0f, 0, 44});
    }
    // A few frames more than one search's full share, so the far search has been cut off by the
    // time the paths are checked.
    for (int frame = 0; frame < kSearchShareUpdates + 3; ++frame) world.step(kFrame);
    EXPECT_TRUE(far->hasPath()) << "gets the path to the polygon nearest its goal the search reached";
    for (NavMeshAgent* a : near) EXPECT_TRUE(a->hasPath());
    const NavSearchStats stats = nav().crowd()->searchStats();
    EXPECT_GE(stats.stopped, 1u);
    // The longest search took the whole budget in each update of its share and was stopped exactly
    // there.
    EXPECT_EQ(stats.longest, kBudget * kSearchShareUpdates);

    // The far agent keeps its real goal and plans on from where its path part of the way ends.
    ASSERT_GT(runUntil([&] { return arrived(*far); }, 90), 0);
    EXPECT_LT(flatDistance(far->transform().position(), farGoal), 0.2f);
}

TEST_F(NavAgents, AGoalOnARoofBecomesTheGroundBesideItWithoutSearchingTheWholeField) {
    // The roof is walkable but reached from nowhere: a search for it would expand every polygon
    // of the field before giving up.
    NavBuildInput level = pillarField();
    // The box stands between the floor's edge at x = -60 and the first pillars, whose faces begin
    // at x = -51. Its roof is at a height of 3 m.
    navtest::addBox(level, {-59, 0, -39}, {-52, 3, -35});
    nav().bake(level, {});
    NavMeshAgent* agent = spawnAgent({-55, 0, 0});
    // The point lies 1 m inside the face at z = -35, the side the agent comes from, so the ground
    // just outside that face is the nearest place to stand.
    const Vec3    roof(-55, 3, -36);
    agent->setDestination(roof);
    // One frame has to be enough for the path, which a search through the whole field would make
    // unlikely.
    world.step(kFrame);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->isPathPartial());
    EXPECT_LT(glm::distance(agent->destination(), roof), 0.5f) << "the destination stays the one asked for";
    EXPECT_LT(nav().crowd()->searchStats().iterations, 60u) << "the field has " << nav().navMesh()->polygonCount()
                                                            << " polygons";
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 20), 0);
    const Vec3 at = agent->transform().position();
    EXPECT_NEAR(at.y, 0.0f, 0.15f);
    EXPECT_LT(flatDistance(at, {-55, 0, -34.5f}), 1.5f) << "stands by the wall nearest the point on the roof";
}

struct GoalShift {
    const char* name;
    Vec3        newGoal;
    bool        shifted; ///< Walked over from the old end, with no new search.
};

class NavAgentGoalShift : public NavAgents, public ::testing::WithParamInterface<GoalShift> {};

TEST_P(NavAgentGoalShift, MovesThePathEndOnlyWhenTheNewGoalIsAShortWalkAway) {
    nav().bake(navtest::floorWithWall(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -12});
    // The path must exist before the goal changes, since it is the end of that path that may be
    // moved.
    agent->setDestination({0, 0, 1.5f}); // just behind the wall, round its end
    runFor(0.5f);
    ASSERT_TRUE(agent->hasPath());
    // The count is taken before the change, so the checks below see only what the new goal causes.
    const uint64_t searches = nav().crowd()->searchStats().searches;
    agent->setDestination(GetParam().newGoal);
    world.step(kFrame);
    const NavSearchStats stats = nav().crowd()->searchStats();
    // A new goal is met in one of two ways: the path end is moved and no search is added, or
    // exactly one new search runs.
    EXPECT_EQ(stats.shifted, GetParam().shifted ? 1u : 0u);
    EXPECT_EQ(stats.searches, GetParam().shifted ? searches : searches + 1);
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 20), 0);
    EXPECT_LT(flatDistance(agent->transform().position(), GetParam().newGoal), 0.2f);
}

// From the old goal at (0, 1.5), the first new one is about 3.04 m away on the same side of the
// wall. The second is only 3 m off in a straight line, but the walk there leads round the wall's
// end, more than 20 m. The third is on the right side but about 6.9 m away.
INSTANTIATE_TEST_SUITE_P(Goals, NavAgentGoalShift,
                         ::testing::Values(GoalShift{"AlongTheWall", {3, 0, 2}, true},
                                           GoalShift{"AcrossTheWall", {0, 0, -1.5f}, false},
                                           GoalShift{"TooFar", {6, 0, 5}, false}),
                         testing_support::CaseName());

TEST_F(NavAgents, FollowARouteFarLongerThanTheCrowdHoldsToItsEnd) {
    nav().bake(pillarField(), {});
    NavMeshAgent* agent = spawnAgent({-55, 0, -56});
    const Vec3    goal(55, 0, 56);
    agent->setDestination(goal);
    world.step(kFrame);
    // This path is planned directly from the same start and serves as the measure for what the
    // agent reports. One metre of tolerance covers the frame already walked.
    const NavPath planned = nav().calculatePath({-55, 0, -56}, goal);
    ASSERT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), planned.length(), 1.0f);
    // Wrapping the agent's corners in a NavPath lets length() measure them the same way.
    const NavPath corners{PathStatus::Complete, agent->pathCorners()};
    EXPECT_NEAR(corners.length(), planned.length(), 1.0f);
    bool kept = true;
    // A frame with no path while a new one is pending makes `kept` false for good, so a gap
    // anywhere on the route is noticed.
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 90, [&] { kept = kept && (agent->hasPath() || arrived(*agent)); }), 0);
    EXPECT_TRUE(kept);
    EXPECT_LT(flatDistance(agent->transform().position(), goal), 0.2f);
}

TEST(NavAgentRuns, SameRunTwiceEndsWithTheSamePositionsToTheBit) {
    // Battles replay from a seed, so crowds must not depend on anything but their inputs.
    const auto run = [] {
        // Each run builds its own world and bakes anew, so nothing carries over from the first to
        // the second.
        engine::World     world;
        NavigationSystem& nav = world.system<NavigationSystem>();
        nav.bake(pillarField(), {});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 40; ++i) {
            Object* o = world.createObject("Soldier");
            o->transform().setPosition({-40.0f + float(i % 8) * 3, 0, -50.0f + float(i / 8) * 3});
            agents.push_back(o->addComponent<NavMeshAgent>());
            // The goal depends only on the column, so the five agents of a column share one and
            // have to push for room there.
            agents.back()->setDestination({30.0f - float(i % 8) * 3, 0, 40});
        }
        Object* crate = world.createObject("Crate");
        crate->transform().setPosition({-5, 1, -5});
        // An obstacle is part of the run so that carving and the replanning it causes are held to
        // the same result.
        crate->addComponent<NavMeshObstacle>()->size = {4, 3, 4};
        for (int f = 0; f < 150; ++f) world.step(kFrame);
        std::vector<Vec3> at;
        for (NavMeshAgent* a : agents) at.push_back(a->transform().position());
        return at;
    };
    // Positions are compared exactly, with no tolerance.
    EXPECT_EQ(run(), run());
}

TEST_F(NavAgents, HeadForTheNearestReachablePointOfACutOffGoal) {
    nav().bake(navtest::twoDoors(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -8});
    agent->setDestination({31, 0, 0}); // on the floor no path reaches
    world.step(kFrame);
    EXPECT_TRUE(agent->hasPath());
    // The agent has a path, but one that is marked as ending short of the goal.
    EXPECT_TRUE(agent->isPathPartial());
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 20), 0);
    EXPECT_LT(flatDistance(agent->transform().position(), {31, 0, 0}), 20.0f) << "started 32 m away";
}

TEST_F(NavAgents, BeyondTheCrowdSizeWaitForRoom) {
    nav().setMaxAgents(2);
    nav().bake(openFloor(), {});
    // Places go in the order of spawning here, so the third agent is the one left out.
    NavMeshAgent* agents[] = {spawnAgent({0, 0, 0}), spawnAgent({3, 0, 0}), spawnAgent({6, 0, 0})};
    world.step(kFrame);
    EXPECT_TRUE(agents[0]->isOnNavMesh() && agents[1]->isOnNavMesh());
    EXPECT_FALSE(agents[2]->isOnNavMesh());
    world.destroy(agents[0]->object());
    // Two frames are allowed for the freed place to pass to the waiting agent.
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_TRUE(agents[2]->isOnNavMesh());
}

TEST_F(NavAgents, WaitOffTheMeshUntilThereIsOne) {
    NavMeshAgent* agent = spawnAgent({0, 0, -10});
    agent->setDestination({0, 0, 10});
    runFor(0.5f);
    EXPECT_FALSE(agent->isOnNavMesh());
    // With no mesh yet, the destination is kept as a pending request. It is not set again after
    // the bake, so the agent has to remember it.
    EXPECT_TRUE(agent->pathPending());
    nav().bake(openFloor(), {});
    ASSERT_GT(runUntil([&] { return arrived(*agent); }, 15), 0);
    EXPECT_LT(flatDistance(agent->transform().position(), {0, 0, 10}), 0.2f);
}

TEST_F(NavAgents, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands) {
    nav().bake(openFloor(), {});
    NavMeshAgent* agent = spawnAgent({0, 0, -10});
    world.step(kFrame);
    ASSERT_EQ(nav().crowd()->agentCount(), 1);
    agent->setEnabled(false);
    // No frame is stepped in between: disabling takes the agent out of the crowd at once, while
    // rejoining is checked after a step.
    EXPECT_EQ(nav().crowd()->agentCount(), 0);
    agent->transform().setPosition({5, 0, 5});
    agent->setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(nav().crowd()->agentCount(), 1);
    // The agent rejoins at the place its object was moved to while it was disabled, not where it
    // left the crowd.
    EXPECT_LT(flatDistance(agent->transform().position(), {5, 0, 5}), 0.01f);
}
