#pragma once
// What a victim does when its health runs out under a credited attacker: it queues the kill-feed
// line, gives the player a kill badge for his kills, and hands the kill to the score.

#include <string>

namespace battle {

/// The player's name as an attacker, a victim and a score row.
inline constexpr const char* kPlayerAttackerName = "Player";
/// The tank the player has left while it is not his (side -1): its kills and death score nothing.
inline constexpr const char* kLeftPlayerTankName = "PlayerTankTmp";

/// Fills a kill record (names, weapon, the icon of `extKey`, side colours), appends it to the
/// battle manager's feed queue, queues a badge when `attacker` is "Player", and scores it through
/// the settings store. Nothing happens for an empty `attacker`.
void CreateKillMsg(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                   const std::string& weapon, const std::string& extKey);

} // namespace battle
