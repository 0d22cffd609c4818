#pragma once
// The battle's numbers as the stored menu choices give them: the kills a side needs to win and
// the troop strength with the number of squads each commander fields.

namespace engine::store {
class KeyValueStore;
}

namespace battle {

/// Soldiers in one squad: the troop strength divided by it gives the squads per side.
inline constexpr int kSoldiersPerSquad = 5;

/// Kills a side needs to win for a stored "GAllBotNum" index; an unlisted index gives 100.
int allBotForIndex(int index);
/// Troop strength in soldiers for a stored "GBotNum" index; an unlisted index gives 5.
int troopStrengthForIndex(int index);

/// The battle settings read from the store when the battle manager wakes.
struct BattleSettings {
    int   PlayerRelationship = 0;    ///< The player's side: 0 US, 1 RU.
    int   AllBot             = 100;  ///< Kills a side needs to win.
    int   tmpBotNum          = 5;    ///< Troop strength in soldiers.
    int   BotNum             = 1;    ///< Squads each commander spawns at the start.
    int   GameEasy           = 0;    ///< Difficulty index 0..2.
    float ShakeMultiplier    = 1.0f; ///< Strength of camera shakes.
};

/// Reads "GTeam", "GAllBotNum", "GBotNum" (absent: 5), "GEasy" and "ShakeMultiplier" (absent: 1).
BattleSettings readBattleSettings(const engine::store::KeyValueStore& store);

} // namespace battle
