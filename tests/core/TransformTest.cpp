/*
 * Checks how an object's place in the hierarchy affects its pose, its lookup by path and its
 * active state. Each test builds a few objects in the fixture's world, moves or reparents them and
 * compares world values with local ones. Positions and directions are compared with a tolerance,
 * as rotation brings rounding.
 */
#include "ExpectVec.h"

#include "support/WorldFixture.h"

#include "engine/core/Math.h"

using engine::Vec3;
namespace m = engine::math;
using core_test::expectNear;

namespace {

class Transforms : public testing_support::WorldFixture {};

TEST_F(Transforms, ChildWorldPoseFollowsItsParent) {
    auto* parent = world.createObject("Parent");
    auto* child  = world.createObject("Child", &parent->transform());
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setRotation(m::euler(0, 90, 0));
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    expectNear(child->transform().position(), {12, 0, 0}); // forward of a 90° yaw is +X, scaled by 2
    expectNear(child->transform().forward(), {1, 0, 0});
    // The same conversion backwards: the offset from the parent is (0, 0, 4), the yaw turns local
    // -X to world +Z, and the scale of 2 halves 4 to give -2.
    child->transform().setPosition({10, 0, 4});
    expectNear(child->transform().localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, ReparentKeepsOrResetsTheWorldPose) {
    auto* a = world.createObject("A");
    auto* b = world.createObject("B");
    auto* c = world.createObject("C");
    a->transform().setPosition({5, 0, 0});
    c->transform().setPosition({1, 1, 1});
    // With true the world position is kept and the local one is worked out anew: 1 - 5 = -4 on X.
    c->transform().setParent(&a->transform(), true);
    expectNear(c->transform().position(), {1, 1, 1});
    expectNear(c->transform().localPosition(), {-4, 1, 1});
    // With false the local position is kept, and as B sits at the origin it becomes the world
    // position.
    c->transform().setParent(&b->transform(), false);
    expectNear(c->transform().position(), {-4, 1, 1});
    EXPECT_EQ(&c->transform().root(), &b->transform());
}

TEST_F(Transforms, PathLookupFindsInactiveChildrenAndSiblingOrderIsKept) {
    auto* tank   = world.createObject("Tank");
    auto* body   = world.createObject("MainBody", &tank->transform());
    auto* turret = world.createObject("Turret_Objects", &body->transform());
    auto* base   = world.createObject("Turret_Base", &turret->transform());
    // Turned off in the middle of the path, so the lookup has to pass through an inactive object
    // to reach the base.
    turret->setActive(false);
    EXPECT_EQ(tank->findChild("MainBody/Turret_Objects/Turret_Base"), base);
    EXPECT_EQ(tank->findChild("MainBody/Nothing"), nullptr);
    auto* second = world.createObject("Second", &tank->transform());
    EXPECT_EQ(second->transform().siblingIndex(), 1);
    second->transform().setAsFirstSibling();
    EXPECT_EQ(tank->transform().child(0), &second->transform());
    EXPECT_FALSE(base->activeInHierarchy());
    // An inactive ancestor stops the base from being active in the hierarchy but leaves its own
    // flag alone.
    EXPECT_TRUE(base->activeSelf());
}

TEST_F(Transforms, ParentCannotBecomeItsOwnDescendant) {
    auto* a = world.createObject("A");
    auto* b = world.createObject("B", &a->transform());
    // The request is ignored and both links stay as they were; accepting it would close a loop
    // with no root.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

} // namespace
