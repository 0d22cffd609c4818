#pragma once
// One battle of a battle report, read from the event log its `bocage sim` run wrote: how long it
// ran, who won, the kills, the deaths by artillery, how often each capture point changed hands
// and how long a squad went without orders.

#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

namespace app::battle_report {

/// A broken event log or report input; the message names the file and the line.
struct ReportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BattleSummary {
    bool        finished        = false; ///< The battle ended ("end") before the run's time ran out.
    double      duration        = 0;     ///< Game seconds until the end, or until the run stopped.
    int         winner          = -1;    ///< Side with the higher total in the results, -1 for a draw.
    int         kills[2]        = {0, 0}; ///< Score kills of side 0 and side 1, flag bonus not included.
    int         deaths          = 0;     ///< Soldiers who died.
    int         artilleryDeaths = 0;     ///< Of them, those killed by an artillery shell.
    /// Every capture point the log names, with the times it went from one side to another.
    std::map<std::string, int> handChanges;
    /// Longest game time, seconds, that a squad with living members went without an order to a
    /// living leader; a stretch with no living member does not count.
    double      longestIdle = 0;
    std::string idlestSquad; ///< The squad of `longestIdle`, "" when no squad was seen.
};

/// Reads an event log, one JSON object a line. `name` is how errors call the log. Throws
/// ReportError for a line that is no JSON object, an event without a field the summary needs, or
/// a log without a "results" event.
BattleSummary summarizeBattle(std::istream& log, const std::string& name);

/// The same for the file at `path`; ReportError when it cannot be read.
BattleSummary summarizeBattleFile(const std::string& path);

} // namespace app::battle_report
