// The player's weapon: its magazine and reserve at start, the fill of a reload, the shot and its
// spread, the muzzle flash, the casing and the scope's aim look.

#include "WeaponFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <glm/gtx/vector_angle.hpp>

#include <cmath>

namespace soldier_test {
namespace {

using Weapons = WeaponFixture;

// The fixture sets only the magazine's figures; the start turns them into 8 rounds loaded and 8 *
// 5 = 40 in reserve. The first load is not taken out of the reserve.
TEST_F(Weapons, StartLoadsAFullMagazineAndCarriesTheSpareMagazinesAsReserve) {
    ready();
    EXPECT_EQ(weapon->GetAmmunitionCurrent(), kCapacity);
    EXPECT_EQ(weapon->GetAllTotal, kCapacity * kCarried);
    EXPECT_TRUE(weapon->IsFull());
    // The fixture sets PlayerMNv on the controller but not playerCamera on the weapon, so this
    // reference is filled in by the time ready() returns.
    EXPECT_EQ(weapon->playerCamera.get(), eye) << "shots leave from the soldier's eye";
    EXPECT_EQ(weapon->GetFieldOfViewMultiplierAim(), 1.0f) << "no scope";
}

// Counts before and after one fill. An amount of zero or less asks for a full magazine; a positive
// amount is the most rounds to insert.
struct FillCase {
    const char* what;
    int         current, reserve, amount;
    int         expectCurrent, expectReserve;
};

// The rounds moved are the least of the free room, the reserve and a positive amount. With 3
// loaded, 40 in reserve and 10 asked for, the room is 8 - 3 = 5, leaving 8 and 35. Rounds move
// rather than appear, so current plus reserve is the same before and after in each row.
TEST_F(Weapons, AFillNeverPassesTheCapacityNorTakesMoreThanTheReserveHolds) {
    const FillCase cases[] = {
        {"small reserve fills what it has", 3, 2, 0, 5, 0},
        {"large reserve fills the magazine", 3, 40, 0, 8, 35},
        {"a cycled insert adds one round", 3, 40, 1, 4, 39},
        {"an insert of many stops at the capacity", 3, 40, 10, 8, 35},
        {"an insert of many stops at the reserve", 3, 2, 5, 5, 0},
        {"a full magazine takes nothing", 8, 10, 1, 8, 10},
        {"an empty reserve gives nothing", 3, 0, 0, 3, 0},
        {"an empty reserve gives no insert", 3, 0, 1, 3, 0},
        {"a negative amount fills like zero", 0, 40, -1, 8, 32},
    };
    ready();
    for (const FillCase& c : cases) {
        // Both counts are written after ready(), because the start loads the weapon, and in each
        // row, so that no row inherits what the last one left.
        weapon->ammunitionCurrent = c.current;
        weapon->GetAllTotal       = c.reserve;
        weapon->FillAmmunition(c.amount);
        EXPECT_EQ(weapon->GetAmmunitionCurrent(), c.expectCurrent) << c.what;
        EXPECT_EQ(weapon->GetAllTotal, c.expectReserve) << c.what;
    }
}

// The sound depends on whether a round is left, the animator state on cycledReload. The third row
// has 2 rounds left, so it keeps the ordinary sound while entering the other state.
TEST_F(Weapons, AReloadSoundsByWhatIsLeftAndPlaysTheWeaponsReloadState) {
    struct Case {
        const char* what;
        int         current;
        bool        cycled;
        const char* clip, *state;
    };
    const Case cases[] = {
        {"rounds left", 2, false, "soldier_test_reload", "Reload"},
        {"an empty magazine", 0, false, "soldier_test_reload_empty", "Reload"},
        {"a round-by-round reload", 2, true, "soldier_test_reload", "Reload Open"},
    };
    weapon->audioClipReload      = tone("soldier_test_reload");
    weapon->audioClipReloadEmpty = tone("soldier_test_reload_empty");
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list of played sounds keeps growing over the rows, so each row measures from its own
        // starting size.
        const size_t playedBefore = world.system<engine::AudioSystem>().played().size();
        weapon->cycledReload      = c.cycled;
        weapon->ammunitionCurrent = c.current;
        // Null stands for no arms animator; the weapon's own animator must still enter the reload.
        weapon->Reload(nullptr);
        // The animator needs a frame to move into the reload state before its state can be read.
        frame();
        const auto& played = world.system<engine::AudioSystem>().played();
        ASSERT_EQ(played.size(), playedBefore + 1);
        EXPECT_EQ(played.back().clip, c.clip);
        EXPECT_EQ(played.back().gain, 1.0f) << "heard at full volume wherever the listener is";
        EXPECT_TRUE(weapon->GetAnimator()->getBool("Reloading"));
        EXPECT_TRUE(weapon->GetAnimator()->getCurrentStateInfo(0).isName(c.state));
    }
}

// Reload is handed the arms' animator so that the fill which empties the reserve can end the
// reload on both animators, not just the weapon's.
TEST_F(Weapons, ACycledReloadInsertsRoundByRoundAndEndsWhenTheReserveRunsDry) {
    weapon->cycledReload = true;
    engine::Object* armsObject = world.createObject("Arms");
    auto*           arms       = armsObject->addComponent<engine::Animator>();
    // The arms share the weapon's controller, which has the "Reloading" parameter the test sets
    // and reads.
    arms->controller           = asset<engine::AnimatorController>("player_weapon");
    ready();
    // There is room for 6 rounds but only 3 are in reserve, so the reload must end at 5 loaded,
    // short of the capacity of 8.
    weapon->ammunitionCurrent = 2;
    weapon->GetAllTotal       = 3;
    weapon->Reload(arms);
    // Raised by the test itself, so finding it false at the end shows that the weapon lowered it.
    arms->setBool("Reloading", true);
    frame();
    for (int inserted = 1; inserted <= 3; ++inserted) {
        weapon->FillAmmunition(1);
        EXPECT_EQ(weapon->GetAmmunitionCurrent(), 2 + inserted);
        EXPECT_EQ(weapon->GetAllTotal, 3 - inserted);
    }
    EXPECT_FALSE(weapon->GetAnimator()->getBool("Reloading")) << "the reserve is empty: the weapon stops reloading";
    EXPECT_FALSE(arms->getBool("Reloading")) << "and so do the arms";
}

TEST_F(Weapons, AShotSpendsOneRoundAndTheLastLeavesTheSlideBack) {
    ready();
    weapon->ammunitionCurrent = 2;
    // No frame runs between these shots, yet the second one counts: Fire does not itself wait out
    // the rate of fire.
    weapon->Fire();
    EXPECT_EQ(weapon->GetAmmunitionCurrent(), 1);
    EXPECT_FALSE(weapon->GetAnimator()->getBool("Slide Back"));
    weapon->Fire();
    EXPECT_EQ(weapon->GetAmmunitionCurrent(), 0);
    EXPECT_FALSE(weapon->HasAmmunition());
    EXPECT_TRUE(weapon->GetAnimator()->getBool("Slide Back"));
    weapon->Fire();
    EXPECT_EQ(weapon->GetAmmunitionCurrent(), 0) << "never below empty";
    // Zero brings the slide forward again even though no round has been loaded.
    weapon->SetSlideBack(0);
    EXPECT_FALSE(weapon->GetAnimator()->getBool("Slide Back"));
}

// The test shot has a projectile component on its root and one on its child. Arming the root's
// alone would leave the child without shooter, damage and weapon name, which the loop over all six
// components catches.
TEST_F(Weapons, EachShotLaunchesShotCountProjectilesArmedWithTheShooterDamageAndWeapon) {
    weapon->shotCount = 3;
    ready();
    weapon->Fire();
    const auto launched = shots();
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(projectiles().size(), 6u) << "each shot carries two projectile components";
    for (soldier::Projectile* p : projectiles()) {
        EXPECT_EQ(p->AttackerActor.get(), root) << p->object().name();
        EXPECT_EQ(p->Damage, 55) << p->object().name();
        EXPECT_EQ(p->WpID, "M1903") << p->object().name();
    }
    // This loop takes the three root objects, because the body that carries the velocity sits
    // there and not on the child.
    for (engine::Object* shot : launched) {
        EXPECT_NEAR(glm::distance(shot->transform().position(), eye->transform().position()), 0.0f, 1e-4f);
        const engine::Vec3 v = shot->getComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(glm::length(v), kSpeed, 1e-2f);
        // glm::angle expects unit vectors, so the velocity is normalized first.
        EXPECT_NEAR(glm::angle(glm::normalize(v), shot->transform().forward()), 0.0f, 1e-3f) << "it flies where it points";
    }
}

TEST_F(Weapons, AWeaponThatCannotFireSpendsNothingAndLaunchesNothing) {
    struct Case {
        const char* what;
        int         rpm;
        bool        withMuzzle;
    };
    // The order of the rows matters: the first one starts the weapon, so the second takes the
    // muzzle from a weapon already running. Its rate of 600 leaves the missing muzzle as the only
    // reason not to fire.
    for (const Case c : {Case{"no rate of fire", 0, true}, Case{"no muzzle", 600, false}}) {
        SCOPED_TRACE(c.what);
        weapon->roundsPerMinutes = c.rpm;
        if (!c.withMuzzle) weapon->muzzle.reset();
        if (!root->activeSelf()) ready();
        weapon->ammunitionCurrent = 4;
        weapon->Fire();
        EXPECT_EQ(weapon->GetAmmunitionCurrent(), 4);
        EXPECT_TRUE(shots().empty());
    }
    EXPECT_EQ(weapon->GetRateOfFire(), 600);
}

TEST_F(Weapons, ShotsScatterWithinTheSpreadTimesItsMultiplierAndASeedRepeatsThem) {
    constexpr float kSpread = 2.0f, kMultiplier = 0.5f;
    weapon->spread = kSpread;
    // Turned away from the world's axes, so that a scatter built around those instead of the eye's
    // own would show in the checks below.
    eye->transform().setEulerAngles({-10.0f, 135.0f, 0.0f}); // looking up and to the back left
    ready();
    // Refills before each shot, since 40 shots outlast a magazine of 8, and destroys each
    // projectile at once, so that the last entry of shots() is the one just fired.
    auto fire = [&](int count) {
        std::vector<engine::Vec3> directions;
        for (int i = 0; i < count; ++i) {
            weapon->ammunitionCurrent = kCapacity;
            weapon->Fire(kMultiplier);
            directions.push_back(shots().back()->transform().forward());
            world.destroyImmediate(*shots().back());
        }
        return directions;
    };
    engine::random::seed(7);
    const auto         first = fire(40);
    // In degrees: a spread of 2 times a multiplier of 0.5 allows 1 degree off the eye's forward
    // direction.
    const float        reach = kSpread * kMultiplier;
    const engine::Vec3 ahead = eye->transform().forward();
    float              widest = 0, widestAcross = 0, widestUp = 0;
    for (const engine::Vec3& d : first) {
        widest       = std::max(widest, glm::degrees(glm::angle(d, ahead)));
        // The dot product with the eye's right axis is the sine of the sideways angle, so asin
        // recovers that angle; abs treats left and right alike. The next line does the same for up
        // and down.
        widestAcross = std::max(widestAcross, glm::degrees(std::abs(std::asin(glm::dot(d, eye->transform().right())))));
        widestUp     = std::max(widestUp, glm::degrees(std::abs(std::asin(glm::dot(d, eye->transform().up())))));
    }
    // The extra hundredth leaves room for rounding in the angle.
    EXPECT_LE(widest, reach * 1.01f);
    // Whatever the heading, shots scatter both sideways and up and down.
    EXPECT_GT(widestAcross, 0.4f * reach);
    // At least one of the 40 shots must stray over 0.4 degrees on this axis too, which a scatter
    // along a single sideways line would fail.
    EXPECT_GT(widestUp, 0.4f * reach);
    // Restarts the same random sequence. Exact equality holds because both runs make the same
    // draws in the same order from an unmoved eye.
    engine::random::seed(7);
    EXPECT_EQ(fire(40), first);

    weapon->spread = 0;
    EXPECT_NEAR(glm::angle(fire(1).front(), eye->transform().forward()), 0.0f, 1e-4f) << "no spread: straight along the eye";
}

TEST_F(Weapons, TheMuzzleFlashesAndItsLightGoesOutAfterTheFlashDuration) {
    engine::Object* flash     = world.createObject("Flash", &muzzle->transform());
    auto*           particles = flash->addComponent<engine::render::ParticleSystem>();
    // With no play on waking, a playing flash after the shot can only come from the shot.
    particles->playOnAwake    = false;
    particles->loop           = false;
    auto* light               = flash->addComponent<engine::render::Light>();
    muzzle->flashLightDuration = 0.1f;
    ready(); // the muzzle finds its flash below it when it wakes, as content builds it
    EXPECT_FALSE(light->enabled()) << "dark between shots";

    weapon->Fire();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(light->enabled());
    // Counted from the first shot, the second falls at 0.05 s and moves the end of the light from
    // 0.10 s to 0.15 s. The check at 0.12 s therefore still finds it lit, and the one at 0.18 s
    // finds it dark.
    seconds(0.05f);
    weapon->Fire(); // a second shot keeps the light on for a full duration again
    seconds(0.07f);
    EXPECT_TRUE(light->enabled());
    seconds(0.06f);
    EXPECT_FALSE(light->enabled());
}

TEST_F(Weapons, ACasingLeavesTheEjectionPortAsThePortIsTurned) {
    engine::defineTemplate("soldier_test_case", {{"name", "Case"}});
    engine::Object* port = world.createObject("Port", &weapon->transform());
    // The port is both offset and turned from the gun, so a casing given the gun's or the eye's
    // pose would miss the checks.
    port->transform().setLocalPosition({0.03f, 0.02f, 0.1f});
    port->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    weapon->socketEjection = port->ref();
    weapon->prefabCasing   = {"soldier_test_case", &engine::templateById("soldier_test_case")};
    ready();
    weapon->EjectCasing();
    engine::Object* casing = world.find("Case");
    ASSERT_NE(casing, nullptr);
    EXPECT_NEAR(glm::distance(casing->transform().position(), port->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(casing->transform().forward(), port->transform().forward()), 0.0f, 1e-4f);

    // The casing template stays set, so the missing port alone holds the casing back. The first
    // casing has to go, or the search by name would find it again.
    weapon->socketEjection.reset();
    world.destroyImmediate(*casing);
    weapon->EjectCasing();
    EXPECT_EQ(world.find("Case"), nullptr) << "no port, no casing";
}

TEST_F(Weapons, AScopeShowsItsLensWhileAimingAndItsCoverOtherwise) {
    auto lens  = std::make_shared<engine::render::Material>();
    auto cover = std::make_shared<engine::render::Material>();
    // Slot 0 swaps between cover and lens, while -1 means there is no slot to swap. The night
    // vision object follows the aim if there is a slot or isJv is set; otherwise it stays active
    // throughout.
    struct Case {
        const char* what;
        int         materialIndex;
        bool        jv;
        bool        swaps, nightVision;
    };
    ready();
    const Case cases[] = {
        {"a scope with a lens slot", 0, false, true, true},
        {"a scope without a slot changes nothing", -1, false, false, false},
        {"a night scope keeps its material but shows night vision", -1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object* holder = world.createObject("Scope", &weapon->transform());
        // Kept inactive while it is put together, so that the scope wakes with its settings,
        // references and mesh in place.
        holder->setActive(false);
        auto* scope          = holder->addComponent<soldier::Scope>();
        scope->materialIndex = c.materialIndex;
        scope->isJv          = c.jv;
        scope->materialHidden = {"cover", cover};
        engine::Object* nv   = world.createObject("NightVision");
        scope->nightVision   = nv->ref();
        auto* mesh           = world.createObject("Tube", &holder->transform())->addComponent<engine::render::MeshRenderer>();
        // The scope is handed only the cover. The lens is whatever the mesh wears at this point,
        // so it must be remembered before the first swap to be put back on aiming.
        mesh->setMaterial(lens);
        holder->setActive(true);
        frame();
        EXPECT_EQ(mesh->material.asset, c.swaps ? cover : lens) << "not aiming at start";
        EXPECT_EQ(nv->activeSelf(), !c.nightVision);
        scope->OnAim();
        EXPECT_EQ(mesh->material.asset, lens);
        EXPECT_EQ(nv->activeSelf(), true);
        scope->OnAimStop();
        EXPECT_EQ(mesh->material.asset, c.swaps ? cover : lens);
        EXPECT_EQ(nv->activeSelf(), !c.nightVision);
    }
}

} // namespace
} // namespace soldier_test
