// Where the settings store lives: a headless run (sim, shot) starts from an empty store unless
// --data-dir names one, so the player's saved settings never change it and it never changes
// them; `play` keeps the player's settings in the user's data directory.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

namespace fs = std::filesystem;

class SettingsHome : public ::testing::Test {
protected:
    fs::path dir = testing_support::freshTempDir("bocage_app_store");
    /// XDG_DATA_HOME of the runs: the player's store is XDG/bocage/settings.db.
    fs::path xdg          = dir / "xdg";
    fs::path playersStore = xdg / "bocage" / "settings.db";

    testing_support::CommandResult withHome(const fs::path& home, const std::string& args) {
        return testing_support::runBocageWith("XDG_DATA_HOME=" + home.string(), args);
    }
    std::string sim(const std::string& events) {
        return std::string("sim --scene ") + testing_support::kSmallBattleScene + " --seed 4 --seconds 2 --events " + (dir / events).string();
    }
};

TEST_F(SettingsHome, HeadlessRunsLeaveThePlayersSettingsAlone) {
    const std::string runs[] = {
        sim("sim.jsonl") + " --set GTeam=1",
        std::string("shot --scene ") + testing_support::kSmallBattleScene + " --at 0 --width 64 --height 36 --set GTeam=1 --out " + (dir / "shot.png").string(),
    };
    for (const std::string& run : runs) {
        const auto r = withHome(xdg, run);
        ASSERT_EQ(r.code, 0) << run << "\n" << r.output;
        EXPECT_FALSE(fs::exists(playersStore)) << run;
    }
}

TEST_F(SettingsHome, TheSameSeedGivesTheSameBattleWhateverThePlayerSaved) {
    // The player's own store says side 1; a headless run must not read it.
    ASSERT_EQ(withHome(xdg, sim("setup.jsonl") + " --data-dir " + playersStore.parent_path().string() + " --set GTeam=1").code, 0);
    ASSERT_TRUE(fs::exists(playersStore));

    const auto saved = withHome(xdg, sim("saved.jsonl"));
    const auto empty = withHome(dir / "empty", sim("empty.jsonl"));
    ASSERT_EQ(saved.code, 0) << saved.output;
    ASSERT_EQ(empty.code, 0) << empty.output;
    const std::string log = testing_support::fileText(dir / "saved.jsonl");
    EXPECT_NE(log.find("\"PlayerRelationship\":0"), std::string::npos) << "the default side, not the saved one";
    EXPECT_EQ(log, testing_support::fileText(dir / "empty.jsonl"));
}

TEST_F(SettingsHome, PlayKeepsThePlayersSettingsInTheUserDataDirectory) {
    // Without a display play stops after opening the store; what --set wrote stays for later runs.
    const auto r = testing_support::runBocageWith("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=" + xdg.string(),
                                                  "play --set GTeam=1");
    EXPECT_EQ(r.code, 1) << r.output;
    ASSERT_TRUE(fs::exists(playersStore)) << r.output;
    ASSERT_EQ(withHome(dir / "empty", sim("played.jsonl") + " --data-dir " + playersStore.parent_path().string()).code, 0);
    EXPECT_NE(testing_support::fileText(dir / "played.jsonl").find("\"PlayerRelationship\":1"), std::string::npos);
}

} // namespace
} // namespace app_test
