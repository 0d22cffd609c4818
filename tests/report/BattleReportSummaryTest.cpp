// One battle's summary read from small hand-written event logs: the end and the winner, deaths
// by artillery, capture points changing hands, and the longest a squad went without orders.

#include "app/BattleReportSummary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace report_test {
namespace {

namespace br = app::battle_report;

// Feeds the log from memory; the name given here is the prefix the error messages are expected to
// carry.
br::BattleSummary summarize(const std::string& log) {
    std::istringstream in(log);
    return br::summarizeBattle(in, "test.jsonl");
}

/// A "results" line at `t` with the kills of both sides and the winner.
std::string results(double t, int usKills, int ruKills, int winner, bool finished = true) {
    // Winner -1 stands for a draw, and finished is false for a run stopped by the cap. Side 0 has
    // a flagBonus of 100 whatever its kills, which must not leak into the kills the tests expect.
    return R"({"t":)" + std::to_string(t) + R"(,"type":"results","finished":)" + (finished ? "true" : "false") +
           R"(,"winner":)" + std::to_string(winner) + R"(,"totals":[{"side":0,"kills":)" + std::to_string(usKills) +
           R"(,"flagBonus":100,"total":0},{"side":1,"kills":)" + std::to_string(ruKills) + R"(,"flagBonus":0,"total":0}]})" + "\n";
}

// The squad may be empty, which needs no earlier spawn line. Text goes in unescaped, so it must
// hold no quotes or backslashes. The line ends in a newline, as with the other builders, so that
// logs can be joined with +.
std::string death(double t, const std::string& squad, const std::string& cause = "Hùng") {
    return R"({"t":)" + std::to_string(t) + R"(,"type":"soldier_death","name":"x","side":0,"squad":")" + squad + R"(","cause":")" +
           cause + "\"}\n";
}

std::string order(double t, const std::string& squad, bool leaderAlive) {
    return R"({"t":)" + std::to_string(t) + R"(,"type":"squad_order","squad":")" + squad + R"(","leader":"x","leader_alive":)" +
           (leaderAlive ? "true" : "false") + "}\n";
}

std::string spawn(double t, const std::string& squad, int members) {
    std::string names;
    // The comma goes before each name but the first: 2 members give "m0","m1", and 0 give an empty
    // list.
    for (int i = 0; i < members; ++i) names += std::string(i ? "," : "") + "\"m" + std::to_string(i) + "\"";
    return R"({"t":)" + std::to_string(t) + R"(,"type":"squad_spawn","squad":")" + squad + R"(","side":0,"members":[)" + names + "]}\n";
}

// Brings a living member into the squad, so an emptied squad's idle time runs again from t.
std::string replace(double t, const std::string& squad) {
    return R"({"t":)" + std::to_string(t) + R"(,"type":"squad_replace","squad":")" + squad + R"(","name":"x"})" + "\n";
}

// A previous side of -1 means that no side held the point.
std::string capture(double t, const std::string& point, int side, int previous) {
    return R"({"t":)" + std::to_string(t) + R"(,"type":"capture","point":")" + point + R"(","side":)" + std::to_string(side) +
           R"(,"previous_side":)" + std::to_string(previous) + "}\n";
}

std::string end(double t) { return R"({"t":)" + std::to_string(t) + R"(,"type":"end","endType":1})" + "\n"; }

TEST(BattleSummary, WhoWonWhenAndWithWhatKills) {
    struct Case {
        const char*  what;
        std::string  log;
        bool         finished;
        double       duration;
        int          winner, usKills, ruKills;
    };
    // The end event sets the duration when there is one: 100, not the 103 of the results. Without
    // it the time of the results counts, as in the capped run of 60, which still reports its
    // winner.
    const Case cases[] = {
        {"an end, then the results 3 s later", end(100) + results(103, 3, 7, 1), true, 100, 1, 3, 7},
        {"results of a run stopped by the cap", results(60, 5, 2, 0, false), false, 60, 0, 5, 2},
        {"a draw", end(10) + results(13, 4, 4, -1), true, 10, -1, 4, 4},
    };
    for (const Case& c : cases) {
        const br::BattleSummary s = summarize(c.log);
        EXPECT_EQ(s.finished, c.finished) << c.what;
        EXPECT_DOUBLE_EQ(s.duration, c.duration) << c.what;
        EXPECT_EQ(s.winner, c.winner) << c.what;
        EXPECT_EQ(s.kills[0], c.usKills) << c.what;
        EXPECT_EQ(s.kills[1], c.ruKills) << c.what;
    }
}

TEST(BattleSummary, CountsDeathsByArtilleryUntilTheEnd) {
    const std::string artillery = "Shredded by artillery";
    struct Case {
        const char* what;
        std::string log;
        int         deaths, artilleryDeaths;
    };
    // In the last case the shell at 6 falls after the end at 5 and is left out, although the
    // results come only at 8.
    const Case cases[] = {
        {"one of three by a shell", death(1, "") + death(2, "", artillery) + death(3, "") + results(9, 0, 0, -1, false), 3, 1},
        {"no deaths", results(9, 0, 0, -1, false), 0, 0},
        {"deaths after the end are not the battle's", death(1, "", artillery) + end(5) + death(6, "", artillery) + results(8, 0, 0, -1), 1,
         1},
    };
    for (const Case& c : cases) {
        const br::BattleSummary s = summarize(c.log);
        EXPECT_EQ(s.deaths, c.deaths) << c.what;
        EXPECT_EQ(s.artilleryDeaths, c.artilleryDeaths) << c.what;
    }
}

TEST(BattleSummary, CapturePointsChangeHandsOnlyToAnotherSide) {
    // The only mention of Farm, which is still expected in the result with 0 changes. The newline
    // is a separate literal because a raw string does not process escapes.
    const std::string flagMove = R"({"t":1,"type":"flag_move","point":"Farm","move":"raise","side":0})" "\n";
    // For the Mill, -1 to 0 is the first change, 0 to 0 is none, and 0 to 1 is the second.
    const br::BattleSummary s =
        summarize(capture(10, "Mill", 0, -1) + capture(20, "Mill", 0, 0) + capture(30, "Mill", 1, 0) + flagMove + results(40, 0, 0, -1, false));
    const std::map<std::string, int> expected{{"Mill", 2}, {"Farm", 0}}; // a raise for the side already holding it is no change
    EXPECT_EQ(s.handChanges, expected);
}

// Idle time runs from a squad's spawn or its last order to a living leader, and closes at the end
// event or, without one, at the results. With the end at 50, squad A waits 47 from its order at 3
// and squad B waits 48 from its spawn at 2; B's order at 52 comes too late to matter.
TEST(BattleSummary, TheLongestIdleSquadCountsOnlyOrdersToLivingLeadersAndTimeWithLivingMembers) {
    struct Case {
        const char* what;
        std::string log;
        double      longestIdle;
        std::string squad;
    };
    // In the first case the waits are 4, 6, 2 and 2, so 6 wins. In the second the order at 20 is
    // ignored, and the wait runs from 5 to 25. In the third the squad is empty from 8 to 100: the
    // 3 before and the 4 after add up to 7, more than the 5 at the start or the 6 at the finish.
    const Case cases[] = {
        {"orders every few seconds", spawn(0, "A", 2) + order(4, "A", true) + order(10, "A", true) + order(12, "A", true) + results(14, 0, 0, -1, false),
         6, "A"},
        {"an order to a dead leader is none", spawn(0, "A", 2) + order(5, "A", true) + order(20, "A", false) + order(25, "A", true) +
                                                 results(30, 0, 0, -1, false),
         20, "A"},
        {"an empty squad's wait does not count", spawn(0, "A", 1) + order(5, "A", true) + death(8, "A") + replace(100, "A") +
                                                   order(104, "A", true) + results(110, 0, 0, -1, false),
         7, "A"},
        {"a squad never ordered is idle until the end", spawn(0, "A", 2) + order(3, "A", true) + spawn(2, "B", 2) + end(50) +
                                                           order(52, "B", true) + results(53, 0, 0, -1),
         48, "B"},
        {"a removed squad stops counting", spawn(0, "A", 1) + death(4, "A") + R"({"t":14,"type":"squad_removed","squad":"A","side":0})" "\n" +
                                               results(500, 0, 0, -1, false),
         4, "A"},
    };
    for (const Case& c : cases) {
        const br::BattleSummary s = summarize(c.log);
        EXPECT_DOUBLE_EQ(s.longestIdle, c.longestIdle) << c.what;
        EXPECT_EQ(s.idlestSquad, c.squad) << c.what;
    }
}

TEST(BattleSummary, BrokenLogsNameTheLineAndWhatIsWrong) {
    struct Case {
        std::string log;
        std::string message;
    };
    const Case cases[] = {
        {end(1) + "{not json\n", "test.jsonl:2: not a JSON object"},
        {spawn(0, "A", 1) + R"({"t":3,"type":"squad_order","squad":"A","leader":"x"})" "\n",
         "test.jsonl:2: a \"squad_order\" event without \"leader_alive\""},
        {order(1, "Z", true), "test.jsonl:1: the squad 'Z' appears before its \"squad_spawn\""},
        {R"({"t":"late","type":"end"})" "\n", "test.jsonl:1: the field \"t\" of a \"end\" event has the wrong type"},
        {end(1), "test.jsonl: no \"results\" event: the scene keeps no score, or the run stopped early"},
    };
    for (const Case& c : cases) {
        try {
            summarize(c.log);
            // Records the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught here and ends the test.
            ADD_FAILURE() << "no error for: " << c.log;
        } catch (const br::ReportError& e) {
            // Compares the whole message, so a change of wording in the reader must be made here
            // too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace report_test
