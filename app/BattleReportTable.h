#pragma once
// The rows of a battle report: the battles of one map at one troop strength folded together.

#include "app/BattleReportSummary.h"

#include <map>
#include <string>
#include <vector>

namespace app::battle_report {

/// One battle of the report and what its log said.
struct BattleRun {
    std::string   map;
    int           strength = 0; ///< "GBotNum", 0..4.
    int           seed     = 1;
    BattleSummary summary;
};

/// How often one capture point changed hands over the battles of a row.
struct PointChanges {
    int changes        = 0; ///< Over all battles.
    int battlesChanged = 0; ///< Battles in which it changed hands at least once.
};

struct ReportRow {
    std::string map;
    int         strength        = 0;
    int         battles         = 0;
    double      medianDuration  = 0; ///< Game seconds.
    double      longestDuration = 0;
    double      winShare[2]     = {0, 0}; ///< Share of battles that ended with a win of side 0 or side 1.
    double      meanKills[2]    = {0, 0}; ///< Score kills of each side, per battle.
    double      artilleryShare  = 0;      ///< Deaths by artillery over all deaths (0 without deaths).
    std::map<std::string, PointChanges> points;
    double      longestIdle     = 0;  ///< Game seconds, over all battles of the row.
    int         idleSeed        = 0;  ///< The battle of `longestIdle`.
    std::string idleSquad;
    double      cappedShare     = 0;  ///< Share of battles that were still running when the time ran out.
    /// Capture-point changes per battle, all points together.
    double      changesPerBattle() const;
};

/// One row per map and strength, maps in the order they first come in `runs`, strengths rising.
std::vector<ReportRow> foldBattles(const std::vector<BattleRun>& runs);

} // namespace app::battle_report
