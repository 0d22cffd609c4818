// Whole battles run headless through the `bocage` executable, as the README's main job and CI
// run them: both battlefields at three troop strengths and five seeds. Each run must finish with
// a results table, and a second run with the same seed must write the same event log byte for
// byte. Under the sanitizers a battle runs about fifteen times slower, so that build runs one
// strength and seed per map; the optimised build runs the whole matrix.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using testing_support::fileText;
using testing_support::runBocage;

/// Game seconds per run: squads spawn, march and meet the first capture points by then.
constexpr int kBattleSeconds = 40;

using BattleCase = std::tuple<std::string, int, int>; ///< Scene, "GBotNum", seed.

class HeadlessBattle : public ::testing::TestWithParam<BattleCase> {};

TEST_P(HeadlessBattle, EndsWithAResultsTableAndRepeatsExactlyFromItsSeed) {
    const auto& [scene, strength, seed] = GetParam();
    const auto dir = testing_support::freshTempDir("bocage_battle_" + scene + "_" + std::to_string(strength) + "_" +
                                                   std::to_string(seed));
    std::string logs[2];
    for (int run = 0; run < 2; ++run) {
        const std::string events = (dir / ("events" + std::to_string(run) + ".jsonl")).string();
        const auto        r      = runBocage("sim --scene " + scene + " --seed " + std::to_string(seed) +
                                             " --seconds " + std::to_string(kBattleSeconds) + " --set GBotNum=" +
                                             std::to_string(strength) + " --data-dir " +
                                             (dir / ("data" + std::to_string(run))).string() + " --events " + events);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find("winner:"), std::string::npos) << "the results table closes the run\n" << r.output;
        logs[run] = fileText(events);
    }
    EXPECT_NE(logs[0].find("\"squad_spawn\""), std::string::npos) << "both commanders fielded squads";
    EXPECT_TRUE(logs[0] == logs[1]) << "the same seed gives the same event log";
}

std::string caseName(const ::testing::TestParamInfo<BattleCase>& c) {
    return std::get<0>(c.param) + "_strength" + std::to_string(std::get<1>(c.param)) + "_seed" +
           std::to_string(std::get<2>(c.param));
}

#ifdef BOCAGE_SANITIZED
const auto kStrengths = ::testing::Values(2);
const auto kSeeds     = ::testing::Values(1);
#else
const auto kStrengths = ::testing::Values(0, 2, 4);
const auto kSeeds     = ::testing::Values(1, 2, 3, 4, 5);
#endif

INSTANTIATE_TEST_SUITE_P(BothMaps, HeadlessBattle,
                         ::testing::Combine(::testing::Values("Farmland", "Village"), kStrengths, kSeeds), caseName);

} // namespace
