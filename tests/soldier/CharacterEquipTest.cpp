// The inventory's order and the weapon change: put away, wait for the holster animation, draw.

#include "CharacterFixture.h"

#include "engine/core/Content.h"

#include <nlohmann/json.hpp>

namespace soldier_test {
namespace {

// Drives weapon changes through the inventory directly, through the character's request, and
// through keys and scroll, and checks which weapon is in hand. Inventory Equip() acts at once; a
// request to the character first holsters, waits for the animation, and only then equips and
// draws, unless the weapon is already put away. The tests therefore let time pass between a
// request and its check. The second fixture further down repeats the change, and adds firing and
// reloading, on the real soldier template, where the arms' own animation events must end each
// action.
class CharacterEquip : public CharacterFixture {
protected:
    std::vector<WeaponSpec> three() { return {{.name = "M1903"}, {.name = "M1911"}, {.name = "Thompson"}}; }
    // Tells which weapon objects are switched on, in inventory order; with one weapon in hand
    // exactly one entry is true.
    std::vector<bool>       shown() const {
        std::vector<bool> out;
        for (const DrillWeapon* w : weapons) out.push_back(w->object().activeSelf());
        return out;
    }
};

TEST_F(CharacterEquip, TheSoldierWakesHoldingTheMainWeaponAndOnlyIt) {
    for (int mainWid : {0, 2}) {
        SCOPED_TRACE(mainWid);
        // Drops the pointers to the weapons destroyed in the round before, since shown() follows
        // every pointer in this list and must find exactly three.
        weapons.clear();
        buildSoldier(three(), mainWid);
        EXPECT_EQ(inventory->GetEquippedIndex(), mainWid);
        std::vector<bool> expected(3, false);
        expected[size_t(mainWid)] = true;
        EXPECT_EQ(shown(), expected);
        world.destroy(character->object());
        world.destroy(manager->object());
        frame();
    }
}

TEST_F(CharacterEquip, IndicesWrapAndOutOfRangeOnesChangeNothing) {
    buildSoldier(three(), 2);
    EXPECT_EQ(inventory->GetNextIndex(), 0) << "past the last comes the first";
    EXPECT_EQ(inventory->GetLastIndex(), 1);
    inventory->Equip(0);
    EXPECT_EQ(inventory->GetLastIndex(), 2) << "before the first comes the last";
    EXPECT_EQ(inventory->GetNextIndex(), 1);
    // The nearest indices outside 0 to 2. Equip() answers with the weapon still in hand, not with
    // null.
    for (int bad : {-1, 3}) {
        EXPECT_EQ(inventory->Equip(bad), weapons[0]) << bad;
        EXPECT_EQ(inventory->GetEquippedIndex(), 0) << bad;
    }
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(CharacterEquip, AChangeHolstersWaitsForTheAnimationThenDraws) {
    buildSoldier(three());
    // Index 0 is already in hand, so the request must not start a holster animation that would end
    // with the same weapon.
    character->OnTryInventoryForIndex(0);
    EXPECT_FALSE(character->holstering) << "the weapon in hand is not changed";

    character->OnTryInventoryForIndex(1);
    EXPECT_TRUE(character->holstering);
    // Comes while the change to 1 is under way. Had it been kept or taken over, index 2 would be
    // in hand at the end.
    character->OnTryInventoryForIndex(2);
    seconds(0.2f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 0) << "still putting the weapon away";
    seconds(0.5f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 1) << "a second request during the change was refused";
    EXPECT_FALSE(character->holstered);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(manager->changes, 1);
    // Further time in which a change that was queued or run twice would still show up in the
    // count.
    seconds(0.6f);
    EXPECT_EQ(manager->changes, 1);
}

TEST_F(CharacterEquip, APauseDuringTheChangeHoldsItWithoutGivingUpOnTheAnimation) {
    testing_support::LogCapture log;
    buildSoldier(three());
    character->OnTryInventoryForIndex(1);
    // Frames go on but game time stands still, so a wait measured in frames would run out here
    // although the animation never had a chance to play.
    world.time().timeScale = 0;
    frames(30);
    EXPECT_TRUE(character->holstering) << "paused, the holster animation has not started yet";
    EXPECT_EQ(inventory->GetEquippedIndex(), 0);
    world.time().timeScale = 1;
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 1);
    // A line about the action flag would show that the wait was abandoned, even though the weapon
    // had changed in the end.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("action flag"), std::string::npos) << line.text;
}

TEST_F(CharacterEquip, AHolsteredSoldierDrawsTheNewWeaponAtOnce) {
    buildSoldier(three());
    input().scripted().keyDown(engine::input::KeyCode::H);
    frame();
    input().scripted().keyUp(engine::input::KeyCode::H);
    seconds(1.0f);
    ASSERT_TRUE(character->holstered);
    EXPECT_FALSE(character->holstering) << "the holster animation ended";
    character->OnTryInventoryForIndex(2);
    // Checked without running a frame: the weapon is already away, so there is nothing to wait for
    // and the call itself equips.
    EXPECT_EQ(inventory->GetEquippedIndex(), 2);
    EXPECT_FALSE(character->holstered);
}

TEST_F(CharacterEquip, SlotKeysAskTheBattleManagerAndTheScrollStepsThroughTheWeapons) {
    buildSoldier(three());
    for (auto key : {engine::input::KeyCode::Alpha2, engine::input::KeyCode::Alpha1}) {
        input().scripted().keyDown(key);
        frame();
        input().scripted().keyUp(key);
        // The release gets a frame of its own, so that the next key arrives as a separate press.
        frame();
    }
    // Slots count from zero, so key 2 asks for slot 1 and key 1 for slot 0, in the order pressed.
    EXPECT_EQ(manager->slotRequests, (std::vector<int>{1, 0}));

    input().scripted().setAction("Player/InventoryNext", engine::Vec2(-1, 0));
    frame();
    // Withdrawn after one frame so that it counts as one notch; from index 0 a step back wraps to
    // 2.
    input().scripted().setAction("Player/InventoryNext", std::nullopt);
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 2) << "scrolling down goes back to the last weapon";
}

} // namespace
} // namespace soldier_test

namespace soldier_test {
namespace {

// Uses the soldier as the game defines him, so a mismatch between the template, its animator and
// the character's code shows up here.
class ShippedSoldier : public testing_support::WorldFixture {
protected:
    // Holds the control down for one frame and releases it in the next, so two frames have passed
    // when it returns.
    void press(const char* control) {
        auto& input = world.system<engine::input::InputSystem>();
        input.setScreenControl(control, 1);
        frame();
        input.setScreenControl(control, 0);
        frame();
    }
    /// The shipped soldier template, deployed beside a stand-in battle manager; its character.
    soldier::Character* deployShippedSoldier() {
        // The manager is there before the soldier is created and switched on, so he can find it
        // from his first frame.
        spawn<DrillBattleManager>("BattleManager");
        engine::Object* root = world.instantiate(engine::templateById("player_soldier"));
        root->setActive(true);
        frame();
        return root->getComponent<soldier::Character>();
    }
};

TEST_F(ShippedSoldier, ItsArmsAnimatorAndEventsCarryAWeaponChange) {
    testing_support::LogCapture log;
    soldier::Character*         character = deployShippedSoldier();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->characterAnimator.get(), nullptr);
    EXPECT_EQ(character->characterAnimator->controller.id, "player_arms");
    EXPECT_NE(character->GetCameraWorld(), nullptr);
    ASSERT_NE(character->knife.get(), nullptr);
    EXPECT_FALSE(character->knife->activeSelf());
    EXPECT_GE(character->layerActions, 0);

    character->OnTryInventoryForIndex(1);
    EXPECT_TRUE(character->holstering);
    seconds(1.0f);
    EXPECT_FALSE(character->holstering) << "the holster animation's event ended it";
    EXPECT_EQ(character->GetInventory()->GetEquippedIndex(), 1);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("action flag"), std::string::npos) << line.text;
}

TEST_F(ShippedSoldier, ItsRifleCyclesItsBoltAndReloadsRoundByRoundOnTheArmsEvents) {
    testing_support::LogCapture log;
    soldier::Character*         character = deployShippedSoldier();
    ASSERT_NE(character, nullptr);
    soldier::WeaponBehaviour* rifle = character->equippedWeapon();
    ASSERT_NE(rifle, nullptr);
    ASSERT_TRUE(rifle->IsBoltAction() && rifle->HasCycledReload()) << rifle->weaponName;
    const int capacity = rifle->GetAmmunitionTotal(), reserve = rifle->GetAllTotal;
    // Two shots are fired below; with more than two rounds the rifle is never empty, so the reload
    // tested is that of a partly filled magazine.
    ASSERT_GT(capacity, 2);

    press("Fire");
    EXPECT_EQ(rifle->GetAmmunitionCurrent(), capacity - 1);
    EXPECT_TRUE(character->bolting);
    // Long enough for the bolt animation to reach its end event; the second shot below counts only
    // if the bolt was released by then.
    seconds(1.2f);
    EXPECT_FALSE(character->bolting) << "the bolt animation's end event";
    press("Fire");
    seconds(1.2f);
    ASSERT_EQ(rifle->GetAmmunitionCurrent(), capacity - 2);

    press("Reload");
    EXPECT_TRUE(character->reloading);
    seconds(6.0f);
    EXPECT_FALSE(character->reloading) << "closed once full";
    EXPECT_EQ(rifle->GetAmmunitionCurrent(), capacity);
    // The reserve must fall by the two rounds fired and not by a full magazine, which shows that
    // the inserts stopped once the rifle was full.
    EXPECT_EQ(rifle->GetAllTotal, reserve - 2) << "one round per insert, two inserts";
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("action flag"), std::string::npos) << line.text;
}

} // namespace
} // namespace soldier_test
