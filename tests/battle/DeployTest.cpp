// The player's deployment cycle in the Farmland scene, played with a finger: loadout, spawn
// points, deploy, weapon change, death and redeploy.

#include "FarmlandFixture.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/spawn/SpawnItem.h"
#include "contracts/BattleHud.h"

#include "soldier/Character.h"
#include "soldier/Inventory.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/physics/Rigidbody.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace battle_test {
namespace {

using engine::Object;

// Drives the deployment screens with finger taps and checks the manager, the soldier and the event
// log after each stage. The path runs from the loadout through its confirm button to the map
// screen, where a spawn point is chosen and the deploy button pressed; a death leads back to the
// loadout after about six seconds. Flag ownership is set by hand instead of being fought for. The
// map's points refresh shortly after it opens, so tests change flags first, then open it and wait.
class Deploy : public FarmlandFixture {
protected:
    // Writes the owner straight into the point: 0 or 1 for a side, -1 for nobody. The deploy
    // button's alert follows at the next press, but the points offered on the map change when the
    // screen is opened again.
    void setFlag(const std::string& point, int side) {
        at("/FlagPoints/" + point)->getComponent<battle::zt_FlagPointMode>()->NowTeam = side;
    }
    // Expected alerts are looked up by key, so the tests do not depend on the wording or language
    // of the texts.
    std::string text(const char* key) { return engine::text::service().text(key); }
    /// The player leaves the map screen for the loadout, as a death brings him there, and
    /// confirms it: the map screen opens again and its points refresh.
    void reopenMap() {
        // The loadout has to be showing before the tap, since the finger aims at the confirm
        // button's place on screen. The wait gives the reopened map time to refresh its points.
        at(hud::kMap)->setActive(false);
        at(hud::kLoadout)->setActive(true);
        tap(hud::kConfirm);
        seconds(0.3f);
    }
};

TEST_F(Deploy, WithoutAChosenPointTheAlertSaysWhetherThereArePointsToChoose) {
    startBattle(0);
    setFlag("US_Base", -1); // the base lost: the player's side holds no flag point
    tap(hud::kConfirm);
    tap(hud::kDeploy);
    EXPECT_EQ(alertText(), text("no_point")) << "the player's side holds no flag point";
    tap(hud::kAlert + "/Window/OkButton");
    EXPECT_FALSE(shown(hud::kAlert));

    // Nothing has been chosen in either half of the test. Owning one point is what turns the alert
    // from no_point into need_point, and this is noticed without reopening the map.
    setFlag("Point_B", 0);
    tap(hud::kDeploy);
    EXPECT_EQ(alertText(), text("need_point")) << "a point of the player's side is there to be chosen";
    EXPECT_TRUE(shown(hud::kMap)) << "no deploy without a point";
    EXPECT_FALSE(soldier()->object().activeSelf()) << "the soldier waits, inactive";
}

TEST_F(Deploy, SpawnPointsOfferThePointsThePlayersSideHoldsItsBaseAmongThem) {
    startBattle(1);
    // Both flags are set before the map first opens. Side 1 then holds its base and Point_C, while
    // Point_A belongs to the other side and Point_B to nobody, which covers the ways a point can
    // be closed.
    setFlag("Point_C", 1);
    setFlag("Point_A", 0);
    tap(hud::kConfirm);
    seconds(0.3f);
    for (const char* open : {"RU_Base", "Point_C"}) EXPECT_TRUE(offered(open)) << open;
    for (const char* closed : {"US_Base", "Point_A", "Point_B"}) EXPECT_FALSE(offered(closed)) << closed;
    auto* pointC = at(hud::spawnPoint("Point_C"))->getComponent<battle::SpawnItem>();
    EXPECT_TRUE(pointC->myBtn->interactable);

    tap(hud::spawnPoint("Point_C"));
    EXPECT_EQ(manager()->SelItem.get(), pointC);
    at(hud::kMap)->setActive(false);
    // Dropping the UI selection while the map is hidden means the highlight found later was set by
    // the reopening and is not left over from the tap.
    engine::ui::UiSystem::of(world).setSelected(nullptr);
    at(hud::kMap)->setActive(true);
    seconds(0.3f);
    EXPECT_EQ(engine::ui::UiSystem::of(world).selected(), &pointC->object()) << "the chosen point is highlighted again";
    // The item is closed but stays chosen, so the deploy button must look at the chosen item's
    // state too. It is opened again below so that the next loss comes from the flag alone.
    pointC->SetOn(false);
    tap(hud::kDeploy);
    EXPECT_EQ(alertText(), text("no_point")) << "a chosen point that is closed";
    tap(hud::kAlert + "/Window/OkButton");
    pointC->SetOn(true);
    // The point falls while the player looks at the loadout again.
    at(hud::kMap)->setActive(false);
    setFlag("Point_C", 0);
    at(hud::kMap)->setActive(true);
    seconds(0.3f);
    EXPECT_FALSE(offered("Point_C"));
    EXPECT_EQ(manager()->SelItem.get(), nullptr) << "the lost point is no longer chosen";
    tap(hud::kDeploy);
    EXPECT_EQ(alertText(), text("need_point")) << "the side still holds its base, to be chosen";
}

TEST_F(Deploy, APointWonSinceTheMapScreenLastOpenedIsOfferedWhenItOpensAgain) {
    startBattle(0);
    tap(hud::kConfirm);
    seconds(0.3f);
    EXPECT_TRUE(offered("US_Base"));
    EXPECT_FALSE(offered("Point_B")) << "free when the map screen first opened";

    setFlag("Point_B", 0);
    reopenMap();
    EXPECT_TRUE(offered("Point_B")) << "captured since";
    tap(hud::spawnPoint("Point_B"));
    EXPECT_EQ(manager()->SelItem.get(), at(hud::spawnPoint("Point_B"))->getComponent<battle::SpawnItem>());

    // With Point_B taken by the other side and the base held by nobody, side 0 has nothing left.
    // This checks that the refresh withdraws points it had offered, as well as adding new ones.
    setFlag("Point_B", 1);
    setFlag("US_Base", -1);
    reopenMap();
    EXPECT_FALSE(offered("Point_B"));
    EXPECT_FALSE(offered("US_Base"));
    tap(hud::kDeploy);
    EXPECT_EQ(alertText(), text("no_point")) << "the side holds no point";
    tap(hud::kAlert + "/Window/OkButton");

    setFlag("US_Base", 0);
    reopenMap();
    EXPECT_TRUE(offered("US_Base")) << "the base won back";
    deployAt("US_Base");
    EXPECT_FALSE(shown(hud::kMap));
    EXPECT_TRUE(soldier()->object().activeSelf()) << "deployed at the base";
}

TEST_F(Deploy, TheChosenWeaponsReachTheSoldierAndItsButtons) {
    startBattle(0);
    tap(hud::slot(2));
    // No main weapon has been picked yet, so M1903 is the one the loadout starts with, and
    // offering it to the second slot is refused.
    tap(hud::weapon("M1903"));
    EXPECT_EQ(alertText(), text("sel_other_1")) << "the main weapon cannot be the second one too";
    tap(hud::kAlert + "/Window/OkButton");
    chooseWeapons("Mosin1891", "Panzerfaust");
    // The ids are positions in the inventory's weapon list: 4 is Mosin1891 and 8 is Panzerfaust.
    // The equipped index and the button pictures below are compared through the same numbering.
    EXPECT_EQ(manager()->MainWid, 4);
    EXPECT_EQ(manager()->GuestWid, 8);
    deployAt("US_Base");
    soldier::Inventory* inventory = soldier()->character->inventory.get();
    EXPECT_EQ(inventory->GetEquippedIndex(), 4) << "the soldier wakes holding the main weapon";
    EXPECT_EQ(inventory->GetEquipped()->weaponName, "Mosin1891");
    const std::vector<soldier::WeaponBehaviour*> weapons = inventory->collectWeapons();
    for (const auto& [button, index] : {std::pair{"WeaponButton1", 4}, std::pair{"WeaponButton2", 8}}) {
        SCOPED_TRACE(button);
        const auto* picture = at(hud::kCanvas + "PCtrUI/" + button + "/Picture")->getComponent<engine::ui::Image>();
        EXPECT_EQ(picture->sprite.get(), weapons[size_t(index)]->GetSpriteBody().get()) << "the button shows its weapon";
        EXPECT_TRUE(picture->enabled());
    }

    tap(hud::kCanvas + "PCtrUI/WeaponButton2");
    // A tap lasts two frames, too short for the change to finish, so the old weapon is still the
    // equipped one. One second later the new weapon is in hand and NowSlot has gone from 0 to 1.
    EXPECT_EQ(inventory->GetEquipped()->weaponName, "Mosin1891") << "the rifle is being put away";
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquipped()->weaponName, "Panzerfaust");
    EXPECT_EQ(manager()->NowSlot, 1);
    EXPECT_FALSE(shown(hud::kCanvas + "PCtrUI/WeaponButton1/Highlight"));
    EXPECT_TRUE(shown(hud::kCanvas + "PCtrUI/WeaponButton2/Highlight"));

    // The lock is set by hand in place of firing the launcher. Waiting the full second that a
    // change takes shows that the press was refused and not merely slow.
    manager()->rpgRed = true;
    tap(hud::kCanvas + "PCtrUI/WeaponButton1");
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquipped()->weaponName, "Panzerfaust") << "the launcher lock refuses the change";
    manager()->rpgRed = false;
    tap(hud::kCanvas + "PCtrUI/WeaponButton1");
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquipped()->weaponName, "Mosin1891");
    EXPECT_EQ(manager()->NowSlot, 0);
}

TEST_F(Deploy, AChosenThrowableIsWhatTheGrenadeButtonShows) {
    // (loadout entry, the throwable's name, which is also its picture's)
    const std::pair<const char*, const char*> cases[] = {{"Throwable1", "F-1"}, {"Throwable2", "M24"}};
    for (const auto& [entry, name] : cases) {
        SCOPED_TRACE(entry);
        // Starts over for each throwable, since the first round ends with the soldier deployed and
        // the loadout closed.
        startBattle(0);
        tap(hud::kLoadout + "/Weapons/" + entry);
        // Stops the test before the target pointer is followed when the tap has chosen nothing.
        ASSERT_NE(manager()->selGD.target, nullptr);
        EXPECT_EQ(manager()->selGD.target->root.value("name", ""), name);
        EXPECT_EQ(at(hud::slot(3) + "/Slot3")->getComponent<engine::ui::Image>()->sprite.id, name);
        tap(hud::kConfirm);
        deployAt("US_Base");
        EXPECT_EQ(at(hud::kCanvas + "PCtrUI/GrenadeButton/ExtSolt")->getComponent<engine::ui::Image>()->sprite.id, name);
    }
}

TEST_F(Deploy, HitsWearTheSoldierDownAndTheKillIsReported) {
    startBattle(0);
    // The icon is stored under lower-case hs while the fatal hit below passes HS, so the lookup
    // has to ignore case for the kill line to carry the icon.
    manager()->extIcons = {{"hs", std::make_shared<engine::ui::Sprite>()}};
    chooseWeapons("M1903", "M1911");
    deployAt("US_Base");
    soldier::PlayerController* player = soldier();
    player->AddDamage(50, "", false, 1, "Mosin1891", "");
    EXPECT_EQ(player->MyHP, 100) << "no attacker name, no damage";
    player->AddDamage(60, "Orlov", false, 1, "Mosin1891", "");
    // 100 - 60 leaves 40, and the bar shows 40 / 100 = 0.4. The message list stays empty because a
    // wound is not reported, just the kill.
    EXPECT_EQ(player->MyHP, 40);
    EXPECT_FLOAT_EQ(manager()->HPBar->fillAmount, 0.4f);
    EXPECT_TRUE(manager()->msgs.empty());

    player->AddDamage(40, "Orlov", false, 1, "Mosin1891", "HS");
    EXPECT_EQ(player->MyHP, 0) << "exactly zero is a death";
    EXPECT_EQ(player->object().name(), "Player (Die)");
    ASSERT_EQ(manager()->msgs.size(), 1u);
    const battle::MsgToolData& line = manager()->msgs.front();
    EXPECT_EQ(line.sname, "Orlov");
    EXPECT_EQ(line.dname, "Player");
    EXPECT_EQ(line.wp, "Mosin1891");
    EXPECT_EQ(line.ext, manager()->extIcons[0].asset);
    EXPECT_EQ(line.scolor, contracts::kRedColor);
    EXPECT_EQ(line.dcolor, contracts::kBlueColor);
    ASSERT_NE(settings()->GetUserScore("Orlov"), nullptr);
    EXPECT_EQ(settings()->GetUserScore("Orlov")->TeamUserKill, 1);
    EXPECT_EQ(settings()->GetUserScore("Player")->TeamUserDie, 1);

    // The fallen soldier object still exists at this point, so a late hit can reach it. A second
    // line here would mean one death reported twice.
    player->AddDamage(40, "Orlov", false, 1, "Mosin1891", "");
    EXPECT_EQ(manager()->msgs.size(), 1u) << "the dead take no more damage";
    EXPECT_EQ(manager()->MyD, 0) << "counted when the fallen soldier is removed";
    // Removal comes 6 s after the death; the extra 0.1 s keeps the check off the boundary.
    seconds(6.1f);
    EXPECT_EQ(manager()->MyD, 1);
}

TEST_F(Deploy, AChosenVehicleReplacesThePreviousPlayerTank) {
    startBattle(0);
    const engine::Template& spawner = engine::defineTemplate("test_tank_spawner", nlohmann::json{{"name", "Spawner"}});
    const engine::Template& tank    = engine::defineTemplate("test_tank", nlohmann::json{{"name", "Tank"}});
    Object*                   previous = world.createObject("PlayerTankTmp");
    // PTank will refer to this child and not to its parent, so the deploy has to climb from the
    // hull to the root to remove the tank.
    Object*                   hull     = world.createObject("MainBody", &previous->transform());
    // A weak reference, taken while the object is alive: it turns false once the object is
    // destroyed, whereas the raw pointer could no longer be used.
    const engine::Ref<Object> gone     = previous->ref();
    manager()->PTank       = hull->ref();
    manager()->PlayerTkObj = engine::TemplateRef{"test_tank_spawner", &spawner};
    manager()->tmpSel      = engine::TemplateRef{"test_tank", &tank};
    tap(hud::kConfirm);
    deployAt("US_Base");
    EXPECT_FALSE(gone) << "the whole previous tank goes";
    // The template is called Spawner, so finding PlayerTank shows that the deploy created the
    // spawner and gave it this name.
    EXPECT_NE(world.find("PlayerTank"), nullptr) << "the new tank's spawner";
}

TEST_F(Deploy, DeathDropsTheCameraWhereTheSoldierFellAndTheLoadoutReturns) {
    startBattle(0);
    chooseWeapons("Thompson", "M1911");
    deployAt("US_Base");
    // The soldier is not moved after deploying, so the spawn node's position serves as the place
    // of death in both rounds.
    const engine::Vec3 fell = at(hud::spawnNode("US_Base"))->transform().position();
    Object*            cam  = at("/DefaultCamera");

    // The second round repeats the whole cycle to show that nothing of the first remains: the
    // camera gets its body again and the counters rise by one.
    for (int death = 1; death <= 2; ++death) {
        tap(hud::kSelfDestroy);
        soldier::PlayerController* player = soldier();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->object().name(), "Player (Die)");
        // The score row counts a death at once, but MyD lags behind until the body is removed: it
        // is 0 during the first fall and 1 during the second.
        EXPECT_EQ(manager()->MyD, death - 1) << "counted when the fallen soldier is removed";
        EXPECT_TRUE(cam->activeSelf()) << "the death camera";
        EXPECT_NE(cam->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_LT(engine::math::distance(cam->transform().position(), fell), 1.0f);
        seconds(2.0f);
        EXPECT_LT(cam->transform().position().y, fell.y + 0.5f) << "the camera lies on the ground";
        EXPECT_GT(cam->transform().position().y, fell.y - 0.5f) << "and has not fallen through it";
        EXPECT_FALSE(shown(hud::kLoadout));
        // 2.0 + 4.1 = 6.1 s since the death, just past the 6 s delay. The check before it, at 2 s,
        // proves the loadout did not come back early.
        seconds(4.1f);
        EXPECT_TRUE(shown(hud::kLoadout)) << "6 s after the death";
        EXPECT_EQ(soldier(), nullptr) << "the fallen soldier is removed";
        EXPECT_EQ(manager()->MyD, death);

        const contracts::TeamScore* row = settings()->GetUserScore("Player");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->TeamUserDie, death);
        EXPECT_EQ(row->TeamUserKill, 0) << "a self-kill counts as a death only";

        chooseWeapons("Thompson", "M1911");
        deployAt("US_Base");
        ASSERT_NE(soldier(), nullptr) << "a new soldier";
        EXPECT_TRUE(soldier()->object().activeSelf());
        EXPECT_FALSE(cam->activeSelf());
        // The rigid body must be taken off when the soldier returns, so that the next death can
        // add a new one and drop the camera from the new place.
        EXPECT_EQ(cam->getComponent<engine::Rigidbody>(), nullptr);
    }
    const auto deploys = eventsOf("deploy"), redeploys = eventsOf("redeploy"), deaths = eventsOf("player_death");
    // The deployment before the loop is logged as deploy and the two inside it as redeploy, so
    // three deployments give 1 and 2 events.
    EXPECT_EQ(deploys.size(), 1u);
    EXPECT_EQ(redeploys.size(), 2u);
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(deaths[1].value("deaths", 0), 2);
    // The event names M1911, the second weapon of the loadout, although Thompson was chosen as the
    // main one.
    EXPECT_EQ(deaths[0].value("weapon", ""), "M1911");
}

} // namespace
} // namespace battle_test
