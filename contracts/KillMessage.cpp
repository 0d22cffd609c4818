/*
 * Passes one kill to two independent receivers, the feed before the score.
 */
#include "contracts/KillMessage.h"

#include "contracts/BattleManager.h"
#include "contracts/ScoreKeeper.h"

namespace contracts {

void CreateKillMsg(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                   const std::string& weapon, const std::string& extKey) {
    if (attacker.empty()) return;
    if (BattleManager* manager = BattleManager::Instance())
        manager->FeedKill(attacker, attackerSide, victim, victimSide, weapon, extKey);
    // Argument order differs from the feed's: both names come first, then both sides. Swapping
    // them would still compile, since each pair shares a type.
    if (ScoreKeeper* score = ScoreKeeper::Instance())
        score->BuildKillMsg(attacker, victim, attackerSide, victimSide, ScoreKeeper::kKillRecord);
}

} // namespace contracts
