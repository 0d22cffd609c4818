// The stored menu choices become the battle's numbers when the battle manager wakes.

#include "BattleFixture.h"

#include "battle/manager/CombatAssetHolder.h"
#include "contracts/StoreKeyRules.h"
#include "contracts/StoreKeys.h"

#include "engine/core/EventLog.h"

#include <optional>
#include <tuple>

namespace battle_test {
namespace {

using battle::CombatAssetHolder;

// Puts menu choices into the in-memory store, spawns a battle manager and checks the numbers it
// took from them. The manager reads the store as it wakes, so a test has to write its keys before
// calling wake(), and a changed key needs a new manager. A listener keeps the latest
// battle_settings event, which lets the reported values be compared with the manager's fields.
class BattleSettings : public BattleFixture {
protected:
    nlohmann::json settingsEvent;
    int            listener = engine::events::addListener([this](const nlohmann::json& e) {
        if (e.value("type", "") == "battle_settings") settingsEvent = e;
    });
    // The listener captures this fixture, so it must be gone before settingsEvent is destroyed.
    ~BattleSettings() override { engine::events::removeListener(listener); }

    CombatAssetHolder* wake() { return spawn<CombatAssetHolder>("BattleManager"); }
};

TEST_F(BattleSettings, KillsToWinFollowTheTotalStrengthIndex) {
    struct Case {
        std::optional<int> stored;
        int                allBot;
    } cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, 500}, {4, 800}, {5, 1500}, {7, 100}, {std::nullopt, 100}};
    // Clearing the store first keeps the previous case's index from leaking into the absent case.
    // An index outside 0 to 5, such as 7, gives the same 100 as index 0 or no key.
    for (const Case& c : cases) {
        store().deleteAll();
        if (c.stored) store().setInt(contracts::keys::kAllBotNum, *c.stored);
        EXPECT_EQ(wake()->AllBot, c.allBot) << "GAllBotNum " << (c.stored ? std::to_string(*c.stored) : "absent");
    }
}

TEST_F(BattleSettings, TroopStrengthGivesSoldiersAndSquads) {
    struct Case {
        std::optional<int> stored;
        // A squad stands for five soldiers: index 3 gives 30 soldiers and 30 / 5 = 6 squads.
        int                soldiers, squads;
    } cases[] = {{0, 5, 1}, {1, 10, 2}, {2, 20, 4}, {3, 30, 6}, {4, 50, 10}, {std::nullopt, 5, 1}};
    for (const Case& c : cases) {
        store().deleteAll();
        if (c.stored) store().setInt(contracts::keys::kBotNum, *c.stored);
        CombatAssetHolder* holder = wake();
        const std::string  what   = "GBotNum " + (c.stored ? std::to_string(*c.stored) : std::string("absent"));
        EXPECT_EQ(holder->tmpBotNum, c.soldiers) << what;
        EXPECT_EQ(holder->BotNum, c.squads) << what;
    }
}

TEST_F(BattleSettings, OutOfRangeIndicesReadAsTheirKeyRulesSay) {
    // --set warns with what the key rules say the battle uses; the battle must agree.
    const auto numbers = [this](std::string_view key, int stored) {
        store().deleteAll();
        store().setInt(key, stored);
        const CombatAssetHolder* holder = wake();
        return std::tuple(holder->AllBot, holder->tmpBotNum, holder->PlayerRelationship);
    };
    for (std::string_view key : {contracts::keys::kBotNum, contracts::keys::kAllBotNum, contracts::keys::kTeam}) {
        const contracts::keys::KeyRule* rule = contracts::keys::findKeyRule(key);
        ASSERT_NE(rule, nullptr) << key;
        for (int stored : {-1, 5, 6, 9, 1000}) {
            const auto used = contracts::keys::valueUsed(*rule, stored);
            ASSERT_TRUE(used.has_value()) << key << " " << stored;
            // Two managers are compared, one woken with the raw index and one with the index the
            // rule says is used. No expected numbers are written here, so a change to the tables
            // needs no change in this test.
            EXPECT_EQ(numbers(key, stored), numbers(key, int(*used))) << key << " " << stored << " reads as " << *used;
        }
    }
}

TEST_F(BattleSettings, SideDifficultyAndShakeComeFromTheStoreAndAreReported) {
    store().setInt(contracts::keys::kTeam, 1);
    store().setInt(contracts::keys::kEasy, 2);
    store().setInt(contracts::keys::kBotNum, 2);
    store().setFloat(contracts::keys::kShakeMultiplier, 0.5f);
    CombatAssetHolder* holder = wake();
    EXPECT_EQ(holder->PlayerRelationship, 1);
    EXPECT_EQ(holder->GameEasy, 2);
    EXPECT_FLOAT_EQ(holder->ShakeMultiplier, 0.5f);
    EXPECT_EQ(settingsEvent.value("PlayerRelationship", -1), 1);
    // The total strength key is not set, hence 100, while soldier index 2 gives 20 soldiers in 4
    // squads. The fallback -1 matches none of the expected values, so a field missing from the
    // event fails.
    EXPECT_EQ(settingsEvent.value("AllBot", -1), 100);
    EXPECT_EQ(settingsEvent.value("tmpBotNum", -1), 20);
    EXPECT_EQ(settingsEvent.value("BotNum", -1), 4);

    store().deleteAll();
    EXPECT_FLOAT_EQ(wake()->ShakeMultiplier, 1.0f) << "absent shake strength";
}

} // namespace
} // namespace battle_test
