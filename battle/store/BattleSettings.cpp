/*
 * Turns stored menu choices into battle numbers. The menu stores positions, not amounts, so kills
 * and troop strength go through tables, while difficulty and shake strength are taken as stored.
 */
#include "battle/store/BattleSettings.h"

#include "contracts/StoreKeys.h"

#include "engine/store/KeyValueStore.h"

#include <array>

namespace battle {

namespace {

constexpr std::array<int, 6> kAllBotByIndex{100, 200, 300, 500, 800, 1500};
constexpr std::array<int, 6> kStrengthByIndex{5, 10, 20, 30, 50, 5};

template <size_t N>
int lookup(const std::array<int, N>& table, int index) {
    // The sign is tested before the cast, as a negative index would become a huge size_t. For
    // kills, index 4 gives 800, while -1 and 6 both give 100.
    return index >= 0 && size_t(index) < N ? table[size_t(index)] : table.front();
}

} // namespace

int allBotForIndex(int index) { return lookup(kAllBotByIndex, index); }

int troopStrengthForIndex(int index) { return lookup(kStrengthByIndex, index); }

BattleSettings readBattleSettings(const engine::store::KeyValueStore& store) {
    BattleSettings s;
    s.AllBot             = allBotForIndex(store.getInt(contracts::keys::kAllBotNum, 0));
    s.tmpBotNum          = troopStrengthForIndex(store.getInt(contracts::keys::kBotNum, contracts::keys::kBattleBotNumDefault));
    // Every strength in the table is a multiple of five, so nothing is lost: 30 soldiers make 6
    // squads.
    s.BotNum             = s.tmpBotNum / kSoldiersPerSquad;
    // A side no soldier has would leave the player's side empty and end the battle at once.
    s.PlayerRelationship = store.getInt(contracts::keys::kTeam, 0) == 1 ? 1 : 0;
    s.GameEasy           = store.getInt(contracts::keys::kEasy, 0);
    s.ShakeMultiplier    = store.getFloat(contracts::keys::kShakeMultiplier, contracts::keys::kShakeMultiplierDefault);
    return s;
}

} // namespace battle
