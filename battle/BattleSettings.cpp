/*
 * Turns stored menu choices into battle numbers. The troop and kill choices are stored as table
 * indices, and an index outside its table gives the first entry, so a damaged store still yields
 * usable values.
 */
#include "battle/BattleSettings.h"

#include "battle/StoreKeys.h"

#include "engine/store/KeyValueStore.h"

#include <array>

namespace battle {

namespace {

constexpr std::array<int, 6> kAllBotByIndex{100, 200, 300, 500, 800, 1500};
// Each entry is a multiple of kSoldiersPerSquad, so the division into squads leaves no remainder.
constexpr std::array<int, 6> kStrengthByIndex{5, 10, 20, 30, 50, 5};

template <size_t N>
int lookup(const std::array<int, N>& table, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && size_t(index) < N ? table[size_t(index)] : table.front();
}

} // namespace

int allBotForIndex(int index) { return lookup(kAllBotByIndex, index); }

int troopStrengthForIndex(int index) { return lookup(kStrengthByIndex, index); }

BattleSettings readBattleSettings(const engine::store::KeyValueStore& store) {
    BattleSettings s;
    s.AllBot             = allBotForIndex(store.getInt(keys::kAllBotNum, 0));
    s.tmpBotNum          = troopStrengthForIndex(store.getInt(keys::kBotNum, keys::kBattleBotNumDefault));
    // For example, stored index 3 gives 30 soldiers and so 6 squads.
    s.BotNum             = s.tmpBotNum / kSoldiersPerSquad;
    s.PlayerRelationship = store.getInt(keys::kTeam, 0);
    s.GameEasy           = store.getInt(keys::kEasy, 0);
    s.ShakeMultiplier    = store.getFloat(keys::kShakeMultiplier, keys::kShakeMultiplierDefault);
    return s;
}

} // namespace battle
