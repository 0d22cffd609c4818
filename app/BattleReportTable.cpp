/*
 * Folds single battles into report rows. foldBattles groups the runs by map, then by strength, and
 * hands each group to foldRow, which adds up the summaries and turns the sums into shares and
 * means. The groups hold pointers into the caller's vector, so nothing may change it during the
 * call. changesPerBattle works later, from the totals of a finished row.
 */
#include "app/BattleReportTable.h"

#include <algorithm>

namespace app::battle_report {

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count averages the two middle values: 10, 20, 40, 90 gives 30.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// `runs` must not be empty and must share one map and strength: the first run names the row, and
// the number of runs is the divisor below.
ReportRow foldRow(const std::vector<const BattleRun*>& runs) {
    ReportRow row;
    row.map      = runs.front()->map;
    row.strength = runs.front()->strength;
    row.battles  = int(runs.size());
    std::vector<double> durations;
    int                 wins[2] = {0, 0}, kills[2] = {0, 0}, deaths = 0, artilleryDeaths = 0, capped = 0;
    bool                idleSeen = false;
    for (const BattleRun* run : runs) {
        const BattleSummary& s = run->summary;
        durations.push_back(s.duration);
        // A capped battle is not a win even if one side led, so both win shares, the draws and
        // cappedShare add up to 1.
        if (s.finished && (s.winner == 0 || s.winner == 1)) ++wins[s.winner];
        if (!s.finished) ++capped;
        for (int side : {0, 1}) kills[side] += s.kills[side];
        deaths += s.deaths;
        artilleryDeaths += s.artilleryDeaths;
        for (const auto& [point, changes] : s.handChanges) {
            PointChanges& p = row.points[point];
            p.changes += changes;
            p.battlesChanged += changes > 0 ? 1 : 0;
        }
        // The first squad seen is taken even at 0 seconds; later only a longer time replaces it,
        // so a tie keeps the earlier run.
        if (!s.idlestSquad.empty() && (!idleSeen || s.longestIdle > row.longestIdle)) {
            idleSeen      = true;
            row.longestIdle = s.longestIdle;
            row.idleSeed    = run->seed;
            row.idleSquad   = s.idlestSquad;
        }
    }
    row.medianDuration  = median(durations);
    row.longestDuration = *std::max_element(durations.begin(), durations.end());
    for (int side : {0, 1}) {
        row.winShare[side]  = double(wins[side]) / row.battles;
        row.meanKills[side] = double(kills[side]) / row.battles;
    }
    row.artilleryShare = deaths > 0 ? double(artilleryDeaths) / deaths : 0;
    row.cappedShare    = double(capped) / row.battles;
    return row;
}

} // namespace

double ReportRow::changesPerBattle() const {
    int all = 0;
    for (const auto& [point, p] : points) all += p.changes;
    return battles > 0 ? double(all) / battles : 0;
}

std::vector<ReportRow> foldBattles(const std::vector<BattleRun>& runs) {
    std::vector<std::string> maps;
    for (const BattleRun& r : runs)
        if (std::find(maps.begin(), maps.end(), r.map) == maps.end()) maps.push_back(r.map);
    std::vector<ReportRow> rows;
    for (const std::string& map : maps) {
        // The ordered map gives rising strengths and holds no empty group, as foldRow needs.
        std::map<int, std::vector<const BattleRun*>> byStrength;
        for (const BattleRun& r : runs)
            if (r.map == map) byStrength[r.strength].push_back(&r);
        for (const auto& [strength, group] : byStrength) rows.push_back(foldRow(group));
    }
    return rows;
}

} // namespace app::battle_report
