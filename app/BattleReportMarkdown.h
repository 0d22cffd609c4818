#pragma once
// The text of a battle report: the command that made it and a markdown table, one row per map
// and troop strength.

#include "app/BattleReportTable.h"

#include <string>
#include <vector>

namespace app::battle_report {

/// What the report says about how its battles were run.
struct ReportSetup {
    std::string command;           ///< The command line that made the report.
    int         seeds      = 1;    ///< Battles were run with seeds 1..seeds.
    double      capSeconds = 3600; ///< Game time after which a battle still running was stopped.
};

/// Game seconds as minutes:seconds ("21:07").
std::string clockText(double seconds);
/// A share 0..1 as a whole percentage ("29%").
std::string percentText(double share);
/// A number with one decimal ("97.5").
std::string decimalText(double value);

/// The whole report.md.
std::string reportMarkdown(const ReportSetup& setup, const std::vector<ReportRow>& rows);

} // namespace app::battle_report
