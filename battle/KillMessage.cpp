/*
 * Turns one credited kill into an event-log entry, a feed line queued on the battle manager, a
 * badge request for the player's own kills and a record for the settings store.
 */
#include "battle/KillMessage.h"

#include "battle/BattleHud.h"
#include "battle/CombatAssetHolder.h"
#include "battle/FeedText.h"
#include "battle/UserDataLib.h"

#include "engine/core/EventLog.h"

namespace battle {

namespace {


} // namespace

void CreateKillMsg(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                   const std::string& weapon, const std::string& extKey) {
    if (attacker.empty()) return;
    if (CombatAssetHolder* holder = CombatAssetHolder::Instance()) {
        // Positional initialisation: the values must stay in the order in which MsgToolData
        // declares its fields.
        MsgToolData record{sideColor(attackerSide), sideColor(victimSide), attacker, victim, weapon, holder->GetExtIcon(extKey)};
        engine::events::emit("kill", {{"sname", record.sname},
                                      {"dname", record.dname},
                                      {"wp", record.wp},
                                      {"ext", extKey},
                                      {"scolor", "#" + hexColor(record.scolor)},
                                      {"dcolor", "#" + hexColor(record.dcolor)}});
        // The move comes after the event, which still reads the record's strings; the badge below
        // uses the parameters instead.
        holder->msgs.push_back(std::move(record));
        if (attacker == kPlayerAttackerName) holder->MyKEf(victim);
    }
    if (UserDataLib* store = UserDataLib::Instance()) store->BuildKillMsg(attacker, victim, attackerSide, victimSide, UserDataLib::kKillRecord);
}

} // namespace battle
