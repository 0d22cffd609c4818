// The player's bullet: what it meets and what it passes, how much it hurts a soldier and whom
// the kill is credited to, that a fast bullet never steps past a thin collider, the marks it
// leaves on each surface, what a hit soldier does, and its two tracer looks.

#include "support/WorldFixture.h"
#include "QuietBattleManager.h"

#include "infantry/BehaviorFixture.h"

#include "soldier/projectiles/Projectile.h"
#include "soldier/weapons/Weapon.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "contracts/SideTargets.h"
#include "contracts/SoldierVictim.h"

#include "engine/core/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <set>
#include <string>
#include <vector>

namespace soldier_test {

/// A soldier as the bullet sees him: a root that takes damage and writes down every call; at
/// zero health he is marked dead as the real soldier is.
class HitCounter : public contracts::SoldierVictim {
    BOCAGE_COMPONENT(HitCounter)
public:
    // One TakeDamage call as it arrived; the unnamed int argument is dropped, so no test can check
    // it.
    struct Hit {
        float       amount;
        std::string cause, weapon, ext;
    };
    std::vector<Hit>             hits;
    std::vector<engine::Object*> targets; ///< Whom he was turned toward.
    // A default body hit of 40 leaves him at 60, while a head shot of 101 takes him to -1 and
    // marks him dead.
    float                        health = 100;
    // Records the call before touching health, so a killing blow is listed too. Health may fall
    // below zero. The isDead check keeps a second lethal call from adding another "(Die)" to a
    // name that has one already.
    void TakeDamage(float amount, std::string cause, int, std::string wpName, std::string ext) override {
        hits.push_back({amount, std::move(cause), std::move(wpName), std::move(ext)});
        health -= amount;
        if (health <= 0 && !contracts::isDead(object())) object().setName(object().name() + "(Die)");
    }
    void H_SetTarget(engine::Object* target) override { targets.push_back(target); }
};
BOCAGE_REGISTER(HitCounter, contracts::SoldierVictim) {}

namespace {

constexpr float kBulletTestSpeed = 800;
constexpr int   kBulletTestDamage     = 40;

/// An effect template that is nothing but its name, to tell which effect a hit chose.
engine::TemplateRef namedEffect(const std::string& name) {
    // The same name always yields the same template id, so the calls repeated for each shot of the
    // surface test define the same few ids again instead of piling up new ones.
    const std::string id = "test_bullet_effect_" + name;
    return {id, &engine::defineTemplate(id, {{"name", name}})};
}

/// Names of the root objects of the world.
std::multiset<std::string> rootNames(const engine::World& world) {
    // A multiset keeps duplicates: two effects called "Blood" count as 2, which a plain set would
    // hide from the test that allows one per hit.
    std::multiset<std::string> names;
    for (const engine::Object* o : world.roots()) names.insert(o->name());
    return names;
}

/// Bullets from the real template, fired by hand at stand-in soldiers in an empty world with a
/// battle manager that has a hit marker, a blood effect and the player's aim point.
class Bullets : public testing_support::WorldFixture {
protected:
    engine::Object*     shooter = world.createObject("Player");
    QuietBattleManager* manager = spawn<QuietBattleManager>("BattleManager");
    engine::Object*     marker  = world.createObject("HitMarker");
    // Hangs under the shooter's transform, so shooter has to be declared before it: members are
    // initialized in the order of their declaration.
    engine::Object*     aim     = world.createObject("PlayerAim", &shooter->transform());

    Bullets() {
        manager->hitUI     = marker->ref();
        manager->bloodEf   = namedEffect("Blood");
        manager->PlayerAim = aim->ref();
    }

    /// A stand-in soldier named `name` whose hit colliders are boxes of `size` on layer 21,
    /// one per entry of `parts`: child name and position.
    HitCounter* standIn(const std::string& name, const std::vector<std::pair<std::string, engine::Vec3>>& parts,
                        const engine::Vec3& size = {0.3f, 0.3f, 0.3f}) {
        // The HitCounter goes on the root and the colliders on its children, so a hit on any part
        // has to be carried from that child to the root before it counts.
        engine::Object* root = world.createObject(name);
        for (const auto& [part, at] : parts) {
            engine::Object* o = world.createObject(part, &root->transform());
            o->setLayer(engine::layer::kSoldierHit);
            o->transform().setPosition(at);
            o->addComponent<engine::BoxCollider>()->size = size;
        }
        return root->addComponent<HitCounter>();
    }
    engine::Object* box(const std::string& name, int layer, const engine::Vec3& at, bool trigger = false,
                        engine::Transform* parent = nullptr) {
        engine::Object* o = world.createObject(name, parent);
        o->setLayer(layer);
        o->transform().setPosition(at);
        auto* c      = o->addComponent<engine::BoxCollider>();
        // The box is 0.2 deep along the line of fire, so its near face lies 0.1 before its centre:
        // a box at z = 4 is struck at z = 3.9.
        c->size      = {2.0f, 2.0f, 0.2f};
        c->isTrigger = trigger;
        return o;
    }
    /// A bullet of the player's leaving `from` along +z at `speed`; `byShooter` false leaves
    /// its shooter unset.
    soldier::Projectile* fire(const engine::Vec3& from, float speed = kBulletTestSpeed, bool byShooter = true) {
        engine::Object* o = world.instantiate(engine::templateById("player_bullet"), from, engine::kIdentityRotation);
        // The velocity is set directly, with no weapon involved. No frame runs in here, so a test
        // can still change damage, effects or lifetimes on the returned bullet before it first
        // moves.
        o->getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, speed});
        auto* p          = o->getComponent<soldier::Projectile>();
        if (byShooter) p->AttackerActor = shooter->ref();
        p->Damage        = kBulletTestDamage;
        p->WpID          = "M1903";
        return p;
    }
};

TEST_F(Bullets, ABulletNeverStepsPastAThinColliderWhereverItStandsInTheStep) {
    // 800 m/s covers 16 m per physics step; the plates stand at every part of a step.
    for (float distance : {3.0f, 10.1f, 16.05f, 23.9f, 31.99f, 47.3f}) {
        SCOPED_TRACE(distance);
        // At 0.05 m the plate is 320 times thinner than one 16 m step. The one at 16.05 begins
        // just past the end of the first step, and the one at 31.99 spans the end of the second,
        // from 31.965 to 32.015.
        HitCounter* plate = standIn("Plate", {{"Chest_M", {0.0f, 1.5f, distance}}}, {0.3f, 0.3f, 0.05f});
        // Held as a Ref because the hit destroys the bullet: the Ref then tests false, where a raw
        // pointer would dangle.
        engine::Ref<soldier::Projectile> bullet = fire({0.0f, 1.5f, 0.0f})->ref<soldier::Projectile>();
        seconds(0.2f);
        ASSERT_EQ(plate->hits.size(), 1u);
        EXPECT_EQ(plate->hits[0].amount, float(kBulletTestDamage));
        EXPECT_FALSE(bullet) << "a hit ends the bullet";
        // All plates stand on the same line of fire, so one left behind would stop the bullets
        // meant for those farther away.
        world.destroyImmediate(plate->object());
    }
}

TEST_F(Bullets, ABulletCrossingTwoHitCollidersInOneStepHurtsOnceWithTheFirst) {
    struct Case {
        const char* first;
        const char* second;
        float       amount;
        const char* ext;
    };
    // The same two colliders in both orders. The amount and the extra key tell which one was met:
    // 40 with no key for the chest, 101 with "HS" for the head.
    const Case cases[] = {{"Chest_M", "Head_M", kBulletTestDamage, ""}, {"Head_M", "Chest_M", 101, "HS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " before " + c.second);
        // With boxes 0.3 deep the first spans 29.85 to 30.15 and the second 30.25 to 30.55. They
        // never overlap, so which is nearer is beyond doubt.
        HitCounter* soldier = standIn("Baker", {{c.first, {0.0f, 1.5f, 30.0f}}, {c.second, {0.0f, 1.5f, 30.4f}}});
        fire({0.0f, 1.5f, 22.0f}); // both colliders lie within the bullet's first step
        // Short frames: several steps in one frame and one step spread over several frames alike.
        seconds(0.2f);
        // By now the first collider has been hit; this extra time would bring out a late second
        // hit from the collider behind it.
        seconds(0.2f, 0.005f);
        ASSERT_EQ(soldier->hits.size(), 1u);
        EXPECT_EQ(soldier->hits[0].amount, c.amount) << "the nearer collider is met first";
        EXPECT_EQ(soldier->hits[0].ext, c.ext);
        // One hit, one effect: a second "Blood" would mean that the other collider was handled
        // too, even if no damage came of it.
        EXPECT_EQ(rootNames(world).count("Blood"), 1u);
        world.destroyImmediate(soldier->object());
        // An effect left over from this case would raise the next case's count to 2.
        world.destroyImmediate(*world.find("Blood"));
    }
}

TEST_F(Bullets, WallsStopABulletWhileSightMoraleSpottingAndTheShootersOwnCollidersLetItPass) {
    struct Case {
        const char* what;
        int         layer;
        bool        trigger, shootersOwn, stops;
        bool        bullet = false; ///< The obstacle is another bullet.
    };
    const Case cases[] = {
        {"a wall", engine::layer::kDefault, false, false, true},
        {"a tank's armour", engine::layer::kTankArmour, false, false, true},
        {"a soldier's spotting collider", engine::layer::kSpottable, false, false, false},
        {"a field-of-view trigger", engine::layer::kFieldOfView, true, false, false},
        {"a morale trigger", engine::layer::kMorale, true, false, false},
        {"a dead soldier's collider", engine::layer::kIgnored, false, false, false},
        {"the shooter's own hit collider", engine::layer::kSoldierHit, false, true, false},
        {"another bullet", engine::layer::kDefault, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Being parented to the shooter is all that sets the shooter's own collider apart; its
        // layer is the one on which other soldiers are hit.
        engine::Object* obstacle = box("Obstacle", c.layer, {0.0f, 1.5f, 12.0f}, c.trigger, c.shootersOwn ? &shooter->transform() : nullptr);
        // This obstacle has the layer and shape of the wall in the first case, so only its
        // Projectile component can let the bullet through.
        if (c.bullet) obstacle->addComponent<soldier::Projectile>();
        // The soldier behind the obstacle is the gauge: he is hit once if the bullet passed and
        // not at all if it was stopped.
        HitCounter*     soldier  = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 25.0f}}});
        fire({0.0f, 1.5f, 0.0f});
        seconds(0.2f);
        EXPECT_EQ(soldier->hits.size(), c.stops ? 0u : 1u);
        world.destroyImmediate(*obstacle);
        world.destroyImmediate(soldier->object());
    }
}

TEST_F(Bullets, TheDeadTakeNoDamageAndStillStopTheBullet) {
    // His health is still 100, so the name alone marks him dead. His collider stays on the
    // soldier-hit layer, unlike the dead soldier's collider on kIgnored that a bullet flies
    // through.
    HitCounter* dead   = standIn("Baker(Die)", {{"Chest_M", {0.0f, 1.5f, 10.0f}}});
    HitCounter* behind = standIn("Able", {{"Chest_M", {0.0f, 1.5f, 20.0f}}});
    fire({0.0f, 1.5f, 0.0f});
    seconds(0.2f);
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_TRUE(behind->hits.empty());
}

TEST_F(Bullets, ABulletThatMeetsNothingEndsAfterItsLifetime) {
    engine::Ref<soldier::Projectile> bullet = fire({0.0f, 1.5f, 0.0f}, 5.0f)->ref<soldier::Projectile>();
    // Read from the bullet itself, so the test follows the template when its lifetime is changed.
    const float                      life   = bullet->destroyAfter;
    // The two checks bracket the lifetime: 0.1 s before its end the bullet must exist, 0.1 s after
    // it must be gone.
    seconds(life - 0.1f);
    EXPECT_TRUE(bullet);
    seconds(0.2f);
    EXPECT_FALSE(bullet);
}

TEST_F(Bullets, EveryFourthBulletShowsTheSecondTracerLook) {
    std::vector<int> second;
    for (int shot = 1; shot <= 12; ++shot) {
        // Slow bullets side by side, each at its own x, stay in the world without meeting one
        // another while all twelve are fired.
        soldier::Projectile* bullet = fire({float(shot), 1.5f, 0.0f}, 1.0f);
        frame(); // the bullet starts
        const bool h1 = bullet->H1->activeSelf(), h2 = bullet->H2->activeSelf();
        EXPECT_NE(h1, h2) << "bullet " << shot << " shows exactly one look";
        if (h2) second.push_back(shot);
    }
    // Expecting 4 as the first, and not merely a spacing of four, also requires the count to begin
    // with this test's first bullet.
    EXPECT_EQ(second, (std::vector<int>{4, 8, 12}));
}

TEST_F(Bullets, EachSurfaceShowsAnEffectOfItsOwnListOnlyFacingBackAlongTheNormal) {
    struct Case {
        const char*           what;
        int                   layer;
        std::set<std::string> effects; ///< What may show; a list of two shows both over the shots.
    };
    const Case cases[] = {
        {"a tank's hull", engine::layer::kTankHull, {"MetalA", "MetalB"}},
        {"a tank's armour", engine::layer::kTankArmour, {"MetalA", "MetalB"}},
        {"a tank's extra collider", engine::layer::kTankExtra, {"MetalA", "MetalB"}},
        {"a wall", engine::layer::kDefault, {"DustA", "DustB"}},
        {"a soldier's hit collider", engine::layer::kSoldierHit, {"Blood"}},
        {"a wheel", engine::layer::kWheels, {}},
        {"a fallen tree", engine::layer::kFallenTrees, {}},
    };
    // Filters the world's roots down to the effects, so that the player, the manager and the
    // surface itself are passed over.
    const std::set<std::string> every = {"MetalA", "MetalB", "DustA", "DustB", "Blood"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A bare collider with no soldier behind it: the layer is all that differs between the
        // cases, so the layer alone must choose the effect.
        engine::Object*       surface = box("Surface", c.layer, {0.0f, 1.5f, 12.0f});
        std::set<std::string> seen;
        // Enough shots to see both entries of a list: if the two were picked evenly, 24 shots
        // would miss one of them about once in eight million runs.
        for (int shot = 0; shot < 24; ++shot) {
            soldier::Projectile* bullet = fire({0.0f, 1.5f, 0.0f});
            bullet->metalImpacts        = {namedEffect("MetalA"), namedEffect("MetalB")};
            bullet->concreteImpacts     = {namedEffect("DustA"), namedEffect("DustB")};
            seconds(0.1f);
            // Loops over a copy, because destroyImmediate below takes objects out of the very list
            // of roots being walked.
            for (engine::Object* o : std::vector<engine::Object*>(world.roots().begin(), world.roots().end())) {
                if (!every.contains(o->name())) continue;
                seen.insert(o->name());
                // The bullet flies along +z and strikes the face whose normal is (0, 0, -1). A dot
                // product of 1 means that the effect's forward axis points along that normal, back
                // at the shooter.
                EXPECT_NEAR(glm::dot(o->transform().forward(), engine::Vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
                world.destroyImmediate(*o);
            }
        }
        // Equality fails both on a missing effect and on one from another surface's list; for the
        // wheel and the fallen tree it demands that nothing at all was shown.
        EXPECT_EQ(seen, c.effects);
        world.destroyImmediate(*surface);
    }
}

TEST_F(Bullets, ABulletThatStrikesAnUnmarkedSurfaceEndsOrRestsThereHurtingNoOneBehind) {
    struct Case {
        bool  destroyOnImpact;
        float stillThere; ///< Seconds after the strike at which it is still in the world (0: none).
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, 0.45f}}) {
        SCOPED_TRACE(c.destroyOnImpact ? "destroyed on impact" : "rests");
        engine::Object* wheel  = box("Wheel", engine::layer::kWheels, {0.0f, 1.5f, 4.0f});
        HitCounter*     behind = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 4.5f}}});
        engine::Ref<soldier::Projectile> bullet = fire({0.0f, 1.5f, 0.0f})->ref<soldier::Projectile>();
        bullet->destroyOnImpact = c.destroyOnImpact;
        // These bound the rest of a bullet that stays: the check 0.45 s after the strike comes
        // before the earliest end at 0.5 s, and the 0.6 s that follow bring it to 1.05 s, past the
        // latest end at 1.0 s.
        bullet->minDestroyTime  = 0.5f;
        bullet->maxDestroyTime  = 1.0f;
        frames(2);
        if (c.stillThere > 0) {
            ASSERT_TRUE(bullet);
            EXPECT_NEAR(bullet->transform().position().z, 3.9f, 1e-3f) << "it rests where it struck";
            seconds(c.stillThere);
            EXPECT_TRUE(bullet);
            world.destroyImmediate(*wheel); // nothing holds it up now: still it meets nothing more
            seconds(0.6f);
        }
        EXPECT_FALSE(bullet);
        EXPECT_TRUE(behind->hits.empty());
        // The resting case has destroyed the wheel already, and that does not clear this raw
        // pointer, so it is stillThere that prevents a second destroy.
        if (wheel && c.stillThere == 0) world.destroyImmediate(*wheel);
        world.destroyImmediate(behind->object());
    }
}

TEST_F(Bullets, AHeadShotDeals101WithHSWhateverTheWeaponsDamageAndExtraKey) {
    struct Case {
        const char* part;
        int         damage;
        const char* extIn;
        float       amount;
        const char* extOut;
    };
    // Head shots with damage 1 and 250 both give 101, so the figure is neither a minimum, a
    // maximum nor a multiple. "HS" also replaces the key "X", which a chest hit passes on
    // unchanged.
    const Case cases[] = {
        {"Head_M", 1, "", 101, "HS"},   {"Head_M", 40, "", 101, "HS"},     {"Head_M", 250, "X", 101, "HS"},
        {"Chest_M", 1, "", 1, ""},      {"Chest_M", 250, "X", 250, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " with " + std::to_string(c.damage));
        HitCounter*          soldier = standIn("Baker", {{c.part, {0.0f, 1.5f, 20.0f}}});
        soldier::Projectile* bullet  = fire({0.0f, 1.5f, 0.0f});
        bullet->Damage               = c.damage;
        bullet->wExt                 = c.extIn;
        seconds(0.1f);
        ASSERT_EQ(soldier->hits.size(), 1u);
        EXPECT_EQ(soldier->hits[0].amount, c.amount);
        EXPECT_EQ(soldier->hits[0].ext, c.extOut);
        // The cause names who fired, and the weapon is the WpID that fire() put on the bullet.
        EXPECT_EQ(soldier->hits[0].cause, "Player");
        EXPECT_EQ(soldier->hits[0].weapon, "M1903");
        world.destroyImmediate(soldier->object());
    }
}

TEST_F(Bullets, MostHitSoldiersWhoLiveTurnOnThePlayerAndEveryHitShowsTheMarker) {
    constexpr int kShots = 200;
    HitCounter*   soldier = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 20.0f}}});
    // 200 hits of 40 take 8000 in all, so he survives every shot; the dead turn on no one, which
    // would spoil the count.
    soldier->health       = 1e6f;
    int marked            = 0;
    for (int shot = 0; shot < kShots; ++shot) {
        // Reset before each shot, so that a scale of 3 afterwards can only come from this shot's
        // hit.
        marker->transform().setLocalScale(engine::Vec3(1.0f));
        fire({0.0f, 1.5f, 0.0f});
        seconds(0.1f);
        marked += marker->transform().localScale() == engine::Vec3(3.0f);
    }
    EXPECT_EQ(marked, kShots);
    ASSERT_EQ(soldier->hits.size(), size_t(kShots));
    for (engine::Object* target : soldier->targets) EXPECT_EQ(target, aim);
    // Eight in ten: 160 expected, well outside chance both ways.
    EXPECT_GT(soldier->targets.size(), 130u);
    // The bounds lie 30 from the expected 160, more than five standard deviations of about 5.7,
    // the root of 200 × 0.8 × 0.2.
    EXPECT_LT(soldier->targets.size(), 190u);

    manager->PlayerAim = {};
    soldier->targets.clear();
    // If he still turned eight times in ten, twenty shots without a single turn would be
    // practically impossible, so an empty list is proof enough.
    for (int shot = 0; shot < 20; ++shot) {
        fire({0.0f, 1.5f, 0.0f});
        seconds(0.1f);
    }
    EXPECT_TRUE(soldier->targets.empty()) << "without an aim point there is nothing to turn on";
}

TEST_F(Bullets, KillingATeamMateCountsAFriendlyHitAndTheDeadTurnOnNoOne) {
    struct Case {
        const char* what;
        int         side;
        float       health;
        int         friendlyHits;
    };
    const Case cases[] = {
        {"a team-mate killed", 0, 30, 1},
        {"a team-mate hurt", 0, 1000, 0},
        {"an enemy killed", 1, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of friendly hits adds up on the manager, so each case starts it from zero.
        manager->Fdg          = 0;
        HitCounter* soldier   = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 20.0f}}});
        soldier->Relationship = c.side;
        // Against a damage of 40, a health of 30 ends at -10 and he dies, while 1000 ends at 960
        // and he lives.
        soldier->health       = c.health;
        fire({0.0f, 1.5f, 0.0f});
        seconds(0.1f);
        ASSERT_EQ(soldier->hits.size(), 1u);
        EXPECT_EQ(manager->Fdg, c.friendlyHits);
        // Only the dead are checked: a survivor turns by chance, so neither an empty nor a filled
        // list would prove anything about him.
        if (soldier->health <= 0) EXPECT_TRUE(soldier->targets.empty());
        world.destroyImmediate(soldier->object());
    }
}

TEST_F(Bullets, ABulletWithNoShooterPassesTheDeployedPlayerAndCreditsThePlayer) {
    // It stands on the layer of walls, right in front of the muzzle, and the bullet has no shooter
    // to compare it with. Only the manager's playerCtr can tell that it belongs to the player.
    engine::Object* capsule = box("Capsule", engine::layer::kDefault, {0.0f, 1.5f, 1.0f}, false, &shooter->transform());
    // Any component of the player's soldier tells the bullet whose colliders are his.
    manager->playerCtr      = capsule->getComponent<engine::BoxCollider>()->ref<engine::Component>();
    HitCounter* soldier     = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 20.0f}}});
    fire({0.0f, 1.5f, 0.0f}, kBulletTestSpeed, false);
    seconds(0.1f);
    ASSERT_EQ(soldier->hits.size(), 1u) << "the player's own collider " << capsule->name() << " lets it pass";
    EXPECT_EQ(soldier->hits[0].cause, "Player");
}

/// The player's weapon firing the real bullet at computer soldiers of the infantry's templates.
class BulletsOnInfantry : public infantry_test::BehaviorFixture {
protected:
    soldier::Weapon* weapon = nullptr;
    engine::Object*  eye    = nullptr;

    BulletsOnInfantry() {
        engine::Object* root = player({0.0f, 0.0f, 0.0f}, 0);
        eye                  = world.createObject("Eye", &root->transform());
        eye->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        root->getComponent<soldier::PlayerController>()->PlayerMNv = eye->ref();
        // Gun and muzzle hang below the eye without an offset of their own, so turning the eye
        // aims the shot and the bullet leaves from the point of sight.
        engine::Object* gun   = world.createObject("Gun", &eye->transform());
        weapon                = gun->addComponent<soldier::Weapon>();
        weapon->weaponName    = "M1903";
        // No scatter, so that a shot goes exactly where shootAt() looks and the small head
        // collider is hit every time.
        weapon->spread        = 0;
        weapon->projectileImpulse = kBulletTestSpeed;
        weapon->prefabProjectile  = {"player_bullet", &engine::templateById("player_bullet")};
        auto* magazine            = world.createObject("Magazine", &gun->transform())->addComponent<soldier::Magazine>();
        magazine->ammunitionTotal = 5;
        auto* muzzle              = world.createObject("Muzzle", &gun->transform())->addComponent<soldier::Muzzle>();
        auto* attachments         = gun->addComponent<soldier::WeaponAttachmentManager>();
        attachments->magazine     = magazine->ref<soldier::Magazine>();
        attachments->muzzle       = muzzle->ref<soldier::Muzzle>();
        // Runs the first frame only now, once the magazine, the muzzle and the attachments refer
        // to one another.
        frame();
    }

    /// Looks at the middle of the soldier's collider `part` and fires once.
    void shootAt(engine::Object* soldier, const std::string& part) {
        engine::Vec3 low, high;
        // Aims at the centre of the collider's bounds, which need not coincide with the child's
        // own position. The part must exist below the soldier and carry a collider, for nothing
        // here checks for null.
        soldier->transform().findDeep(part)->object().getComponent<engine::Collider>()->worldBounds(low, high);
        eye->transform().lookAt((low + high) * 0.5f);
        weapon->Fire();
        seconds(0.2f);
    }
};

TEST_F(BulletsOnInfantry, ABodyHitDealsTheWeaponsDamageAHeadShot101AndTheKillIsThePlayers) {
    struct Case {
        const char* part;
        int         damage;
        float       distance;
        float       healthAfter;
        const char* killExt; ///< Null: he survives.
    };
    // From a health of 100, a damage of 100 ends at exactly 0 and must already count as a kill,
    // while a head shot ends at -1 although the weapon deals only 40.
    const Case cases[] = {
        {"Chest_M", 40, 30, 60, nullptr},
        {"Chest_M", 100, 45, 0, ""},
        {"Head_M", 40, 25, -1, "HS"},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(c.distance) + " m");
        x += 10; // each soldier stands apart, so no other stands in the line of fire
        engine::Object* soldier = bystander(infantry_test::kRuRifleman, {x, 0.0f, c.distance}, "Baker" + std::to_string(int(x)));
        // Kill events from earlier cases stay in the list, so each case compares against the count
        // before its own shot.
        const size_t    killsBefore = eventsOf("kill").size();
        weapon->Damage             = c.damage;
        weapon->ammunitionCurrent  = 5;
        shootAt(soldier, c.part);
        EXPECT_FLOAT_EQ(healthOf(soldier)->health, c.healthAfter);
        const auto kills = eventsOf("kill");
        // A null killExt means that no kill is expected; an empty string means a kill whose extra
        // key is empty.
        if (!c.killExt) {
            EXPECT_EQ(kills.size(), killsBefore);
            continue;
        }
        ASSERT_EQ(kills.size(), killsBefore + 1);
        EXPECT_EQ(kills.back()["sname"], "Player");
        EXPECT_EQ(kills.back()["dname"], "Baker" + std::to_string(int(x)));
        EXPECT_EQ(kills.back()["wp"], "M1903");
        EXPECT_EQ(kills.back()["ext"], c.killExt);
    }
}

} // namespace
} // namespace soldier_test
