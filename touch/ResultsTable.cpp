/*
 * Turns the kill and death records of a battle into a table of both sides with a winner, and that
 * table into JSON. currentResults collects the scores, tank names, player's side and held flags
 * from the world and hands them to buildResults, which needs no world and can be called with plain
 * values. Side 0 comes first, and the side number also indexes the totals and the flag counts.
 * Totals are summed from the raw scores, not from the finished rows. Names are compared in raw
 * form while rows are gathered, and lose their dead mark only on output.
 */
#include "touch/ResultsTable.h"

#include "touch/qx_TouchHelper.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/manager/CombatAssetHolder.h"
#include "battle/store/UserDataLib.h"

#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace touch {

namespace {

constexpr const char*      kPlayerName   = "Player";
constexpr const char*      kLeftTankName = "PlayerTankTmp"; ///< The tank the player left is never listed.
constexpr std::string_view kDeadMark     = "(Die)";

/// One side's list: its rows in present order, its tanks that never scored, the player's zero row.
std::vector<ResultRow> sideList(const std::vector<contracts::TeamScore>& scores, const std::vector<std::string>& tanks,
                                int side, int playerSide) {
    std::vector<contracts::TeamScore> rows;
    // Holds the names already listed, so a tank that scored does not get a second, zero row.
    std::set<std::string>          names;
    bool                           playerListed = false;
    for (const contracts::TeamScore& row : scores) {
        if (row.Relationship != side) continue;
        rows.push_back(row);
        names.insert(row.TeamUserName);
        if (row.TeamUserName == kPlayerName && playerSide == side) playerListed = true;
    }
    for (const std::string& tank : tanks) {
        // insert() tests and records in one step: its second is false for a known name, so a tank
        // that appears twice in the list also gets one row.
        if (tank == kLeftTankName || tank == kPlayerName || !names.insert(tank).second) continue;
        rows.push_back(contracts::TeamScore{tank, 0, 0, side});
    }
    // This test must come before the player's row is added: a side with no scores and no tanks
    // stays empty, even when it is the player's.
    if (rows.empty()) return {};
    if (!playerListed && playerSide == side) rows.push_back(contracts::TeamScore{kPlayerName, 0, 0, side});
    // The stable sort keeps ties in the order they were added: scored rows, then tanks, then the
    // player. With A on 2 kills and B, tank C and the player on 0, the order is A, B, C, Player.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const contracts::TeamScore& a, const contracts::TeamScore& b) { return a.TeamUserKill > b.TeamUserKill; });
    std::vector<ResultRow> out;
    for (const contracts::TeamScore& row : rows) {
        std::string name = shownName(row.TeamUserName);
        out.push_back(ResultRow{name, side, row.TeamUserKill, row.TeamUserDie, name == kPlayerName});
    }
    return out;
}

int killsOf(const std::vector<contracts::TeamScore>& scores, int side) {
    int kills = 0;
    for (const contracts::TeamScore& row : scores)
        if (row.Relationship == side) kills += row.TeamUserKill;
    return kills;
}

} // namespace

// Works on its own copy and removes every mark found. The search resumes where the text was cut,
// since what followed has moved there: "T1(Die)(Die)" is cut twice at position 2 and becomes "T1".
std::string shownName(std::string name) {
    for (size_t at = name.find(kDeadMark); at != std::string::npos; at = name.find(kDeadMark, at))
        name.erase(at, kDeadMark.size());
    return name;
}

Results buildResults(const std::vector<contracts::TeamScore>& scores, const std::vector<std::string>& blueTanks,
                     const std::vector<std::string>& redTanks, int playerSide, std::array<int, 2> flagsHeld) {
    Results results;
    for (int side : {0, 1}) {
        auto list = sideList(scores, side == 0 ? blueTanks : redTanks, side, playerSide);
        results.rows.insert(results.rows.end(), list.begin(), list.end());
        SideTotal& total = results.totals[size_t(side)];
        total.side       = side;
        total.kills      = killsOf(scores, side);
        total.flagBonus  = kFlagPointBonus * flagsHeld[size_t(side)];
        total.total      = total.kills + total.flagBonus;
    }
    const int left = results.totals[0].total, right = results.totals[1].total;
    // The higher total wins and a tie gives -1: 12 against 9 is side 0, 9 against 9 is nobody.
    results.winner = left > right ? 0 : right > left ? 1 : -1;
    return results;
}

// Only a missing score store means no results. Without a holder the player counts as side 0, and
// without a hud the table has just the scored rows and the player's.
std::optional<Results> currentResults(engine::World& world) {
    const battle::UserDataLib* store = world.findFirst<battle::UserDataLib>();
    if (!store) return std::nullopt;
    const battle::CombatAssetHolder* holder = world.findFirst<battle::CombatAssetHolder>();
    const qx_TouchHelper*            hud    = world.findFirst<qx_TouchHelper>();
    std::array<int, 2>               held{0, 0};
    // A point whose NowTeam is neither 0 nor 1 counts for nobody; the test also keeps the index
    // inside the two-element array.
    for (const battle::zt_FlagPointMode* point : world.findAll<battle::zt_FlagPointMode>())
        if (point->NowTeam == 0 || point->NowTeam == 1) ++held[size_t(point->NowTeam)];
    static const std::vector<std::string> kNoTanks;
    return buildResults(store->AllScore, hud ? hud->AllBuleUser : kNoTanks, hud ? hud->AllRedUser : kNoTanks,
                        holder ? holder->PlayerRelationship : 0, held);
}

// Keeps the order of the rows and writes a tie as winner -1. The mark for the player's own row is
// not written out.
nlohmann::json resultsJson(const Results& results) {
    nlohmann::json rows = nlohmann::json::array();
    for (const ResultRow& row : results.rows)
        rows.push_back({{"name", row.name}, {"side", row.side}, {"kills", row.kills}, {"deaths", row.deaths}});
    nlohmann::json totals = nlohmann::json::array();
    for (const SideTotal& t : results.totals)
        totals.push_back({{"side", t.side}, {"kills", t.kills}, {"flagBonus", t.flagBonus}, {"total", t.total}});
    return {{"rows", rows}, {"totals", totals}, {"winner", results.winner}};
}

} // namespace touch
