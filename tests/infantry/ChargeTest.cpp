// The anti-tank charge the shipped anti-tank soldiers carry: a tank touching it takes 1000 on
// the part it touched, and every soldier within 6 m dies shredded, credited to nobody's score;
// a charge bursts once, whatever it touched.

#include "SoldierFixture.h"
#include "BlastStandIns.h"

#include "world/MTJ.h"

#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace infantry_test {
namespace {

struct ChargeCase {
    const char* name;
    int         layer;
    bool        withPart;
};

class Charge : public SoldierFixture, public ::testing::WithParamInterface<ChargeCase> {
protected:
    /// Bursts set off on `collider`: their effects ride on it.
    static int burstsOn(const engine::Object& collider) {
        int n = 0;
        for (const engine::Transform* t : collider.transform().children()) n += t->object().name() == "ChargeExplosion";
        return n;
    }
    /// Drives the tank's body through the charge at the origin and out again.
    void driveThrough(engine::Object& tank) {
        engine::Object& root = tank.transform().root().object();
        root.transform().setPosition({0, 0, -6});
        frames(3);
        root.transform().setPosition({0, 0, 0});
        frames(3);
        root.transform().setPosition({0, 0, -6});
        frames(3);
    }
};

TEST_P(Charge, ATankTouchingItShredsEverySoldierWithinSixMetresOnceAndScoresNoKill) {
    const ChargeCase c       = GetParam();
    engine::Object*  carrier = spawnSoldier("infantry_us_antitank", {0, 0, 0}, "Carrier");
    engine::Object*  near    = spawnSoldier("infantry_us_rifleman", {4, 0, 0}, "Near");
    engine::Object*  far     = spawnSoldier("infantry_us_rifleman", {-8, 0, 0}, "Far");
    auto*            charge  = carrier->getComponentInChildren<world::MTJ>();
    ASSERT_NE(charge, nullptr) << "the anti-tank soldier carries a charge";
    engine::Object* tank = makeTank(world, "EnemyTank", {0, 0, -6}, c.layer, c.withPart);
    frames(2);

    driveThrough(*tank);
    EXPECT_EQ(burstsOn(*tank), 1) << "one burst, on the touching collider";
    for (engine::Object* s : {carrier, near}) {
        EXPECT_FALSE(healthOf(s)->Alive) << s->name();
    }
    EXPECT_TRUE(healthOf(far)->Alive);
    EXPECT_FLOAT_EQ(healthOf(far)->health, 100.0f);
    ASSERT_EQ(holder()->msgs.size(), 2u);
    for (const auto& line : holder()->msgs) EXPECT_EQ(line.sname, world::MTJ::kCause);
    EXPECT_EQ(settings()->GetTeamScore(0, false) + settings()->GetTeamScore(1, false), 0) << "nobody scores";
    if (auto* part = tank->getComponent<TankPartStandIn>()) {
        ASSERT_EQ(part->hits.size(), 1u);
        EXPECT_FLOAT_EQ(part->hits[0].damage, 1000.0f);
        EXPECT_EQ(part->hits[0].user, "Carrier");
        EXPECT_EQ(part->hits[0].side, 0);
    }

    // The charge is spent: a soldier who stands by it now lives through the next touch.
    engine::Object* latecomer = spawnSoldier("infantry_us_rifleman", {3, 0, 0}, "Latecomer");
    driveThrough(*tank);
    EXPECT_TRUE(healthOf(latecomer)->Alive);
    EXPECT_EQ(burstsOn(*tank), 1);
    EXPECT_EQ(holder()->msgs.size(), 2u);
    if (auto* part = tank->getComponent<TankPartStandIn>()) EXPECT_EQ(part->hits.size(), 1u);
    const bool removed = !carrier->getComponentInChildren<world::MTJ>();
    EXPECT_EQ(removed, c.withPart) << "removed once a tank part takes its hit";
}

INSTANTIATE_TEST_SUITE_P(Cases, Charge,
                         ::testing::Values(ChargeCase{"HullPart", engine::layer::kTankHull, true},
                                           ChargeCase{"ExtraColliderPart", engine::layer::kTankExtra, true},
                                           ChargeCase{"ExtraColliderWithoutPart", engine::layer::kTankExtra, false}),
                         CaseName());

TEST_F(Charge, OtherLayersDoNotSetItOff) {
    engine::Object* carrier = spawnSoldier("infantry_us_antitank", {0, 0, 0}, "Carrier");
    engine::Object* car     = makeTank(world, "Car", {0, 0, -6}, engine::layer::kDefault);
    frames(2);
    driveThrough(*car);
    EXPECT_TRUE(healthOf(carrier)->Alive);
    EXPECT_FALSE(carrier->getComponentInChildren<world::MTJ>()->spent());
}

} // namespace
} // namespace infantry_test
