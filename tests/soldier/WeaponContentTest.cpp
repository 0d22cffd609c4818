// The nine weapons of the player's soldier as content builds them: each starts loaded, fires one
// projectile from the soldier's eye at its own speed carrying its name (a firearm's with its
// impact effects and tracer looks), and handles as its kind does.

#include "support/WorldFixture.h"

#include "soldier/Inventory.h"
#include "soldier/projectiles/Projectile.h"
#include "soldier/weapons/Weapon.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace soldier_test {
namespace {

// Chooses the handling expected of a weapon: BoltRifle alone is bolt-action with a cycled reload,
// Automatic alone fires automatically, and Launcher alone lacks CanUseCD, throws no casing and
// sends a slow projectile.
enum class WeaponKind { BoltRifle, Pistol, Automatic, Launcher };

struct WeaponCase {
    const char* name;
    WeaponKind        kind;
    // True where aiming must narrow the view, that is, where the aim multiplier falls below 1.
    bool        scoped;
};

class WeaponContent : public testing_support::WorldFixture {
protected:
    // The seed comes before the soldier is built, so random draws repeat from run to run. The
    // frame at the end lets his components start before a test reads them.
    WeaponContent() {
        engine::random::seed(1944);
        soldierRoot = world.instantiate(engine::templateById("player_soldier"), {0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
        soldierRoot->setActive(true);
        frame();
    }
    engine::Object* soldierRoot = nullptr;
};

TEST_F(WeaponContent, EveryWeaponStartsLoadedAndFiresItsOwnProjectileFromTheEye) {
    // Row i is equipped by index i and its name is then compared, so the rows must keep the
    // inventory's order.
    const WeaponCase cases[] = {
        {"M1903", WeaponKind::BoltRifle, false},     {"M1911", WeaponKind::Pistol, false},   {"Thompson", WeaponKind::Automatic, false},
        {"Mauser", WeaponKind::BoltRifle, false},    {"Mosin1891", WeaponKind::BoltRifle, false}, {"Type38", WeaponKind::BoltRifle, false},
        {"M1903-Sniper", WeaponKind::BoltRifle, true}, {"Bazooka", WeaponKind::Launcher, false}, {"Panzerfaust", WeaponKind::Launcher, false},
    };
    auto*                 inventory = soldierRoot->getComponentInChildren<soldier::Inventory>(true);
    const engine::Object* eye       = soldierRoot->findChild("PlayerCamera");
    ASSERT_TRUE(inventory && eye);
    // Equal counts keep the index loop inside the inventory and reveal a weapon that content has
    // but the table lacks.
    ASSERT_EQ(inventory->collectWeapons().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const WeaponCase& c = cases[i];
        SCOPED_TRACE(c.name);
        inventory->Equip(int(i));
        frame();
        // The cast itself checks nothing, so the runtime type is confirmed before any ammunition
        // or damage is read.
        auto* weapon = static_cast<soldier::Weapon*>(inventory->GetEquipped());
        ASSERT_TRUE(weapon && weapon->type().isA(soldier::Weapon::StaticType()));
        ASSERT_EQ(weapon->weaponName, c.name);
        ASSERT_TRUE(weapon->GetAttachmentManager() && weapon->GetAttachmentManager()->GetEquippedMuzzle());

        EXPECT_GT(weapon->GetAmmunitionTotal(), 0);
        EXPECT_EQ(weapon->GetAmmunitionCurrent(), weapon->GetAmmunitionTotal());
        // The reserve does not count the loaded magazine: 8 rounds with 5 magazines would give 40
        // besides the 8 already loaded.
        EXPECT_EQ(weapon->GetAllTotal, weapon->GetAmmunitionTotal() * weapon->GetMagazineTotal());
        EXPECT_GT(weapon->GetAllTotal, 0) << "spare rounds to reload with";
        EXPECT_GT(weapon->GetRateOfFire(), 0);
        EXPECT_TRUE(weapon->GetAutomaticallyReloadOnEmpty());
        EXPECT_EQ(weapon->IsBoltAction(), c.kind == WeaponKind::BoltRifle);
        EXPECT_EQ(weapon->HasCycledReload(), c.kind == WeaponKind::BoltRifle) << "clip-fed rifles load round by round";
        EXPECT_EQ(weapon->IsAutomatic(), c.kind == WeaponKind::Automatic);
        EXPECT_EQ(weapon->CanUseCD, c.kind != WeaponKind::Launcher);
        EXPECT_EQ(weapon->GetFieldOfViewMultiplierAim() < 1.0f, c.scoped);

        weapon->Fire();
        // The search covers the whole world, so a count of one depends on the previous weapon's
        // projectile being gone.
        const auto fired = world.findAll<soldier::Projectile>();
        ASSERT_EQ(fired.size(), 1u);
        soldier::Projectile* p = fired.front();
        EXPECT_EQ(p->WpID, c.name);
        EXPECT_EQ(p->Damage, weapon->Damage);
        EXPECT_EQ(p->AttackerActor.get(), soldierRoot);
        // No frame has run since the shot, so the projectile still stands where it was launched
        // and its velocity below is the launch velocity.
        EXPECT_NEAR(glm::distance(p->transform().position(), eye->transform().position()), 0.0f, 1e-4f);
        const float speed = glm::length(p->object().getComponent<engine::Rigidbody>()->velocity());
        EXPECT_NEAR(speed, weapon->projectileImpulse, 1e-2f);
        if (c.kind == WeaponKind::Launcher) EXPECT_LT(speed, 100.0f) << "a rocket is slow";
        else EXPECT_GT(speed, 200.0f);
        if (c.kind != WeaponKind::Launcher) {
            EXPECT_FALSE(p->metalImpacts.empty()) << "a bullet marks metal";
            EXPECT_FALSE(p->concreteImpacts.empty()) << "a bullet marks ground and walls";
            EXPECT_TRUE(p->H1 && p->H2) << "both tracer looks";
        }
        // Removed at once, without waiting for a frame, so the next weapon's search counts its own
        // shot alone.
        world.destroyImmediate(p->object());

        weapon->EjectCasing();
        EXPECT_EQ(world.find("Casing") != nullptr, c.kind != WeaponKind::Launcher) << "firearms throw a casing, launchers none";
        // A casing left behind would be found again in a launcher's pass, where none is expected.
        if (engine::Object* casing = world.find("Casing")) world.destroyImmediate(*casing);
    }
}

} // namespace
} // namespace soldier_test
