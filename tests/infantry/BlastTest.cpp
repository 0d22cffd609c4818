// Explosions among real soldiers, a tank part, an aircraft and the shipped trees: who a blast hurts and how
// often, which weapons spare tanks, the friendly-hit count and the player's hit marker, the
// flash and the explosion's removal, and trees that blasts wear down or a tank knocks over.

#include "SoldierFixture.h"
#include "BlastStandIns.h"

#include "soldier/PlayerController.h"
#include "world/ExplodeDamage.h"
#include "world/IsTree.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <string>
#include <vector>

namespace infantry_test {
namespace {

constexpr const char*  kRifleman = "infantry_us_rifleman";
// Default spot for every blast here, 0.3 m above the origin, so an object's x or z is nearly its
// distance from the burst.
const engine::Vec3     kBurst{0, 0.3f, 0};

class Blast : public SoldierFixture {
protected:
    // Built anew for each test, before its body runs. It is a bare object, enough to be named as
    // the attacker.
    engine::Object* enemy = world.createObject("Fritz");

    /// The shipped grenade explosion set off at `at` with `damage` and `range` by `attacker`.
    engine::Object* explode(const std::string& weapon, int damage, float range, engine::Object* attacker,
                            engine::Vec3 at = kBurst, int side = 1) {
        // A null attacker goes in as an empty reference, which is how a blast that nobody set off
        // is described. The side is passed on its own, so a test has to keep it in step with the
        // attacker it names.
        return world::setOffExplosion(world, engine::templateById("explosion_grenade"), at, engine::kIdentityRotation,
                                      {range, 150, damage, attacker ? attacker->ref() : engine::Ref<engine::Object>(), weapon, "", side});
    }
    // Looks at root objects only and skips those already marked for destruction, so an explosion
    // waiting to be removed no longer counts.
    int liveRootsNamed(const std::string& name) {
        int n = 0;
        for (const engine::Object* r : world.roots()) n += r->name() == name && !r->isDestroying();
        return n;
    }
};

struct BlastCase {
    const char* name;
    const char* weapon;
    int         damage;
    float       soldierAt;     ///< Metres from the burst of both soldiers named alike.
    // Out of the 100 an unhurt soldier has: 60 damage leaves 40 and 80 leaves 20, with no loss
    // over the distance.
    float       healthLeft;
    bool        hullHit;       ///< The tank part 3 m away takes the blast.
};

class BlastVictims : public Blast, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastVictims, EachSoldierAndAircraftIsHurtOnceWhateverItsNameAndOnlyHandGrenadesSpareTheTank) {
    const BlastCase c = GetParam();
    // Two soldiers of one name, each with many hit colliders in reach, and one just out of reach.
    engine::Object* left  = spawnSoldier(kRifleman, {-c.soldierAt, 0, 0}, "Twin");
    engine::Object* right = spawnSoldier(kRifleman, {c.soldierAt, 0, 0}, "Twin");
    engine::Object* far   = spawnSoldier(kRifleman, {0, 0, 11}, "Faraway");
    // The box is 5 m long and centred at z = -5.5, so it reaches from -8 to -3, well inside the 10
    // m range. A hull that goes unhurt is therefore spared because of the weapon, not the
    // distance.
    engine::Object* hull  = makeTank(world, "Tank", {0, 0, -5.5f}, engine::layer::kTankHull); // Its near face 3 m away.
    // A low-flying aircraft: two colliders on its root, any weapon's blast reaches it once.
    engine::Object* plane = world.createObject("Fighter");
    // About 5.4 m from the burst, in range. The 3 m wide wings are centred 2 m to either side, so
    // they are two separate colliders that the blast could each find.
    plane->transform().setPosition({0, 4, 4});
    for (float wing : {-2.0f, 2.0f}) {
        engine::Object* part = world.createObject("Wing", &plane->transform());
        part->transform().setLocalPosition({wing, 0, 0});
        part->addComponent<engine::BoxCollider>()->size = {3, 0.3f, 1.5f};
    }
    const auto* aircraft = plane->addComponent<AircraftStandIn>();
    frame();

    explode(c.weapon, c.damage, 10, enemy);

    // Both soldiers are called Twin, so the message prints x to tell which one failed.
    for (engine::Object* s : {left, right}) EXPECT_FLOAT_EQ(healthOf(s)->health, c.healthLeft) << s->transform().position().x;
    EXPECT_FLOAT_EQ(healthOf(far)->health, 100.0f);
    // Comparing the whole list checks amount and count together: a second hit through the other
    // wing would add an entry.
    EXPECT_EQ(aircraft->hits, std::vector<float>{float(c.damage)});
    // The log's blast line names each victim once, the two alike-named soldiers both.
    const auto blasts = eventsOf("blast");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].value("attacker", ""), "Fritz");
    EXPECT_EQ(blasts[0].value("weapon", ""), c.weapon);
    // Kept as a list, not a set, so that both Twins must appear. Both lists are sorted because the
    // order of the victims is not being tested.
    std::vector<std::string> victims = blasts[0].at("victims").get<std::vector<std::string>>();
    std::sort(victims.begin(), victims.end());
    std::vector<std::string> expected = {"Fighter", "Twin", "Twin"};
    // The tank is logged under its root's name, not as MainBody, the child that carries the
    // collider and the part.
    if (c.hullHit) expected.insert(expected.begin(), "Tank");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(victims, expected);
    const auto* part = hull->getComponent<TankPartStandIn>();
    if (!c.hullHit) {
        EXPECT_TRUE(part->hits.empty());
        EXPECT_FLOAT_EQ(part->hitPoints, 1000.0f);
        return;
    }
    // Has to stop the test on failure, since the lines below read the first hit.
    ASSERT_EQ(part->hits.size(), 1u);
    EXPECT_FLOAT_EQ(part->hits[0].damage, float(c.damage));
    EXPECT_EQ(part->hits[0].bulletType, 0);
    EXPECT_EQ(part->hits[0].user, "Fritz");
    EXPECT_EQ(part->hits[0].side, 1);
    EXPECT_EQ(part->hits[0].weapon, c.weapon);
}

// F-1 and M24 spare the hull, while Bazooka and Rocket reach it. M24 and Rocket share damage and
// distance, so only the weapon's name can make that difference.
INSTANTIATE_TEST_SUITE_P(Cases, BlastVictims,
                         ::testing::Values(BlastCase{"SixtyOfAHundredLeavesForty", "Bazooka", 60, 2, 40, true},
                                           BlastCase{"AnF1LeavesTheHullWhole", "F-1", 60, 3, 40, false},
                                           BlastCase{"AnM24LeavesTheHullWhole", "M24", 80, 3, 20, false},
                                           BlastCase{"AMissileHitsTheHullToo", "Rocket", 80, 3, 20, true}),
                         CaseName());

TEST_F(Blast, AKillOnThePlayersSideIsAFriendlyHitAndThePlayersOwnBlastShowsHisHitMarker) {
    holder()->PlayerRelationship = 0;
    engine::Object* marker       = world.createObject("HitMarker");
    holder()->hitUI              = marker->ref();
    engine::Object* ally         = spawnSoldier(kRifleman, {2, 0, 0}, "Ally");
    engine::Object* player       = world.createObject("Player");

    // Takes 60 of the ally's 100, so he lives with 40 and nothing is counted. The second blast's
    // 60 is more than he has left, and that kill raises the count to 1.
    explode("F-1", 60, 10, enemy);
    EXPECT_EQ(holder()->Fdg, 0) << "hurt, not killed";
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1.0f) << "not the player's blast";

    // Side 0 matches the PlayerRelationship set above, unlike the first blast, which used the
    // default side 1.
    explode("F-1", 60, 10, player, kBurst, 0);
    EXPECT_FALSE(healthOf(ally)->Alive);
    EXPECT_EQ(holder()->Fdg, 1);
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, 3.0f);
    // Reading the last entry of an empty list is undefined, so the test stops here if no kill was
    // logged.
    ASSERT_FALSE(holder()->msgs.empty());
    EXPECT_EQ(holder()->msgs.back().sname, "Player");
    EXPECT_EQ(holder()->msgs.back().wp, "F-1");
}

TEST_F(Blast, WithoutAnAttackerTheVictimsAreHurtAndNobodyIsCredited) {
    engine::Object* soldier = spawnSoldier(kRifleman, {2, 0, 0}, "Able");
    // 150 is more than a soldier's full 100, so he surely dies, and the empty message list is due
    // to the missing attacker and not to a survivor.
    explode("F-1", 150, 10, nullptr);
    EXPECT_FALSE(healthOf(soldier)->Alive);
    EXPECT_TRUE(holder()->msgs.empty());
}

TEST_F(Blast, TheFlashGoesOutAfterAFifthOfASecondAndTheExplosionAfterItsLifetime) {
    engine::Object*        explosion = explode("F-1", 10, 10, enemy);
    engine::render::Light* flash     = explosion->getComponentInChildren<engine::render::Light>();
    ASSERT_NE(flash, nullptr);
    // Copied now, because the component goes away with the explosion while the test is still
    // counting time.
    const float lifetime = explosion->getComponent<world::ExplodeDamage>()->ShellLifeTime;
    // The checks close in on each moment from both sides: the flash is on at 0.15 s and off at
    // 0.25 s, and the explosion is there 0.1 s before its lifetime ends and gone 0.1 s after.
    seconds(0.15f);
    EXPECT_TRUE(flash->enabled());
    seconds(0.1f);
    EXPECT_FALSE(flash->enabled());
    seconds(lifetime - 0.35f);
    EXPECT_EQ(liveRootsNamed("GrenadeExplosion"), 1);
    seconds(0.2f);
    // Counted by name, since the explosion's pointer must not be followed once the object is gone.
    EXPECT_EQ(liveRootsNamed("GrenadeExplosion"), 0);
}

class Trees : public Blast {
protected:
    // Stands 3 m from the default burst, well within the 10 m range the tests use.
    engine::Object* tree = world.instantiate(engine::templateById("farmland_oak"), {0, 0, 3}, engine::kIdentityRotation);
    world::IsTree*  strength() { return tree->getComponent<world::IsTree>(); }
};

TEST_F(Trees, TwoThousandPointsOfBlastsFellTheShippedOakOnTheBlastThatUsesThemUp) {
    ASSERT_NE(strength(), nullptr);
    // Copied before the blasts, because falling changes the tree's name and the later checks need
    // the old one.
    const std::string name = tree->name();
    explode("F-1", 1000, 10, enemy);
    EXPECT_FLOAT_EQ(strength()->th, 1000.0f);
    EXPECT_EQ(tree->name(), name);
    // A standing tree has no rigid body; it gets one when it falls.
    EXPECT_EQ(tree->getComponent<engine::Rigidbody>(), nullptr);

    // Brings the total to exactly 2000, so using up the last point is already enough to fell the
    // tree.
    explode("F-1", 1000, 10, enemy);
    EXPECT_TRUE(strength()->fallen());
    EXPECT_EQ(tree->name(), name + "Die");
    ASSERT_EQ(eventsOf("tree_down").size(), 1u);
    // The log keeps the name the tree had while standing, without the ending.
    EXPECT_EQ(eventsOf("tree_down")[0].value("name", ""), name);
    EXPECT_EQ(tree->layer(), engine::layer::kFallenTrees);
    const engine::Rigidbody* body = tree->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 200.0f);
    EXPECT_FLOAT_EQ(body->drag, 0.2f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.2f);

    explode("F-1", 1000, 10, enemy);
    EXPECT_EQ(tree->name(), name + "Die") << "a fallen tree is no victim";
    seconds(2.0f);
    // The dot product is the cosine of the lean: 1 when upright, and below 0.9 once the tree leans
    // more than about 26 degrees.
    EXPECT_LT(glm::dot(tree->transform().up(), engine::axis::kUp), 0.9f) << "it topples";
}

struct RamCase {
    const char* name;
    // The player is placed at the tree's own z, so this x offset is the true distance.
    float       playerAt; ///< Metres from the tree; 0: no player.
    bool        heard;
};

class TreeRam : public Trees, public ::testing::WithParamInterface<RamCase> {};

TEST_P(TreeRam, ATankFellsAStandingTreeAtOnceAndThePlayerHearsItWithinFiftyMetres) {
    const RamCase c = GetParam();
    engine::Object* sounds = world.createObject("HitSounds");
    auto*           source = sounds->addComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so the plays counted at the end come from the
    // tree's fall.
    source->playOnAwake    = false;
    holder()->hitEf        = source->ref<engine::AudioSource>();
    std::string error;
    // The fall sound is given the same clip that the last check counts.
    holder()->TreeDown = {{kDeathClip, engine::AssetCache<engine::AudioClip>::get(kDeathClip, error)}};
    if (c.playerAt > 0) {
        engine::Object* player = world.createObject("Player");
        player->transform().setPosition({c.playerAt, 0, 3});
        holder()->playerCtr = player->addComponent<soldier::PlayerController>()->ref<engine::Component>();
    }
    // A tank driving at the trunk, well short of what blasts would need.
    engine::Object* tank = world.createObject("Tank");
    tank->setLayer(engine::layer::kTankHull);
    // The box's front starts at z = -1.5 and the tree stands at z = 3, so at 5 m/s contact comes
    // within 0.9 s.
    tank->transform().setPosition({0, 1.5f, -3});
    tank->addComponent<engine::BoxCollider>()->size = {2, 2, 3};
    auto* body       = tank->addComponent<engine::Rigidbody>();
    body->mass       = 30000;
    // The box's underside is 0.5 m up with no ground built here to carry it; without gravity it
    // keeps its height on the way to the trunk.
    body->useGravity = false;
    body->setVelocity({0, 0, 5});
    frame();
    const std::string name = tree->name();
    // Stops at the fall, or after 60 frames, so a tank that misses fails the checks below instead
    // of looping forever.
    for (int i = 0; i < 60 && !strength()->fallen(); ++i) frame();

    EXPECT_TRUE(strength()->fallen());
    EXPECT_EQ(tree->name(), name + "Die");
    EXPECT_EQ(tree->layer(), engine::layer::kFallenTrees);
    ASSERT_NE(tree->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(tree->getComponent<engine::Rigidbody>()->mass, 200.0f);
    EXPECT_EQ(plays(kDeathClip), c.heard ? 1 : 0);
}

// 30 m and 70 m lie on either side of the fifty-metre limit; without a player the tree still
// falls, but no sound is played.
INSTANTIATE_TEST_SUITE_P(Cases, TreeRam,
                         ::testing::Values(RamCase{"PlayerNear", 30, true}, RamCase{"PlayerFar", 70, false},
                                           RamCase{"NoPlayer", 0, false}),
                         CaseName());

} // namespace
} // namespace infantry_test
