// The magazine of each soldier class on the real templates, the one-reload rule, and the
// agreement of the six side and class templates with their side and class.

#include "SoldierFixture.h"

#include "infantry/ClassSetup.h"
#include "infantry/ControlController.h"
#include "infantry/LineOfSight.h"
#include "infantry/TeamSetup.h"
#include "infantry/WeaponSoundEmitter.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using infantry::ClassSetup;

namespace {

/// Shoots while the class lets it; the rounds fired.
int emptyMagazine(ClassSetup& weapon) {
    // The limit ends the loop if CanShoot never refuses. The 1000 returned then fails the
    // comparison with MaxAmmo, where the test would otherwise hang.
    constexpr int kLimit = 1000;
    int           fired  = 0;
    // CanShoot is more than a question: the refused ask that ends this loop starts the reload.
    // Shoot alone does not, as the end of the Reload test shows.
    while (fired < kLimit && weapon.CanShoot()) {
        weapon.Shoot();
        ++fired;
    }
    return fired;
}

class Magazine : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Magazine, FiresAFullMagazineThenNothingForTheReloadTimeThenAFullOneAgain) {
    engine::Object* soldier = spawnSoldier(GetParam(), {0, 0, 0});
    ClassSetup*     weapon  = soldier->getComponent<ClassSetup>();
    ASSERT_NE(weapon, nullptr);
    // With a magazine of 0 the round counts below would match without a shot being fired.
    ASSERT_GT(weapon->MaxAmmo, 0);
    ASSERT_TRUE(weapon->FullAmmo());

    EXPECT_EQ(emptyMagazine(*weapon), weapon->MaxAmmo);
    EXPECT_TRUE(weapon->GetReloading());
    const double reloadStart = world.time().time;
    // The loop goes on while the next frame still ends before the reload does, so each check
    // inside falls strictly within the reload time. With a ReloadTime of 3, the last check comes
    // at less than 3 s.
    while (world.time().time + kFrame < reloadStart + weapon->ReloadTime) {
        frame();
        ASSERT_FALSE(weapon->CanShoot()) << "at " << world.time().time - reloadStart << " s of " << weapon->ReloadTime;
    }
    // The first of these frames reaches the end of the reload time, and the second leaves room for
    // the reload to finish.
    frames(2);
    EXPECT_FALSE(weapon->GetReloading());
    EXPECT_TRUE(weapon->FullAmmo());
    EXPECT_EQ(emptyMagazine(*weapon), weapon->MaxAmmo);
}

INSTANTIATE_TEST_SUITE_P(Classes, Magazine,
                         ::testing::Values("infantry_us_rifleman", "infantry_ru_machinegunner", "infantry_us_antitank"));

// A bare ClassSetup is enough here, which lets the test choose a small magazine and a known reload
// time instead of a template's values.
class Reload : public testing_support::WorldFixture {};

TEST_F(Reload, AskingAnEmptyMagazineAgainAndAgainStartsExactlyOneReload) {
    ClassSetup* weapon = spawn<ClassSetup>("Rifle");
    weapon->MaxAmmo    = 5;
    weapon->ReloadTime = 3;
    frame();
    for (int i = 0; i < weapon->MaxAmmo; ++i) weapon->Shoot();

    // Counted after the last shot and before the first ask, so that a rise of one stands for one
    // reload.
    const int routinesBefore = world.scheduler().activeCount();
    // Sixty frames with two asks each, CanShoot and Reload, make 120 chances to start a reload.
    // All of them must fall within the 3 s reload, as CanShoot has to stay false throughout.
    for (int i = 0; i < 60; ++i) {
        EXPECT_FALSE(weapon->CanShoot());
        weapon->Reload();
        frame();
    }
    EXPECT_EQ(world.scheduler().activeCount(), routinesBefore + 1);
    // Together with the sixty frames above, this passes the end of the 3 s reload.
    seconds(2.1f);
    ASSERT_TRUE(weapon->FullAmmo());

    // A second reload started by a later ask would fill the magazine again after this.
    for (int i = 0; i < weapon->MaxAmmo; ++i) weapon->Shoot();
    // Longer than a whole reload, so any extra one begun during the loop would have refilled the
    // magazine by now. CanShoot is left out on purpose, as asking it would start a reload.
    seconds(3.5f);
    EXPECT_EQ(weapon->currentAmmo, 0);
    EXPECT_FALSE(weapon->GetReloading());
}

struct TemplateCase {
    const char* id;
    int         side;
    const char* targetTag;
    bool        antiTank;
};

class SideAndClassTemplate : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(SideAndClassTemplate, CarriesItsSideEverywhereAndComesAliveUnderAI) {
    const TemplateCase& c       = GetParam();
    engine::Object*     soldier = spawnSoldier(c.id, {0, 0, 0});
    frames(3);

    EXPECT_EQ(soldier->tag(), "AI");
    EXPECT_EQ(soldier->getComponent<infantry::TeamSetup>()->Relationship, c.side);
    EXPECT_EQ(healthOf(soldier)->Relationship, c.side);
    auto* control = soldier->getComponent<infantry::ControlController>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Relationship, c.side);
    // Parts linked as AI components are switched off at wake until the unit is handed over. These
    // soldiers link neither components nor an agent, so nothing is switched off.
    EXPECT_TRUE(control->aiComponents.empty());
    EXPECT_FALSE(control->agent.wasSet());

    engine::Object* target = soldier->findChild("Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->tag(), c.targetTag);
    // CommanderTest puts its camera watchers on this layer too, with the same kind of collider.
    EXPECT_EQ(target->layer(), 24);
    ASSERT_NE(target->getComponent<engine::SphereCollider>(), nullptr);

    auto* weapon = soldier->getComponent<ClassSetup>();
    auto* sound  = soldier->getComponentInChildren<infantry::WeaponSoundEmitter>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->soundRange, weapon->SoundRange);
    EXPECT_EQ(soldier->getComponent<infantry::SoldierBehavior>()->isAntiTank, c.antiTank);

    // Nothing in the battle hands a soldier to the AI, so its AI must be live from the start.
    EXPECT_TRUE(soldier->getComponent<infantry::SoldierBehavior>()->isActiveAndEnabled());
    EXPECT_TRUE(soldier->getComponent<engine::nav::NavMeshAgent>()->isActiveAndEnabled());
    EXPECT_TRUE(soldier->getComponentInChildren<infantry::LineOfSight>()->isActiveAndEnabled());

    // The collider kept for the corpse must exist from the start but stay off while the soldier
    // lives.
    auto* corpse = healthOf(soldier)->capCod.get();
    ASSERT_NE(corpse, nullptr);
    EXPECT_FALSE(corpse->enabled());
}

// Three classes for each of the two sides. The targetTag follows the side, and antiTank is true
// for the antitank class alone.
INSTANTIATE_TEST_SUITE_P(Templates, SideAndClassTemplate,
                         ::testing::Values(TemplateCase{"infantry_us_rifleman", 0, "US", false},
                                           TemplateCase{"infantry_us_machinegunner", 0, "US", false},
                                           TemplateCase{"infantry_us_antitank", 0, "US", true},
                                           TemplateCase{"infantry_ru_rifleman", 1, "RU", false},
                                           TemplateCase{"infantry_ru_machinegunner", 1, "RU", false},
                                           TemplateCase{"infantry_ru_antitank", 1, "RU", true}),
                         [](const auto& p) { return std::string(p.param.id); });

} // namespace
