// What the player's launchers and hand grenades put into the world, with the shipped rocket and
// grenade templates: where a rocket bursts and what its explosion is handed, the 40 mm round that
// stays a dud near its shooter, the grenade's fuse, and the player's own grenade killing him.

#include "CharacterFixture.h"
#include "PlayerFixture.h"

#include "soldier/projectiles/GrenadeScript.h"
#include "soldier/projectiles/ProjectileScript.h"
#include "world/ExplodeDamage.h"

#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

#include <memory>
#include <string>
#include <vector>

namespace soldier_test {
namespace {

// Supplies the ground, a shooter to credit and helpers that count what is left in the world. Tests
// find explosions and rounds by object name, so the names in the shipped templates matter here.
class Launchers : public PlayerFixture {
protected:
    engine::Object* ground  = world.createObject("Ground");
    engine::Object* shooter = world.createObject("Shooter");

    Launchers() {
        ground->transform().setPosition({0, -0.5f, 0});
        // One metre thick and centred at y = -0.5, which puts the top surface at y = 0, the height
        // the strike tests expect.
        ground->addComponent<engine::BoxCollider>()->size = {200, 1, 200};
        // Explosions are expected to carry this value as their Relationship, marking them as the
        // player's side.
        holder->PlayerRelationship = 1;
    }

    /// The shipped rocket at `at` flying with `velocity`, fired by `by` as `launcher`.
    soldier::ProjectileScript* launch(engine::Vec3 at, engine::Vec3 velocity, engine::Object* by, const std::string& launcher) {
        // Turned to face along its velocity, so `velocity` must not be zero. The fields below are
        // set before the world steps again, so they are in place when the round strikes.
        engine::Object* rocket = world.instantiate(engine::templateById("player_rocket"), at, engine::math::lookRotation(velocity));
        rocket->getComponent<engine::Rigidbody>()->setVelocity(velocity);
        auto* round          = rocket->getComponent<soldier::ProjectileScript>();
        round->AttackerActor = by ? by->ref() : engine::Ref<engine::Object>();
        round->WpID          = "Bazooka";
        round->pName         = launcher;
        return round;
    }
    // Skips objects already marked for destruction, which findAll may still return until they are
    // removed.
    std::vector<world::ExplodeDamage*> explosions(const std::string& name) {
        std::vector<world::ExplodeDamage*> out;
        for (world::ExplodeDamage* e : world.findAll<world::ExplodeDamage>())
            if (e->object().name() == name && !e->object().isDestroying()) out.push_back(e);
        return out;
    }
    // Looks at root objects alone, so a child with the same name is not counted. Each comparison
    // adds 0 or 1.
    int liveRootsNamed(const std::string& name) {
        int n = 0;
        for (const engine::Object* r : world.roots()) n += r->name() == name && !r->isDestroying();
        return n;
    }
};

// `launcher` goes into the round's pName, which together with the distance to the shooter decides
// whether it bursts.
struct RoundCase {
    const char* name;
    const char* launcher;
    float       fromShooter; ///< Metres from the shooter where the round meets the ground.
    bool        bursts;
};

class RoundStrike : public Launchers, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundStrike, ARoundBurstsWhereItStrikesUnlessA40mmRoundStrikesWithinFiveMetresOfItsShooter) {
    const RoundCase c = GetParam();
    // Starts 1 m up and falls at 20 m/s, so it lands about 0.05 s later, well inside the 0.2 s
    // waited. The destroy delay is copied now because the round may be gone by the time it is
    // needed.
    const float lingers = launch({c.fromShooter, 1.0f, 0}, {0, -20, 0}, shooter, c.launcher)->destroyDelay;
    seconds(0.2f);

    const auto bursts = explosions("RocketExplosion");
    if (!c.bursts) {
        EXPECT_TRUE(bursts.empty());
        EXPECT_EQ(liveRootsNamed("Rocket"), 1) << "the dud lies where it struck";
        // The wait starts after the strike, so the dud's lifetime plus the round's own destroy
        // delay is enough to cover its removal.
        seconds(soldier::ProjectileScript::kDudLifetime + lingers);
        EXPECT_EQ(liveRootsNamed("Rocket"), 0) << "and is gone 3 s later";
        EXPECT_TRUE(explosions("RocketExplosion").empty()) << "a dud never bursts";
        return;
    }
    // Asserted, since the checks below read bursts[0]. Exactly one also rules out a second burst
    // from the same impact.
    ASSERT_EQ(bursts.size(), 1u);
    const world::ExplodeDamage* blast = bursts[0];
    EXPECT_NEAR(blast->transform().position().x, c.fromShooter, 0.01f);
    EXPECT_NEAR(blast->transform().position().y, 0.0f, 0.01f) << "on the ground it struck";
    EXPECT_GT(blast->transform().forward().y, 0.99f) << "facing along the ground's normal";
    EXPECT_EQ(blast->Damage, soldier::ProjectileScript::kRocketDamage) << "the round's own, no weapon handed another";
    EXPECT_EQ(blast->AttackerActor.get(), shooter);
    EXPECT_EQ(blast->WpID, "Bazooka");
    EXPECT_EQ(blast->Relationship, 1) << "the player's side";
    EXPECT_EQ(liveRootsNamed("Rocket"), 0);
}

// Four and six metres lie either side of the five-metre limit. The bazooka case repeats the four
// metres to show that the limit belongs to the grenade launcher's name and not to rounds in
// general.
INSTANTIATE_TEST_SUITE_P(Cases, RoundStrike,
                         ::testing::Values(RoundCase{"GrenadeLauncherAtFourMetres", soldier::ProjectileScript::kGrenadeLauncher, 4, false},
                                           RoundCase{"GrenadeLauncherAtSixMetres", soldier::ProjectileScript::kGrenadeLauncher, 6, true},
                                           RoundCase{"BazookaAtFourMetres", "Rocket", 4, true}),
                         testing_support::CaseName());

TEST_F(Launchers, ARocketThatMeetsNothingBurstsInTheAirAfterItsTimeAndOneWithoutAShooterCreditsNobody) {
    soldier::ProjectileScript* round = launch({0, 50, 0}, {0, 0, 20}, nullptr, "Rocket");
    // Without gravity the rocket flies level, so it is still at y = 50 when it bursts and its z
    // depends on time alone.
    round->object().getComponent<engine::Rigidbody>()->useGravity = false;
    const float after = round->explodeAfter;
    // Checks 0.1 s before the time and again 0.1 s after it, so bursting early and bursting late
    // both fail.
    seconds(after - 0.1f);
    EXPECT_TRUE(explosions("RocketExplosion").empty());
    seconds(0.2f);
    const auto bursts = explosions("RocketExplosion");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->transform().position().y, 50.0f, 0.01f);
    // The tolerance is the 2 m the rocket covers in 0.1 s at 20 m/s.
    EXPECT_NEAR(bursts[0]->transform().position().z, 20.0f * after, 20.0f * 0.1f);
    EXPECT_FALSE(bursts[0]->AttackerActor);
}

TEST_F(Launchers, ThePlayersOwnGrenadeBurstsAtItsFuseHurtsHimAndKillsHimAsPlayerOverPlayer) {
    soldier::PlayerController* player = deploySoldier(0);
    engine::Object&            root   = player->object();
    root.setTag("Player");
    frame();
    // Puts the grenade 1 m from the player, near the ground and credited to him. The force is
    // cleared before the next frame, so it stays there until the fuse runs out.
    auto dropGrenade = [&] {
        engine::Object* g       = world.instantiate(engine::templateById("grenade_f1"), {1, 0.05f, 0}, engine::kIdentityRotation);
        auto*           grenade = g->getComponent<soldier::GrenadeScript>();
        grenade->throwForce     = 0; // Dropped at his feet.
        grenade->AttackerActor  = root.ref();
        return grenade;
    };

    const float fuse = dropGrenade()->grenadeTimer;
    seconds(fuse - 0.1f);
    EXPECT_TRUE(explosions("GrenadeExplosion").empty());
    EXPECT_EQ(player->MyHP, 100);
    seconds(0.2f);
    ASSERT_EQ(explosions("GrenadeExplosion").size(), 1u);
    EXPECT_EQ(player->MyHP, 20) << "one F-1, 80";
    EXPECT_EQ(liveRootsNamed("F-1"), 0);

    // Only 20 HP remain, so another 80 would take him to -60; the HP is expected to stop at 0.
    dropGrenade();
    seconds(fuse + 0.1f);
    EXPECT_EQ(player->MyHP, 0);
    // The holder has one message after both grenades, so the first, which he survived, reported no
    // kill. The same name stands as both killer and victim.
    ASSERT_EQ(holder->msgs.size(), 1u);
    EXPECT_EQ(holder->msgs.back().sname, "Player");
    EXPECT_EQ(holder->msgs.back().dname, "Player");
    EXPECT_EQ(holder->msgs.back().wp, "F-1");
}

class ThrownGrenade : public CharacterFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThrownGrenade, TheThrowLaunchesTheShippedGrenadeForwardSpinningAndCreditedToTheThrower) {
    buildSoldier({{.name = "M1903"}});
    const std::string id = GetParam();
    // Selects the grenade under test as the one the throw will use, so both shipped templates go
    // through the same input.
    manager->selGD       = engine::TemplateRef{id, &engine::templateById(id)};
    tapScreen("Grenade");
    engine::Object* grenade = nullptr;
    // The grenade appears some frames after the tap, so this polls for up to 120 frames and stops
    // at the first one found, close to the moment of release.
    for (int i = 0; i < 120 && !grenade; ++i) {
        frame();
        if (auto found = world.findAll<soldier::GrenadeScript>(); !found.empty()) grenade = &found[0]->object();
    }
    ASSERT_NE(grenade, nullptr);
    const auto* script = grenade->getComponent<soldier::GrenadeScript>();
    // The credit goes to the root of the character's hierarchy, not to the object that carries the
    // character component.
    EXPECT_EQ(script->AttackerActor.get(), &character->transform().root().object());
    EXPECT_GE(script->throwForce, script->minimumForce);
    EXPECT_LE(script->throwForce, script->maximumForce);
    const engine::Vec3 start = grenade->transform().position();
    frames(5);
    // Measured as displacement over five frames and projected on the view direction, so some fall
    // or sideways drift does not fail the test.
    const engine::Vec3 flown = grenade->transform().position() - start;
    EXPECT_GT(glm::dot(flown, camera->transform().forward()), 0.5f) << "thrown the way he looks";
    EXPECT_GT(glm::length(grenade->getComponent<engine::Rigidbody>()->angularVelocity()), 1.0f) << "tumbling";
}

TEST_P(ThrownGrenade, AHardThrownGrenadeComesToRestOnTheTerrainNotThroughIt) {
    // A battlefield's ground is a heightfield, a surface without thickness: a small grenade
    // falling fast crosses it between two steps unless its fall is swept.
    std::vector<float> heights(size_t(9) * 9);
    // Gives an uneven, rising surface, so the grenade lands on a slope and the expected height has
    // to be looked up where it came to rest.
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x) heights[size_t(z) * 9 + x] = 0.5f * std::sin(float(x)) + 0.3f * float(z);
    engine::Object* ground = world.createObject("Terrain");
    ground->transform().setPosition({-40, -5, -40});
    auto* terrain = ground->addComponent<engine::TerrainCollider>();
    terrain->setHeightfield(std::make_shared<engine::Heightfield>(9, 9, engine::Vec2(80.0f), std::move(heights)));
    frame();
    const std::string id      = GetParam();
    engine::Object*   grenade = world.instantiate(engine::templateById(id), {3, 20, 4}, engine::kIdentityRotation);
    grenade->getComponent<engine::Rigidbody>()->setVelocity({6, -30, 2});
    // The fall of roughly 25 m at 30 m/s takes under a second, which leaves the rest of the time
    // to bounce and settle.
    seconds(2.0f);
    const engine::Vec3 at = grenade->transform().position();
    // The two bounds allow 5 cm of sinking and 1 m above the surface, so a grenade that fell
    // through fails and so does one still high in the air.
    EXPECT_GT(at.y, terrain->heightAt(at) - 0.05f) << "the grenade is under the ground at " << at.y;
    EXPECT_LT(at.y, terrain->heightAt(at) + 1.0f) << "and lies on it";
}

// substr(8) cuts the leading "grenade_", so the cases are named "f1" and "m24". A template id
// without that prefix would be cut wrongly.
INSTANTIATE_TEST_SUITE_P(Shipped, ThrownGrenade, ::testing::Values("grenade_f1", "grenade_m24"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

} // namespace
} // namespace soldier_test
