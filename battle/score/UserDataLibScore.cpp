// Kills, deaths and captures as the settings store records them, the side totals on the score
// bar, and the check that ends a battle when a side has no squads left.

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/manager/CombatAssetHolder.h"
#include "battle/score/ScoreBarTool.h"
#include "battle/store/UserDataLib.h"
#include "contracts/BattleHud.h"
#include "contracts/KillMessage.h"

#include "infantry/SquadController.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/text/TextService.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace battle {

namespace {

constexpr int         kAddKill      = 1; ///< `a` of SetUserScore.
constexpr int         kAddDeath     = 2;

// The event carries the row's running totals, not the change.
void emitRow(const contracts::TeamScore& row) {
    engine::events::emit("score", {{"name", row.TeamUserName},
                                   {"side", row.Relationship},
                                   {"kills", row.TeamUserKill},
                                   {"deaths", row.TeamUserDie}});
}

} // namespace

// Sorts one record by `d`: a capture only queues a message, a kill only changes scores, and other
// values do nothing. Records against the left-tank name are dropped, because
// CombatAssetHolder::PDV gives that name to a tank the player has got out of, and its loss should
// count for nobody.
void UserDataLib::BuildKillMsg(std::string killer, std::string targer, int k_relationship, int d_relationship, int d) {
    if (killer.empty() || targer.empty() || targer == contracts::kLeftPlayerTankName) return;
    if (d == kCaptureRecord) {
        MsgJobs.push_back(contracts::MsgItem{killer, targer, k_relationship, -1, engine::text::service().text("occupied")});
    } else if (d == kKillRecord) {
        // Killing oneself costs a death and earns no kill. The return keeps the death from being
        // counted a second time below.
        if (killer == targer) {
            SetUserScore(targer, kAddDeath, k_relationship);
            return;
        }
        // A kill within one side still counts as a death for the victim, but the killer gains
        // nothing.
        if (k_relationship != d_relationship) SetUserScore(killer, kAddKill, k_relationship);
        SetUserScore(targer, kAddDeath, d_relationship);
    }
}

void UserDataLib::SetUserScore(std::string u, int a, int Relationship) {
    // Sides other than 0 and 1, such as -1, never get a row.
    if (a <= 0 || (Relationship != 0 && Relationship != 1) || u.empty()) return;
    // Rows are matched by name alone. The side is fixed when the row is made, so a later record
    // with another Relationship still counts for the first side.
    if (contracts::TeamScore* row = GetUserScore(u)) {
        const bool counted = a == kAddDeath || a == kAddKill;
        if (a == kAddDeath) ++row->TeamUserDie;
        else if (a == kAddKill) ++row->TeamUserKill;
        // This must come before the reversal: `row` points at a place in AllScore, which may hold
        // another name's numbers afterwards.
        if (counted) emitRow(*row);
        // The order of equal-kill rows on the results table follows this reversal.
        std::reverse(AllScore.begin(), AllScore.end());
    } else {
        // The first record makes the row with that kill or death already counted. `u` is moved
        // from here, so the event is built from the stored row.
        AllScore.push_back(contracts::TeamScore{std::move(u), a == kAddKill ? 1 : 0, a == kAddDeath ? 1 : 0, Relationship});
        emitRow(AllScore.back());
    }
    UpdateScoreUI();
}

// The pointer refers into AllScore, so use it before rows are added or reordered.
contracts::TeamScore* UserDataLib::GetUserScore(const std::string& u) {
    auto it = std::find_if(AllScore.begin(), AllScore.end(), [&](const contracts::TeamScore& r) { return r.TeamUserName == u; });
    return it == AllScore.end() ? nullptr : &*it;
}

// Sums deaths when `dp` is true and kills otherwise. A side without rows gives 0.
int UserDataLib::GetTeamScore(int a, bool dp) const {
    if (a < 0) return 0;
    int total = 0;
    for (const contracts::TeamScore& row : AllScore)
        if (row.Relationship == a) total += dp ? row.TeamUserDie : row.TeamUserKill;
    return total;
}

void UserDataLib::UpdateScoreUI() {
    // Only kills reach the bar. SetScore may end the battle, so recording a kill can do so within
    // the same call.
    if (ScoreBarTool* bar = ScoreBarTool::Instance()) bar->SetScore(GetTeamScore(0, false), GetTeamScore(1, false));
}

void UserDataLib::CKEnd() {
    const CombatAssetHolder* holder = CombatAssetHolder::Instance();
    const int                own    = holder ? holder->PlayerRelationship : 0;
    const int                other  = own == 1 ? 0 : 1;

    const auto points = world().findAll<zt_FlagPointMode>();
    const auto heldBy = [&points](int side) {
        return std::count_if(points.begin(), points.end(), [side](const zt_FlagPointMode* p) { return p->NowTeam == side; });
    };
    // While each side holds at least one point the battle goes on, whatever squads are left. With
    // two points held by one side and none by the other, the squads decide.
    if (!points.empty() && heldBy(own) > 0 && heldBy(other) > 0) return;

    const auto squads = world().findAll<infantry::SquadController>();
    // Scenes that never field squads (tank scenes, training) have no side to wipe out.
    if (!squads.empty()) SquadsFielded = true;
    // SquadsFielded stays set after squads have been seen, so an empty list later on means that
    // they are gone and goes on to the count below instead of returning here.
    if (!SquadsFielded) return;
    int ownSquads = 0, otherSquads = 0;
    for (const infantry::SquadController* squad : squads) {
        if (squad->Relationship == own) ++ownSquads;
        else if (squad->Relationship == other) ++otherSquads;
    }
    // A living player keeps side 0 in the battle; a player on side 1 does not count.
    if (own == 0 && world().find(contracts::kPlayerAttackerName)) ++ownSquads;
    // One side without squads is enough. With no squads left on either side, a living player on
    // side 0 makes the count 1 to 0, which still ends the battle.
    if (ownSquads == 0 || otherSquads == 0)
        if (contracts::BattleHud* hud = contracts::BattleHud::current()) hud->GameEnd(contracts::kBattleEnd);
}

// Counts the points afresh on each call, and writes both texts or neither.
void UserDataLib::InitFlag() {
    ScoreBarTool*     bar   = ScoreBarTool::Instance();
    engine::ui::Text* left  = bar ? bar->LeftText.get() : nullptr;
    engine::ui::Text* right = bar ? bar->RightText.get() : nullptr;
    if (!left || !right) return;
    left->text  = std::to_string(pointsHeldBy(world(), 0));
    right->text = std::to_string(pointsHeldBy(world(), 1));
}

} // namespace battle
