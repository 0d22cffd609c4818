// scripts/demo.sh passes its own options to `bocage sim` only where the command line gives none,
// so any of them can be changed from the command line, in either option form; scripts/demo-speed.sh
// times the same battle and reports its game seconds, or the runner's error when it fails.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

TEST(DemoScript, OptionsOnTheCommandLineWinOverTheDemosOwn) {
    const auto        dir   = testing_support::freshTempDir("bocage_app_demo");
    const std::string scene = "content/scenes/killfeed_test.json";
    const std::string exe   = std::string("BOCAGE_EXE=") + BOCAGE_EXE;
    // What the demo runs when asked for this scene, seed 9 and 3 seconds.
    const auto direct = testing_support::runBocage("sim --scene " + scene + " --seed 9 --seconds 3 --set GBotNum=3 --events " +
                                                   (dir / "direct.jsonl").string());
    ASSERT_EQ(direct.code, 0) << direct.output;
    struct Case {
        std::string name;
        std::string options;
    } cases[] = {
        {"separate", "--scene " + scene + " --seed 9 --seconds 3"},
        {"joined", "--scene=" + scene + " --seed=9 --seconds=3"},
    };
    for (const Case& c : cases) {
        const std::string events = (dir / (c.name + ".jsonl")).string();
        const auto        r      = testing_support::runShell(exe + " scripts/demo.sh " + c.options + " --events " + events);
        ASSERT_EQ(r.code, 0) << c.name << "\n" << r.output;
        EXPECT_EQ(testing_support::fileText(events), testing_support::fileText(dir / "direct.jsonl")) << c.name;
    }
}

TEST(DemoSpeedScript, ReportsTheGameTimeOfTheBattleItRanOrWhyItFailed) {
    const std::string exe = std::string("BOCAGE_EXE=") + BOCAGE_EXE;
    const auto        ran = testing_support::runShell(exe + " scripts/demo-speed.sh --scene content/scenes/killfeed_test.json --seconds 3");
    ASSERT_EQ(ran.code, 0) << ran.output;
    EXPECT_NE(ran.output.find("main job: 3.0 s of game time in "), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("x_real_time "), std::string::npos) << ran.output;

    const auto failed = testing_support::runShell(exe + " scripts/demo-speed.sh --scene Nowhere");
    EXPECT_NE(failed.code, 0);
    EXPECT_NE(failed.output.find("no scene 'Nowhere'"), std::string::npos) << failed.output;
    EXPECT_EQ(failed.output.find("main job:"), std::string::npos) << failed.output;
}

} // namespace
} // namespace app_test
