// The battle manager's small services: icon tables, the impact sound pool, pause, the look
// sensitivity slider, and getting in and out of the tank.

#include "ManagerFixture.h"

#include "battle/spawn/InventorMgr.h"
#include "battle/spawn/WItem.h"
#include "contracts/StoreKeys.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace battle_test {
namespace {

using battle::CombatAssetHolder;
using engine::Object;

// Has no SetUp that wakes the manager: each test calls wake() itself once its extra references are
// set. The icon test never does, because the lookups work on the lists alone.
class ManagerServices : public ManagerFixture {};

TEST_F(ManagerServices, IconTablesPickByKeyAndFallBackToTheDefault) {
    // The lookups go from key to a position in these lists, so the order of the pushes is part of
    // what is tested: "Tgun" belongs to the fifth extra icon, index 4.
    for (const char* id : {"hs", "cd", "bomb", "jgun", "tgun"}) holder->extIcons.push_back(sprite(id));
    for (const char* id : {"m1903", "m1911", "thompson", "mauser", "mosin", "type38", "sniper", "bazooka", "panzerfaust"})
        holder->wpIcons.push_back(sprite(id));
    holder->DefTM = sprite("default");
    // Turns a returned sprite back into the id it was registered under by comparing asset
    // pointers, which works because sprite() gives each entry its own asset. The lists are copied
    // in the loop, but the copies share those assets. A "?" means the sprite came from neither
    // list and is not the default.
    auto idOf = [this](const std::shared_ptr<engine::ui::Sprite>& s) {
        for (const auto& list : {holder->extIcons, holder->wpIcons})
            for (const auto& r : list)
                if (r.asset == s) return r.id;
        return s == holder->DefTM.asset ? std::string("default") : std::string("?");
    };
    // The last two rows pin down the fallback: an empty key gets the default, and so does "hs",
    // because keys are matched with their case.
    const std::pair<const char*, const char*> ext[] = {{"HS", "hs"},     {"CD", "cd"},      {"Bomb", "bomb"}, {"Jgun", "jgun"},
                                                       {"Tgun", "tgun"}, {"", "default"}, {"hs", "default"}};
    for (const auto& [key, id] : ext) EXPECT_EQ(idOf(holder->GetExtIcon(key)), id) << "extra key '" << key << "'";
    const std::pair<const char*, const char*> weapons[] = {
        {"M1903", "m1903"},   {"M1911", "m1911"},       {"Thompson", "thompson"},       {"Mauser", "mauser"},
        {"Mosin1891", "mosin"}, {"Type38", "type38"},   {"M1903-Sniper", "sniper"},      {"Bazooka", "bazooka"},
        {"Panzerfaust", "panzerfaust"}, {"", "default"}, {"Luger", "default"}};
    for (const auto& [name, id] : weapons) EXPECT_EQ(idOf(holder->GetWpIcon(name)), id) << "weapon '" << name << "'";

    // Only indexes 0 and 1 remain, while "Tgun" needs index 4.
    holder->extIcons.resize(2);
    EXPECT_EQ(idOf(holder->GetExtIcon("Tgun")), "default") << "a short icon list falls back instead of overrunning";
}

TEST_F(ManagerServices, ImpactSoundPoolHandsOutSixPlayersAndTakesThemBack) {
    // The pool's players are built from this template, so it is registered and assigned before
    // wake(). With playOnAwake off, a player makes no sound until PlayerEF gives it a clip.
    const engine::Template& player = engine::defineTemplate("test_impact_sound", nlohmann::json::parse(R"({
        "name": "Impact", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "AudioSourceLib", "Ad": "."}]})"));
    holder->AIJetGunHitADObj = engine::TemplateRef{"test_impact_sound", &player};
    wake();
    frame();
    std::vector<battle::AudioSourceLib*> taken;
    // Asking for a player is enough to reserve it: none of these has played anything yet, and
    // still the set below must show that all the pointers differ.
    for (int i = 0; i < battle::kAircraftImpactSounds; ++i) taken.push_back(holder->getAD());
    for (battle::AudioSourceLib* lib : taken) ASSERT_NE(lib, nullptr);
    EXPECT_EQ(std::set<battle::AudioSourceLib*>(taken.begin(), taken.end()).size(), taken.size());
    EXPECT_EQ(holder->getAD(), nullptr) << "a seventh impact finds no free player";

    // 100 mono samples at 1000 per second last 0.1 s. The player is due back 0.2 s after that, at
    // 0.3 s, so the wait of 0.35 s just passes the moment.
    auto clip = std::make_shared<engine::AudioClip>("hit", 1000, 1, std::vector<int16_t>(100, 500));
    taken[2]->PlayerEF({3.0f, 0.0f, 4.0f}, clip);
    EXPECT_EQ(taken[2]->transform().position(), engine::Vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(holder->getAD(), nullptr) << "still playing";
    seconds(0.35f);
    // The other players were taken but never played, so they stay reserved, and the one free
    // player has to be taken[2].
    EXPECT_EQ(holder->getAD(), taken[2]) << "free 0.2 s after its clip";
}

TEST_F(ManagerServices, PauseStopsTimeAndShowsThePanel) {
    wake();
    // The fixture creates the panel active, so it is hidden first; otherwise the check that OnPS
    // shows it would prove nothing. OnPS is a toggle, and the second call must undo the flag's
    // effects on both time and panel.
    holder->PSUI->setActive(false);
    holder->OnPS();
    EXPECT_TRUE(holder->ps);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(holder->PSUI->activeSelf());
    holder->OnPS();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(holder->PSUI->activeSelf());
}

TEST_F(ManagerServices, SensitivitySliderShowsAndStoresTheLookSpeed) {
    auto* slider            = widget<engine::ui::Slider>("Sensitivity");
    auto* label             = widget<engine::ui::Text>("SensitivityLabel");
    // With a maximum of 10 the label reads as a share of the range: 2.0 shows as 20% and 4.1 as
    // 41%.
    slider->maxValue        = 10;
    holder->S_Sensitivity   = slider->ref<engine::ui::Slider>();
    holder->S_T_Sensitivity = label->ref<engine::ui::Text>();
    wake();
    frame();
    // Nothing has been stored yet, so the manager falls back to 2.0 and passes it on to the slider
    // and the label.
    EXPECT_FLOAT_EQ(holder->Sensitivity, 2.0f) << "absent key";
    EXPECT_FLOAT_EQ(slider->value, 2.0f);
    EXPECT_EQ(label->text, "20%");

    // The test sets the value directly and then calls OnSetS itself, which copies it to the label,
    // the field and the store.
    slider->value = 4.1f;
    holder->OnSetS();
    EXPECT_EQ(label->text, "41%");
    EXPECT_FLOAT_EQ(holder->Sensitivity, 4.1f);
    // The fallback passed here is 0, so a key that was never written cannot pass for 4.1.
    EXPECT_FLOAT_EQ(store().getFloat(contracts::keys::kSensitivity, 0), 4.1f);
}

TEST_F(ManagerServices, ExtraEntriesChooseTheThrowableOrTheVehicle) {
    auto* loadout = managerObject->addComponent<battle::InventorMgr>();
    loadout->Slot3 = widget<engine::ui::Image>("Slot3")->ref<engine::ui::Image>();
    loadout->Slot4 = widget<engine::ui::Image>("Slot4")->ref<engine::ui::Image>();
    holder->ExtSolt = widget<engine::ui::Image>("ExtSolt")->ref<engine::ui::Image>();
    // "Grenade" is put second on purpose of the check below: simply taking the first sprite would
    // give "Smoke".
    holder->extSpr  = {sprite("Smoke"), sprite("Grenade")};
    wake();
    // Builds a list entry with its own icon and a template registered as "test_" plus the name.
    // The template's id, its name and the icon's id all differ, for example "test_Grenade",
    // "Grenade" and "GrenadeIcon", so the checks can tell which of them was used.
    auto entry = [this](const char* name, bool vehicle) {
        const engine::Template& offered = engine::defineTemplate(std::string("test_") + name, nlohmann::json{{"name", name}});
        auto* e    = widget<battle::WItemExt>(name);
        e->Wicon   = widget<engine::ui::Image>(std::string(name) + "Icon")->ref<engine::ui::Image>();
        e->Wicon->sprite = sprite(std::string(name) + "Icon");
        e->ExtObj  = engine::TemplateRef{std::string("test_") + name, &offered};
        e->isZWQ   = vehicle;
        return e;
    };
    // isZWQ decides where Swp puts the choice: when false the template goes to selGD and the icon
    // to Slot3, when true they go to tmpSel and Slot4. Neither call may disturb the other's
    // choice.
    entry("Grenade", false)->Swp();
    entry("Sherman", true)->Swp();
    EXPECT_EQ(holder->selGD.id, "test_Grenade");
    EXPECT_EQ(holder->tmpSel.id, "test_Sherman");
    EXPECT_EQ(loadout->Slot3->sprite.id, "GrenadeIcon");
    EXPECT_EQ(loadout->Slot4->sprite.id, "ShermanIcon");
    // The match is made on the template's name, "Grenade", not on its id "test_Grenade".
    holder->InitExt();
    EXPECT_EQ(holder->ExtSolt->sprite.id, "Grenade") << "the throwable button shows the icon named like the throwable";
}

// A tank with its hull as a child, and a soldier with his aim point as a child. The holder is
// given the tank and the aim point, not the hull or the soldier's body. PDV depends on the hull
// being called "MainBody", so renaming it in a scene would stop the player getting in.
class GettingIn : public ManagerFixture {
protected:
    Object* tank = world.createObject("Tiger");
    Object* hull = world.createObject("MainBody", &tank->transform());
    Object* body = world.createObject("Player");
    Object* aim  = world.createObject("PlayerAim", &body->transform());

    void SetUp() override {
        wake();
        holder->PTank     = tank->ref();
        holder->PlayerAim = aim->ref();
        holder->PlayerRelationship = 1;
        // The fixture leaves all panels active. Hiding these two gives the state of a soldier on
        // foot, so that each switch in the tests is a visible change.
        holder->PCtrTankUI->setActive(false);
        holder->PEbtn->setActive(false);
    }
};

TEST_F(GettingIn, TheSoldierRidesInTheHullAndLeavesANeutralTank) {
    // Getting in parents the soldier to the hull and deactivates him, while the tank takes over
    // the name "Player" and the hull gets the tag of side 1.
    holder->PDV(1);
    EXPECT_EQ(body->transform().parent(), &hull->transform());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(tank->name(), "Player");
    EXPECT_EQ(hull->tag(), "RUGround");
    EXPECT_TRUE(holder->PCtrTankUI->activeSelf());
    EXPECT_FALSE(holder->PCtrUI->activeSelf());
    EXPECT_TRUE(holder->PEbtn->activeSelf());
    EXPECT_FALSE(holder->PCbtn->activeSelf());

    // Getting out undoes the parenting and the panels, but the tank does not get its old name
    // "Tiger" back: it becomes "PlayerTankTmp", and its hull loses the side's tag.
    holder->PDV(0);
    EXPECT_EQ(body->transform().parent(), nullptr);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(tank->name(), "PlayerTankTmp");
    EXPECT_EQ(hull->tag(), "Untagged");
    EXPECT_TRUE(holder->PCtrUI->activeSelf());
    EXPECT_FALSE(holder->PCtrTankUI->activeSelf());
    EXPECT_FALSE(holder->PEbtn->activeSelf());
}

TEST_F(GettingIn, NothingHappensWithADestroyedTankOrMissingPieces) {
    struct Case {
        const char*           what;
        std::function<void()> arrange;
    } cases[] = {
        {"a destroyed tank", [this] { tank->setTag("Finish"); }},
        {"no hull", [this] { hull->setName("Turret"); }},
        {"no aim point", [this] { holder->PlayerAim = nullptr; }},
        {"no tank", [this] { holder->PTank = nullptr; }},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so each has to undo the one before. SetUp restores the PTank
        // and PlayerAim references that a case may have cleared; the tank's tag and the hull's
        // name are not its business and are reset by hand.
        SetUp();
        tank->setTag("Untagged");
        hull->setName("MainBody");
        c.arrange();
        holder->PDV(1);
        EXPECT_EQ(body->transform().parent(), nullptr) << c.what;
        EXPECT_TRUE(body->activeSelf()) << c.what;
        // The name is checked as well as the soldier, so that a refused entry leaves no
        // half-finished change on the tank.
        EXPECT_EQ(tank->name(), "Tiger") << c.what;
    }
}

} // namespace
} // namespace battle_test
