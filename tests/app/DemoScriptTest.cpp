// scripts/demo.sh passes its own options to `bocage sim` only where the command line gives none,
// so any of them can be changed from the command line, in either option form.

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

} // namespace
} // namespace app_test
