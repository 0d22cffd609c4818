/*
 * Writes the report as markdown: the command, a sentence on how the battles were run, a table with
 * a line per row, and notes explaining the columns. Numbers pass through three small formatters,
 * for clock times, percentages and one-decimal values, which the report's picture uses as well, so
 * both show a value alike. The functions keep no state and take the rows in the order given.
 */
#include "app/BattleReportMarkdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app::battle_report {

namespace {

/// "Mill 5 (3/4), Farm 0 (0/4)": changes over all battles and battles with at least one change.
std::string pointsText(const ReportRow& row) {
    if (row.points.empty()) return "none";
    std::string out;
    // `changes` can exceed the number of battles, as a point may change hands repeatedly in one
    // battle; `battlesChanged` counts battles, hence the fraction.
    for (const auto& [point, p] : row.points) {
        if (!out.empty()) out += ", ";
        out += point + " " + std::to_string(p.changes) + " (" + std::to_string(p.battlesChanged) + "/" + std::to_string(row.battles) + ")";
    }
    return out;
}

std::string idleText(const ReportRow& row) {
    // An empty name means there was no squad to measure, which differs from a squad that was idle
    // for 0 s. The seed is printed so that the battle can be found again.
    if (row.idleSquad.empty()) return "no squad";
    return std::to_string(std::lround(row.longestIdle)) + " s (seed " + std::to_string(row.idleSeed) + ", " + row.idleSquad + ")";
}

std::string tableRow(const ReportRow& r) {
    // The order must match the header and the alignment line in reportMarkdown, 13 columns each; a
    // cell added here needs its counterpart in both.
    const std::string cells[] = {r.map,
                                 std::to_string(r.strength),
                                 std::to_string(r.battles),
                                 clockText(r.medianDuration),
                                 clockText(r.longestDuration),
                                 percentText(r.winShare[0]),
                                 percentText(r.winShare[1]),
                                 decimalText(r.meanKills[0]),
                                 decimalText(r.meanKills[1]),
                                 percentText(r.artilleryShare),
                                 pointsText(r),
                                 idleText(r),
                                 percentText(r.cappedShare)};
    std::string out = "|";
    for (const std::string& c : cells) out += " " + c + " |";
    return out + "\n";
}

} // namespace

std::string clockText(double seconds) {
    // Rounds to whole seconds before splitting, so 59.6 becomes 60 and prints "1:00", never
    // "0:60". Negative times print "0:00", and hours are not split off: 3600 prints "60:00".
    const long whole = std::lround(std::max(0.0, seconds));
    char       out[32];
    std::snprintf(out, sizeof out, "%ld:%02ld", whole / 60, whole % 60);
    return out;
}

// Rounds to the nearest whole percent: 0.286 gives "29%". Shares are rounded separately, so thirds
// print as "33%" each and need not add up to 100.
std::string percentText(double share) { return std::to_string(std::lround(share * 100)) + "%"; }

std::string decimalText(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", value);
    return out;
}

std::string reportMarkdown(const ReportSetup& setup, const std::vector<ReportRow>& rows) {
    // Four leading spaces and the blank lines around it make markdown show the command as a code
    // block, so its characters are not read as markup.
    std::string out = "# Battle report\n\n    " + setup.command + "\n\n";
    out += "Headless battles with seeds 1.." + std::to_string(setup.seeds) +
           ", each run until it ends or for at most " + clockText(setup.capSeconds) +
           " of game time. One row per map and troop strength (\"GBotNum\"); every time is game time, minutes:seconds.\n\n";
    out += "| map | strength | battles | median length | longest | US wins | RU wins | US kills | RU kills | "
           "artillery deaths | capture point changes (battles) | longest idle squad | hit the cap |\n";
    // A colon at the right end of a cell aligns that column right: the numbers are, while the map,
    // the point list and the idle squad stay left.
    out += "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|---:|\n";
    for (const ReportRow& r : rows) out += tableRow(r);
    // The blank line closes the table before the notes. They define what the columns mean, so a
    // change to how a measure is counted has to be reflected here.
    out += "\n"
           "- US wins, RU wins: share of the battles that ended with that side's total (kills and 100 for each point it held) "
           "higher; the rest were draws or hit the cap.\n"
           "- US kills, RU kills: kills on each side's score, per battle (the flag bonus not counted).\n"
           "- artillery deaths: share of all soldier deaths caused by artillery shells.\n"
           "- capture point changes: how many times each point was taken by a side that did not hold it, over all battles, and in "
           "brackets in how many battles it did so at least once. Only points the battles' logs name are listed.\n"
           "- longest idle squad: the longest time any squad with living members went without an order to a living leader, "
           "with the battle and the squad.\n"
           "- hit the cap: share of battles still running after " +
           clockText(setup.capSeconds) + "; their length counts as the cap.\n";
    return out;
}

} // namespace app::battle_report
