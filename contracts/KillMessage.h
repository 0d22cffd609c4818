#pragma once
// What a victim does when its health runs out under a credited attacker: it queues the kill-feed
// line, gives the player a kill badge for his kills, and hands the kill to the score.

#include <string>

namespace contracts {

/// The player's name as an attacker, a victim and a score row.
inline constexpr const char* kPlayerAttackerName = "Player";
/// The tank the player has left while it is not his (side -1): its kills and death score nothing.
inline constexpr const char* kLeftPlayerTankName = "PlayerTankTmp";

/// Hands the kill to the battle manager's feed (`BattleManager::FeedKill`: the logged and queued
/// feed line, a badge when `attacker` is "Player") and then to the score (`ScoreKeeper`), each
/// when the scene has one. Nothing happens for an empty `attacker`.
void CreateKillMsg(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                   const std::string& weapon, const std::string& extKey);

} // namespace contracts
