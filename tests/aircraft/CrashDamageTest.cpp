// Crash damage: a real aircraft body striking a real ground collider, its speed set before the
// impact. Above 50 whole km/h it takes 800 damage with no one credited.

#include "AircraftFixture.h"

namespace aircraft_test {
namespace {

constexpr float kKmhPerMs = 3.6f;

class CrashDamage : public AircraftFixture {
protected:
    CrashDamage() {
        engine::Object* ground = world.createObject("Ground");
        ground->transform().setPosition({0.0f, -0.5f, 0.0f});
        ground->addComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
    }
};

TEST_F(CrashDamage, AnImpactAboveFiftyWholeKmhDestroysUpTo800HitPoints) {
    struct Case {
        float kmh;
        int   hp;
        int   hpAfter;
    };
    const Case cases[] = {
        {30.0f, 800, 800},
        {50.9f, 800, 800}, // truncated to 50: not above it
        {51.2f, 800, 0},
        {51.2f, 100, 0},
        {51.2f, 801, 1},
        {120.0f, 800, 0},
    };
    float x = -150.0f;
    for (const Case& c : cases) {
        Plane p = plane("Yak", 1, {x += 40.0f, 1.5f, 0.0f}, c.hp, true);
        frame();
        p.root->getComponent<engine::Rigidbody>()->setVelocity({0.0f, -c.kmh / kKmhPerMs, 0.0f});
        seconds(0.5f);
        EXPECT_EQ(p.dm->HP, c.hpAfter) << c.kmh << " km/h, " << c.hp << " HP";
        EXPECT_EQ(p.root->name().find("Die") != std::string::npos, c.hpAfter == 0) << c.kmh << " km/h, " << c.hp << " HP";
    }
    EXPECT_TRUE(holder->msgs.empty()) << "a crash credits no one";
    EXPECT_TRUE(store->AllScore.empty());
    const auto deaths = eventsOf("aircraft_death");
    ASSERT_EQ(deaths.size(), 3u);
    for (const auto& d : deaths) EXPECT_EQ(d["cause"], "");
}

} // namespace
} // namespace aircraft_test
