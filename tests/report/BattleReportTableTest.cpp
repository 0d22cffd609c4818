// Battles folded into report rows, and the rows as the markdown table shows them.

#include "app/BattleReportMarkdown.h"
#include "app/BattleReportTable.h"

#include <gtest/gtest.h>

namespace report_test {
namespace {

namespace br = app::battle_report;

// The other summary fields keep their defaults; a test sets those it needs afterwards.
br::BattleRun run(const std::string& map, int strength, int seed, double duration, bool finished, int winner) {
    br::BattleRun r{map, strength, seed, {}};
    r.summary.duration = duration;
    r.summary.finished = finished;
    r.summary.winner   = winner;
    return r;
}

TEST(BattleReportTable, RowsPerMapAndStrengthInTheOrderGiven) {
    const std::vector<br::BattleRun> runs = {run("Village", 3, 1, 1, true, 0), run("Farmland", 1, 1, 1, true, 0),
                                             run("Village", 0, 1, 1, true, 0), run("Village", 3, 2, 1, true, 0)};
    // Maps keep the order of their first appearance, so Village precedes Farmland, while strengths
    // rise within a map, so 0 precedes the 3 that was given first. The two Village runs at
    // strength 3 share one row.
    const auto rows = br::foldBattles(runs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].map + std::to_string(rows[0].strength) + "x" + std::to_string(rows[0].battles), "Village0x1");
    EXPECT_EQ(rows[1].map + std::to_string(rows[1].strength) + "x" + std::to_string(rows[1].battles), "Village3x2");
    EXPECT_EQ(rows[2].map + std::to_string(rows[2].strength) + "x" + std::to_string(rows[2].battles), "Farmland1x1");
}

TEST(BattleReportTable, OneRowSumsUpItsBattles) {
    std::vector<br::BattleRun> runs = {run("Farmland", 3, 1, 1200, true, 0), run("Farmland", 3, 2, 600, true, 1),
                                       run("Farmland", 3, 3, 3600, false, 0), run("Farmland", 3, 4, 900, true, 0)};
    // Shares of deaths are taken over all deaths, not averaged per battle.
    runs[0].summary.deaths = 90, runs[0].summary.artilleryDeaths = 9;
    runs[1].summary.deaths = 10, runs[1].summary.artilleryDeaths = 6;
    runs[0].summary.kills[0] = 40, runs[1].summary.kills[1] = 20;
    runs[0].summary.handChanges = {{"Mill", 3}, {"Farm", 0}};
    runs[2].summary.handChanges = {{"Mill", 1}};
    runs[1].summary.longestIdle = 40, runs[1].summary.idlestSquad = "Commander_US_Squad_2";
    runs[3].summary.longestIdle = 12, runs[3].summary.idlestSquad = "Commander_GER_Squad_1";

    const auto rows = br::foldBattles(runs);
    ASSERT_EQ(rows.size(), 1u);
    const br::ReportRow& r = rows[0];
    // Sorted, the durations are 600, 900, 1200 and 3600; an even count takes the mean of the
    // middle two, (900 + 1200) / 2.
    EXPECT_DOUBLE_EQ(r.medianDuration, 1050);
    EXPECT_DOUBLE_EQ(r.longestDuration, 3600);
    EXPECT_DOUBLE_EQ(r.winShare[0], 0.5) << "the capped battle's lead on points is no win";
    EXPECT_DOUBLE_EQ(r.winShare[1], 0.25);
    // The mean is over all four battles, including those without kills: 40 / 4.
    EXPECT_DOUBLE_EQ(r.meanKills[0], 10);
    EXPECT_DOUBLE_EQ(r.meanKills[1], 5);
    // (9 + 6) / (90 + 10) = 0.15, where averaging the two battles' own shares, 0.1 and 0.6, would
    // give 0.35.
    EXPECT_DOUBLE_EQ(r.artilleryShare, 0.15);
    EXPECT_DOUBLE_EQ(r.cappedShare, 0.25);
    // 3 changes in the first battle and 1 in the third, hence 4 changes over 2 battles.
    EXPECT_EQ(r.points.at("Mill").changes, 4);
    EXPECT_EQ(r.points.at("Mill").battlesChanged, 2);
    EXPECT_EQ(r.points.at("Farm").changes, 0);
    EXPECT_EQ(r.points.at("Farm").battlesChanged, 0);
    // The changes of all points over all battles: (4 + 0) / 4.
    EXPECT_DOUBLE_EQ(r.changesPerBattle(), 1);
    EXPECT_DOUBLE_EQ(r.longestIdle, 40);
    // The seed and squad come from the battle with the longest wait, so that it can be found
    // again.
    EXPECT_EQ(r.idleSeed, 2);
    EXPECT_EQ(r.idleSquad, "Commander_US_Squad_2");

    const std::string text = br::reportMarkdown({"bocage report --out r", 4, 3600}, rows);
    EXPECT_NE(text.find("    bocage report --out r\n"), std::string::npos) << text;
    // The median of 1050 seconds reads 17:30. Each point shows its changes, then the battles in
    // which it changed out of all battles; the last column is the share of capped battles.
    EXPECT_NE(text.find("| Farmland | 3 | 4 | 17:30 | 60:00 | 50% | 25% | 10.0 | 5.0 | 15% | Farm 0 (0/4), Mill 4 (2/4) | "
                        "40 s (seed 2, Commander_US_Squad_2) | 25% |"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace report_test
