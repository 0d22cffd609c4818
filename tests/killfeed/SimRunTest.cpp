// The kill-feed scene run headless by `bocage sim`: the feed as it happens, the results table at
// the end of the battle or of the run, the results file, and the same event log for the same seed.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace killfeed_test {
namespace {

using Outcome = testing_support::CommandResult;

Outcome     run(const std::string& args) { return testing_support::runBocage(args); }
std::string readFile(const std::filesystem::path& p) { return testing_support::fileText(p); }

// Each line is parsed on its own, and a malformed line throws out of here and fails the test. A
// file that cannot be opened gives an empty list, not an error.
std::vector<nlohmann::json> eventLines(const std::filesystem::path& p) {
    std::vector<nlohmann::json> out;
    std::ifstream               in(p);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class SimRun : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_killfeed_sim");

    // Scene and seed are the same for every run, so runs differ only in what `extra` adds.
    std::string sim(const std::string& extra) {
        return "sim --scene content/scenes/killfeed_test.json --seed 3 --data-dir " + dir.string() + " " + extra;
    }
};

TEST_F(SimRun, FeedPrintsAsItHappensAndTheTableAtTheEndOfTheRun) {
    const Outcome a = run(sim("--seconds 20 --events " + (dir / "a.jsonl").string() + " --results " + (dir / "a.json").string()));
    ASSERT_EQ(a.code, 0) << a.output;
    EXPECT_NE(a.output.find("Player[M1903]"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find(" x  "), std::string::npos);
    EXPECT_NE(a.output.find("the battle was still running when the run ended"), std::string::npos) << a.output;
    EXPECT_NE(a.output.find("US   total"), std::string::npos);
    EXPECT_NE(a.output.find("flag bonus 200"), std::string::npos) << "side 0 holds two points";
    EXPECT_NE(a.output.find("winner: US"), std::string::npos) << a.output;

    // The second run leaves out --results, so the comparison also shows that writing the results
    // file does not change the event log.
    const Outcome b = run(sim("--seconds 20 --events " + (dir / "b.jsonl").string()));
    ASSERT_EQ(b.code, 0) << b.output;
    const std::string log = readFile(dir / "a.jsonl");
    EXPECT_EQ(log, readFile(dir / "b.jsonl")) << "the same seed gives a byte-identical event log";
    // Two empty logs would also be equal, so the log must hold one of each kind of event.
    for (const char* type : {"\"type\":\"kill\"", "\"type\":\"feed\"", "\"type\":\"score\"", "\"type\":\"results\""})
        EXPECT_NE(log.find(type), std::string::npos) << type;

    const nlohmann::json results = nlohmann::json::parse(readFile(dir / "a.json"));
    ASSERT_TRUE(results["rows"].is_array());
    // An empty table would pass the loop below without checking a row.
    ASSERT_FALSE(results["rows"].empty());
    // Rows in the order shown: side 0's list, then side 1's, each most kills first.
    int lastSide = 0, lastKills = 1 << 30;
    for (const auto& row : results["rows"]) {
        EXPECT_EQ(row.size(), 4u) << row.dump();
        EXPECT_NE(a.output.find(row["name"].get<std::string>()), std::string::npos) << "printed: " << row.dump();
        // Kills are compared only within a side. With rows (side 0, 5), (side 0, 2), (side 1, 7),
        // the 7 is held against 1 << 30 and not against the 2 before it.
        if (row["side"] != lastSide) lastKills = 1 << 30;
        EXPECT_GE(row["side"].get<int>(), lastSide);
        EXPECT_LE(row["kills"].get<int>(), lastKills) << row.dump();
        lastSide  = row["side"];
        lastKills = row["kills"];
    }
    // 200 for two points is 100 a point, and side 1's bonus of 100 fits a single point at that
    // rate.
    EXPECT_EQ(results["totals"][0]["flagBonus"], 200);
    EXPECT_EQ(results["totals"][1]["flagBonus"], 100);
    EXPECT_EQ(results["winner"], 0);
    EXPECT_EQ(results["finished"], false);
}

TEST_F(SimRun, ABattleThatEndsStopsTheRunRightAfterItsResults) {
    // No --seconds is given, so it is the end of the battle that has to stop the run.
    const Outcome r = run(sim("--events " + (dir / "end.jsonl").string() + " --results " + (dir / "end.json").string()));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("battle over"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("still running"), std::string::npos);
    const auto events = eventLines(dir / "end.jsonl");
    // -1 stands for an event that was not seen. A log without an end event fails the ASSERT_GT,
    // and one without results fails the 3 s check.
    double     ended = -1, shown = -1;
    for (const auto& e : events) {
        if (e["type"] == "end") ended = e["t"];
        if (e["type"] == "results") shown = e["t"];
    }
    ASSERT_GT(ended, 0);
    EXPECT_NEAR(shown - ended, 3.0, 0.05) << "the table follows the banner by 3 s";
    // Only the time of the last event is compared, so other events of the same instant may still
    // follow the results.
    EXPECT_NEAR(events.back()["t"].get<double>(), shown, 1e-9) << "nothing happens after the results";
    const nlohmann::json results = nlohmann::json::parse(readFile(dir / "end.json"));
    EXPECT_EQ(results["finished"], true);
    // The battle is won on kills: one side must have reached 100.
    EXPECT_TRUE(results["totals"][0]["kills"] >= 100 || results["totals"][1]["kills"] >= 100) << results.dump();
}

TEST_F(SimRun, AnOutputFileThatCannotBeWrittenFailsBeforeTheRun) {
    for (const std::string option : {"results", "player-trace"}) {
        // The parent folder does not exist, so the file cannot be opened for writing.
        const std::string path = (dir / "no_such_folder" / "out.json").string();
        const Outcome     r    = run(sim("--seconds 5 --" + option + " " + path));
        EXPECT_EQ(r.code, 1) << option;
        const std::string what = option == "results" ? "results file" : "player trace";
        EXPECT_NE(r.output.find("cannot write the " + what + " '" + path + "'"), std::string::npos) << r.output;
        // The first test finds this separator in the printed feed, so its absence means no kill
        // was printed.
        EXPECT_EQ(r.output.find(" x  "), std::string::npos) << "no battle was run";
    }
}

} // namespace
} // namespace killfeed_test
