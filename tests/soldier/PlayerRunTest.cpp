// The scripted players of docs/player_run.jsonl and docs/player_blasts.jsonl play whole stretches
// of a Farmland battle with the stick, the mouse and the keys. The first deploys, walks to the
// front, kills an enemy soldier with his rifle, reloads, takes his pistol, falls and deploys
// again; the second throws a grenade among enemies, fires his launcher at another and fells a
// tree with the rest. The event logs and the results table show it; the docs' pictures are taken
// from these runs.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace soldier_test {
namespace {

std::vector<nlohmann::json> readLog(const std::filesystem::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream               in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The scripts aim where the enemy stands in the battle of the optimised GCC build (the one
// scripts/demo.sh and scripts/test.sh make); a clang or unoptimised build rounds some sums
// differently and plays another battle from the same seed, in which their shots find nobody.
#if defined(__clang__) || !defined(__OPTIMIZE__) || defined(BOCAGE_SANITIZED)
#define SKIP_UNLESS_AUTHORED_BUILD() GTEST_SKIP() << "the script is authored against the optimised GCC build's battle"
#else
#define SKIP_UNLESS_AUTHORED_BUILD() (void)0
#endif

TEST(PlayerRun, TheScriptedPlayerKillsWithHisRifleFallsAndDeploysAgain) {
    SKIP_UNLESS_AUTHORED_BUILD();
    const auto dir = testing_support::freshTempDir("bocage_player_run");
    const auto log = dir / "events.jsonl", results = dir / "results.json", trace = dir / "trace.jsonl";
    const auto run = testing_support::runBocage("sim --scene Farmland --seed 3 --seconds 452 --input docs/player_run.jsonl --data-dir " +
                                                (dir / "data").string() + " --events " + log.string() + " --results " +
                                                results.string() + " --player-trace " + trace.string());
    ASSERT_EQ(run.code, 0) << run.output;

    double      firstKill = -1, death = -1, redeploy = -1;
    std::string victim;
    bool   deployed  = false;
    for (const auto& e : readLog(log)) {
        const std::string type = e.value("type", "");
        const double      t    = e.value("t", 0.0);
        if (type == "deploy") deployed = true;
        if (type == "kill" && e.value("sname", "") == "Player" && e.value("dname", "") != "Player" && firstKill < 0) {
            firstKill = t;
            victim    = e.value("dname", "");
            EXPECT_EQ(e.value("wp", ""), "M1903") << "the kill is the rifle's";
        }
        if (type == "player_death" && death < 0) {
            death = t;
            EXPECT_NE(e.value("killer", ""), "Player") << "an enemy's shot fells him, not his own hand";
            EXPECT_EQ(e.value("weapon", ""), "Type38") << "an enemy rifleman's";
        }
        if (type == "redeploy" && death >= 0) redeploy = t;
    }
    EXPECT_TRUE(deployed);
    ASSERT_GT(firstKill, 0) << "the player killed nobody";
    ASSERT_GT(death, firstKill) << "he falls after his kill";
    EXPECT_GT(redeploy, death + 6) << "the loadout returns 6 s after the fall, then he deploys again";

    // The player trace saw the victim in the open, within a small turn of the crosshair, in its last
    // line before the shot (the script makes that last turn onto him between two lines).
    nlohmann::json before;
    for (const auto& line : readLog(trace))
        if (line.value("t", 0.0) < firstKill - 0.1) before = line;
    ASSERT_FALSE(before.is_null()) << "no trace of the player before his kill";
    bool sighted = false;
    for (const auto& enemy : before.at("enemies"))
        if (enemy.value("name", "") == victim) {
            sighted = true;
            EXPECT_LT(std::abs(enemy.value("turn", 99.0)), 3.0) << enemy.dump();
            EXPECT_LT(std::abs(enemy.value("tilt", 99.0)), 3.0) << enemy.dump();
            EXPECT_TRUE(enemy.value("clear", false)) << enemy.dump();
        }
    EXPECT_TRUE(sighted) << victim << " is not among the enemies traced: " << before.dump();
    EXPECT_EQ(before.value("weapon", ""), "M1903");

    const nlohmann::json table = nlohmann::json::parse(testing_support::fileText(results));
    bool                 listed = false;
    for (const auto& row : table.at("rows"))
        if (row.value("name", "") == "Player") {
            listed = true;
            EXPECT_EQ(row.value("kills", -1), 1);
            EXPECT_EQ(row.value("deaths", -1), 1);
        }
    EXPECT_TRUE(listed) << table.dump();
}

TEST(PlayerRun, TheScriptedPlayersGrenadeAndRocketsHurtEnemiesAndFellATreeThatStaysDown) {
    SKIP_UNLESS_AUTHORED_BUILD();
    const auto dir = testing_support::freshTempDir("bocage_player_blasts");
    const auto log = dir / "events.jsonl";
    const auto run = testing_support::runBocage("sim --scene Farmland --seed 3 --seconds 470 --input docs/player_blasts.jsonl --data-dir " +
                                                (dir / "data").string() + " --events " + log.string());
    ASSERT_EQ(run.code, 0) << run.output;

    std::vector<nlohmann::json> blasts, falls;
    std::string                 rocketKill;
    for (const auto& e : readLog(log)) {
        const std::string type = e.value("type", "");
        if (type == "blast" && e.value("attacker", "") == "Player") blasts.push_back(e);
        if (type == "tree_down") falls.push_back(e);
        if (type == "kill" && e.value("sname", "") == "Player" && e.value("wp", "") == "Bazooka") rocketKill = e.value("dname", "");
    }
    ASSERT_FALSE(blasts.empty());
    // The first grenade bursts among enemies; the first rocket kills the rifleman it is fired at.
    const auto firstOf = [&](const std::string& weapon) {
        for (const auto& b : blasts)
            if (b.value("weapon", "") == weapon) return b;
        return nlohmann::json();
    };
    const nlohmann::json grenade = firstOf("F-1"), rocket = firstOf("Bazooka");
    ASSERT_FALSE(grenade.is_null());
    ASSERT_FALSE(rocket.is_null());
    EXPECT_FALSE(grenade.at("victims").empty()) << grenade.dump();
    EXPECT_FALSE(rocketKill.empty()) << "nobody fell to the Bazooka";
    EXPECT_EQ(rocket.at("victims"), nlohmann::json::array({rocketKill}));

    // One tree falls, once, to the blasts that wore it down, and is no victim afterwards.
    ASSERT_EQ(falls.size(), 1u);
    const std::string tree   = falls[0].value("name", "");
    const double      felled = falls[0].value("t", 0.0);
    int               wornBy = 0, afterwards = 0;
    for (const auto& b : blasts) {
        const bool hit = std::find(b.at("victims").begin(), b.at("victims").end(), tree) != b.at("victims").end();
        if (b.value("t", 0.0) <= felled) wornBy += hit;
        else {
            ++afterwards;
            EXPECT_FALSE(hit) << "the fallen tree was hurt again: " << b.dump();
        }
    }
    EXPECT_GE(wornBy, 7) << "five rockets and some grenades wore " << tree << " down";
    EXPECT_GE(afterwards, 1) << "a blast after the fall shows the tree stays down";
}

} // namespace
} // namespace soldier_test
