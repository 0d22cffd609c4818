// The player's bullet: what it meets and what it passes, how much it hurts a soldier and whom
// the kill is credited to, and that a fast bullet never steps past a thin collider.

#include "support/WorldFixture.h"

#include "infantry/BehaviorFixture.h"

#include "soldier/projectiles/Projectile.h"
#include "soldier/weapons/Weapon.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "contracts/SoldierVictim.h"

#include "engine/core/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace soldier_test {

/// A soldier as the bullet sees him: a root that takes damage and writes down every call.
class HitCounter : public contracts::SoldierVictim {
    BOCAGE_COMPONENT(HitCounter)
public:
    struct Hit {
        float       amount;
        std::string cause, weapon, ext;
    };
    std::vector<Hit> hits;
    void TakeDamage(float amount, std::string cause, int, std::string wpName, std::string ext) override {
        hits.push_back({amount, std::move(cause), std::move(wpName), std::move(ext)});
    }
};
BOCAGE_REGISTER(HitCounter, contracts::SoldierVictim) {}

namespace {

constexpr float kBulletTestSpeed = 800;
constexpr int   kBulletTestDamage     = 40;

/// Bullets from the real template, fired by hand at stand-in soldiers in an empty world.
class Bullets : public testing_support::WorldFixture {
protected:
    engine::Object* shooter = world.createObject("Player");

    /// A stand-in soldier named `name` whose hit colliders are boxes of `size` on layer 21,
    /// one per entry of `parts`: child name and position.
    HitCounter* standIn(const std::string& name, const std::vector<std::pair<std::string, engine::Vec3>>& parts,
                        const engine::Vec3& size = {0.3f, 0.3f, 0.3f}) {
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
        c->size      = {2.0f, 2.0f, 0.2f};
        c->isTrigger = trigger;
        return o;
    }
    /// A bullet of the player's leaving `from` along +z at `speed`.
    soldier::Projectile* fire(const engine::Vec3& from, float speed = kBulletTestSpeed) {
        engine::Object* o = world.instantiate(engine::templateById("player_bullet"), from, engine::kIdentityRotation);
        o->getComponent<engine::Rigidbody>()->setVelocity({0.0f, 0.0f, speed});
        auto* p          = o->getComponent<soldier::Projectile>();
        p->AttackerActor = shooter->ref();
        p->Damage        = kBulletTestDamage;
        p->WpID          = "M1903";
        return p;
    }
};

TEST_F(Bullets, ABulletNeverStepsPastAThinColliderWhereverItStandsInTheStep) {
    // 800 m/s covers 16 m per physics step; the plates stand at every part of a step.
    for (float distance : {3.0f, 10.1f, 16.05f, 23.9f, 31.99f, 47.3f}) {
        SCOPED_TRACE(distance);
        HitCounter* plate = standIn("Plate", {{"Chest_M", {0.0f, 1.5f, distance}}}, {0.3f, 0.3f, 0.05f});
        engine::Ref<soldier::Projectile> bullet = fire({0.0f, 1.5f, 0.0f})->ref<soldier::Projectile>();
        seconds(0.2f);
        ASSERT_EQ(plate->hits.size(), 1u);
        EXPECT_EQ(plate->hits[0].amount, float(kBulletTestDamage));
        EXPECT_FALSE(bullet) << "a hit ends the bullet";
        world.destroyImmediate(plate->object());
    }
}

TEST_F(Bullets, ABulletCrossingTwoHitCollidersInOneStepHurtsOnceWithTheFirst) {
    HitCounter* soldier = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 30.0f}}, {"Head_M", {0.0f, 1.5f, 30.4f}}});
    fire({0.0f, 1.5f, 22.0f}); // both colliders lie within the bullet's first step
    seconds(0.2f);
    ASSERT_EQ(soldier->hits.size(), 1u);
    EXPECT_EQ(soldier->hits[0].amount, float(kBulletTestDamage)) << "the chest is met first";
    EXPECT_EQ(soldier->hits[0].ext, "");
}

TEST_F(Bullets, WallsStopABulletWhileSightMoraleSpottingAndTheShootersOwnCollidersLetItPass) {
    struct Case {
        const char* what;
        int         layer;
        bool        trigger, shootersOwn, stops;
    };
    const Case cases[] = {
        {"a wall", engine::layer::kDefault, false, false, true},
        {"a tank's armour", engine::layer::kTankArmour, false, false, true},
        {"a soldier's spotting collider", engine::layer::kSpottable, false, false, false},
        {"a field-of-view trigger", engine::layer::kFieldOfView, true, false, false},
        {"a morale trigger", engine::layer::kMorale, true, false, false},
        {"a dead soldier's collider", engine::layer::kIgnored, false, false, false},
        {"the shooter's own hit collider", engine::layer::kSoldierHit, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object* obstacle = box("Obstacle", c.layer, {0.0f, 1.5f, 12.0f}, c.trigger, c.shootersOwn ? &shooter->transform() : nullptr);
        HitCounter*     soldier  = standIn("Baker", {{"Chest_M", {0.0f, 1.5f, 25.0f}}});
        fire({0.0f, 1.5f, 0.0f});
        seconds(0.2f);
        EXPECT_EQ(soldier->hits.size(), c.stops ? 0u : 1u);
        world.destroyImmediate(*obstacle);
        world.destroyImmediate(soldier->object());
    }
}

TEST_F(Bullets, TheDeadTakeNoDamageAndStillStopTheBullet) {
    HitCounter* dead   = standIn("Baker(Die)", {{"Chest_M", {0.0f, 1.5f, 10.0f}}});
    HitCounter* behind = standIn("Able", {{"Chest_M", {0.0f, 1.5f, 20.0f}}});
    fire({0.0f, 1.5f, 0.0f});
    seconds(0.2f);
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_TRUE(behind->hits.empty());
}

TEST_F(Bullets, ABulletThatMeetsNothingEndsAfterItsLifetime) {
    engine::Ref<soldier::Projectile> bullet = fire({0.0f, 1.5f, 0.0f}, 5.0f)->ref<soldier::Projectile>();
    const float                      life   = bullet->destroyAfter;
    seconds(life - 0.1f);
    EXPECT_TRUE(bullet);
    seconds(0.2f);
    EXPECT_FALSE(bullet);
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
        engine::Object* gun   = world.createObject("Gun", &eye->transform());
        weapon                = gun->addComponent<soldier::Weapon>();
        weapon->weaponName    = "M1903";
        weapon->spread        = 0;
        weapon->projectileImpulse = kBulletTestSpeed;
        weapon->prefabProjectile  = {"player_bullet", &engine::templateById("player_bullet")};
        auto* magazine            = world.createObject("Magazine", &gun->transform())->addComponent<soldier::Magazine>();
        magazine->ammunitionTotal = 5;
        auto* muzzle              = world.createObject("Muzzle", &gun->transform())->addComponent<soldier::Muzzle>();
        auto* attachments         = gun->addComponent<soldier::WeaponAttachmentManager>();
        attachments->magazine     = magazine->ref<soldier::Magazine>();
        attachments->muzzle       = muzzle->ref<soldier::Muzzle>();
        frame();
    }

    /// Looks at the middle of the soldier's collider `part` and fires once.
    void shootAt(engine::Object* soldier, const std::string& part) {
        engine::Vec3 low, high;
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
        const size_t    killsBefore = eventsOf("kill").size();
        weapon->Damage             = c.damage;
        weapon->ammunitionCurrent  = 5;
        shootAt(soldier, c.part);
        EXPECT_FLOAT_EQ(healthOf(soldier)->health, c.healthAfter);
        const auto kills = eventsOf("kill");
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
