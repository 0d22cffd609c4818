// The conventions every `bocage` command keeps: help with -h and --help, --version, options as
// "--name VALUE" or "--name=VALUE", PNG names checked before any work, and messages that say
// which command is speaking.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace app_test {
namespace {

using testing_support::runBocage;

/// The command names `bocage --help` lists ("  bocage sim --scene NAME ..." gives "sim").
std::vector<std::string> listedCommands() {
    // The exit code is not looked at here. A help run that fails gives a short or empty list, and
    // the caller's check on the count catches that.
    const auto               help = runBocage("--help");
    std::vector<std::string> names;
    std::istringstream       lines(help.output);
    // Matches a line that starts with exactly two spaces, then "bocage " and a lower-case word. "
    // bocage --version" gives no name because '-' is outside [a-z], so options shown in the same
    // layout are not taken for commands.
    const std::regex         entry("^  bocage ([a-z]+)\\b.*");
    std::smatch              m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, entry)) names.push_back(m[1]);
    return names;
}

// The commands come from the program's own help, so a new one is tested here as soon as the help
// lists it.
TEST(CommandLine, EveryCommandShowsItsUsageForShortAndLongHelp) {
    const auto commands = listedCommands();
    // Without this minimum an empty list would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_GE(commands.size(), 4u) << runBocage("--help").output;
    for (const std::string& command : commands) {
        for (const char* help : {"-h", "--help"}) {
            const auto r = runBocage(command + " " + help);
            EXPECT_EQ(r.code, 0) << command << " " << help << "\n" << r.output;
            // rfind with position 0 can only match at the very start, so the usage line has to be
            // the first thing printed, with no warning or log line before it.
            EXPECT_EQ(r.output.rfind("usage: bocage " + command, 0), 0u) << command << " " << help << "\n" << r.output;
        }
    }
}

TEST(CommandLine, VersionIsPrintedAndListedInTheHelp) {
    const auto r = runBocage("--version");
    EXPECT_EQ(r.code, 0) << r.output;
    // regex_match has to cover the whole output: "bocage 1.2.3" and one newline pass, while an
    // extra line or a suffix such as "1.2.3-beta" fails.
    EXPECT_TRUE(std::regex_match(r.output, std::regex("bocage [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.output;
    EXPECT_NE(runBocage("--help").output.find("bocage --version"), std::string::npos);
}

// Runs the same short battle twice, once in each option form, and compares the event logs. Scene,
// seed and length are equal, so a difference can only come from how the options were read.
TEST(CommandLine, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument) {
    const auto dir = testing_support::freshTempDir("bocage_app_equals");
    // "--set=GTeam=1" holds two equals signs. Only the first may end the option's name; the rest,
    // "GTeam=1", is the value and has its own key and value.
    const auto a = runBocage(std::string("sim --scene=") + testing_support::kSmallBattleScene + " --seed=7 --seconds=2 --set=GTeam=1 --events=" + (dir / "a.jsonl").string());
    const auto b = runBocage(std::string("sim --scene ") + testing_support::kSmallBattleScene + " --seed 7 --seconds 2 --set GTeam=1 --events " + (dir / "b.jsonl").string());
    ASSERT_EQ(a.code, 0) << a.output;
    ASSERT_EQ(b.code, 0) << b.output;
    const std::string log = testing_support::fileText(dir / "a.jsonl");
    // Two runs that both dropped the setting would also give equal logs, so its effect is checked
    // before the logs are compared.
    EXPECT_NE(log.find("\"PlayerRelationship\":1"), std::string::npos) << "--set=KEY=VALUE reached the store";
    EXPECT_EQ(log, testing_support::fileText(dir / "b.jsonl"));
}

TEST(CommandLine, BadOptionsAreNamedWithTheCommandAndRefusedBeforeAnyWork) {
    const auto        dir  = testing_support::freshTempDir("bocage_app_refused");
    // One name has the wrong ending and the other has none; both must be refused, not corrected or
    // completed.
    const std::string jpg  = (dir / "frame.jpg").string();
    const std::string bare = (dir / "frame").string();
    // The later rows separate near cases: "--seed=" gives an empty value, which is still a value
    // and not a missing one, and "--seed=1 --seed 2" counts as the same option twice although the
    // forms differ.
    struct Case {
        std::string args;
        std::string message;
        std::string unwritten; ///< A file the refused command must not have written.
    } cases[] = {
        {"shot --scene MainMenu --at 0 --out " + jpg, "bocage shot: option '--out' needs a file name ending in .png, not '" + jpg + "'", jpg},
        {"shot --scene MainMenu --at 0 --out " + bare, "bocage shot: option '--out' needs a file name ending in .png, not '" + bare + "'", bare},
        {"sim --scene Nowhere --seconds 1", "bocage sim: no scene 'Nowhere'", ""},
        {"shot --scene Nowhere --at 0 --out " + (dir / "n.png").string(), "bocage shot: no scene 'Nowhere'", (dir / "n.png").string()},
        {"sim --scene MainMenu --seed=", "bocage sim: option '--seed' needs a whole number, not ''", ""},
        {"sim --scene MainMenu --log=yes", "bocage sim: option '--log' takes no value, not 'yes'", ""},
        {"sim --scene MainMenu --seed=1 --seed 2", "bocage sim: option '--seed' given twice", ""},
        {"sim --scene MainMenu --colour=red", "bocage sim: unknown option '--colour'", ""},
    };
    for (const Case& c : cases) {
        const auto r = runBocage(c.args);
        // Code 2 is what these tests expect for a command line that is refused, a scene name that
        // does not exist included.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        // The sim rows name no output file, so their empty path is skipped.
        if (!c.unwritten.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.unwritten)) << c.args;
        }
    }
}

TEST(CommandLine, NumbersMustBeFiniteAndInRange) {
    // NaN once passed every "must be above 0" check: --dt nan ran and reported "simulated nan s".
    const auto        dir = testing_support::freshTempDir("bocage_app_numbers");
    // Ends in a space so that a row can add its own options directly, as in shot + "--at nan".
    const std::string shot = "shot --scene MainMenu --out " + (dir / "n.png").string() + " ";
    // Text that is no number gets "needs a number"; a number that is too big, too small or not
    // finite gets the range. Some rows are chosen for overflow: 4294967297 is 2^32 + 1 and would
    // wrap to an acceptable height of 1 in 32 bits, 18446744073709551616 is 2^64 and would wrap to
    // seed 0 in 64 bits, 1e400 is beyond a double, and 1e39 fits a double but not a float.
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"sim --scene MainMenu --dt nan", "bocage sim: option '--dt' must be from 0.0001 to 1, not 'nan'"},
        {"sim --scene MainMenu --dt -nan", "option '--dt' must be from 0.0001 to 1, not '-nan'"},
        {"sim --scene MainMenu --dt inf", "option '--dt' must be from 0.0001 to 1, not 'inf'"},
        {"sim --scene MainMenu --dt 0", "option '--dt' must be from 0.0001 to 1, not '0'"},
        {"sim --scene MainMenu --dt -0.5", "option '--dt' must be from 0.0001 to 1, not '-0.5'"},
        {"sim --scene MainMenu --dt 1e-300", "option '--dt' must be from 0.0001 to 1, not '1e-300'"},
        {"sim --scene MainMenu --dt 1.5", "option '--dt' must be from 0.0001 to 1, not '1.5'"},
        {"sim --scene MainMenu --dt fast", "option '--dt' needs a number, not 'fast'"},
        {"sim --scene MainMenu --seconds nan", "option '--seconds' must be above 0 and at most 86400, not 'nan'"},
        {"sim --scene MainMenu --seconds inf", "option '--seconds' must be above 0 and at most 86400, not 'inf'"},
        {"sim --scene MainMenu --seconds=infinity", "option '--seconds' must be above 0 and at most 86400, not 'infinity'"},
        {"sim --scene MainMenu --seconds 1e400", "option '--seconds' must be above 0 and at most 86400, not '1e400'"},
        {"sim --scene MainMenu --seconds 0", "option '--seconds' must be above 0 and at most 86400, not '0'"},
        {"sim --scene MainMenu --seconds 86401", "option '--seconds' must be above 0 and at most 86400, not '86401'"},
        {"sim --scene MainMenu --seed -1", "option '--seed' must be from 0 to 9223372036854775807, not '-1'"},
        {"sim --scene MainMenu --seed 18446744073709551616", "option '--seed' must be from 0 to 9223372036854775807, not '18446744073709551616'"},
        {"sim --scene MainMenu --seed 1.5", "option '--seed' needs a whole number, not '1.5'"},
        {"sim --scene MainMenu --set Anything=nan", "option '--set' needs a finite number for 'Anything', not 'nan'"},
        {"sim --scene MainMenu --set GBotNum=-inf", "option '--set' needs a finite number for 'GBotNum', not '-inf'"},
        {"sim --scene MainMenu --set ShakeMultiplier=1e39", "option '--set' needs a finite number for 'ShakeMultiplier', not '1e39'"},
        {shot + "--at nan", "bocage shot: option '--at' must be from 0 to 86400, not 'nan'"},
        {shot + "--at inf", "option '--at' must be from 0 to 86400, not 'inf'"},
        {shot + "--at 0 --width 0", "option '--width' must be from 1 to 8192, not '0'"},
        {shot + "--at 0 --height 4294967297", "option '--height' must be from 1 to 8192, not '4294967297'"},
        {"play --width nan", "bocage play: option '--width' needs a whole number, not 'nan'"},
        {"play --height 99999999999999999999", "option '--height' must be from 1 to 8192, not '99999999999999999999'"},
    };
    for (const Case& c : cases) {
        const auto r = runBocage(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("simulated"), std::string::npos) << c.args << ": refused before any frame";
    }
    // One check after the loop is enough, since the shot rows all name this same file.
    EXPECT_FALSE(std::filesystem::exists(dir / "n.png"));
}

// A value outside the game's range is still stored as given; the warning only tells what the game
// will make of it.
TEST(CommandLine, SetWarnsWhenTheGameWillNotReadTheValueAsGiven) {
    // What the game falls back to depends on the key: GBotNum=9 gives 0, GEasy=7 gives the upper
    // limit 2, WinScore=3 gives the lower limit 20, and S_Sensitivity=40 is used unchanged.
    // 99999999999 is whole but too large for a 32-bit int, so it is stored as a number with a
    // fraction. Keys are case-sensitive, which is why gbotnum is unknown.
    struct Case {
        std::string setting;
        std::string warning; ///< Empty: the game reads the value as given, so no warning.
    } cases[] = {
        {"GBotNum=3", ""},
        {"GBotNum=9", "warning: 'GBotNum' takes 0..4; 9 stored, the game will use 0"},
        {"GBotNum=-2", "warning: 'GBotNum' takes 0..4; -2 stored, the game will use 0"},
        {"GBotNum=2.5", "warning: 'GBotNum' takes a whole number 0..4; '2.5' stored as a number with a fraction, which the game reads as absent"},
        {"GBotNum=99999999999", "warning: 'GBotNum' takes a whole number 0..4; '99999999999' stored as a number with a fraction"},
        {"GEasy=7", "warning: 'GEasy' takes 0..2; 7 stored, the game will use 2"},
        {"WinScore=3", "warning: 'WinScore' takes 20 or more; 3 stored, the game will use 20"},
        {"GTeam=7", "warning: 'GTeam' takes 0..1; 7 stored, the game will use 0"},
        {"S_Sensitivity=40", "warning: 'S_Sensitivity' takes 0.5..10; 40 stored, which the game uses as it is"},
        {"S_Sensitivity=fast", "warning: 'S_Sensitivity' takes a number 0.5..10; 'fast' stored as text, which the game reads as absent"},
        {"ShakeMultiplier=2", ""},
        {"TrainingLogData=[]", ""},
        {"Colour=red", "warning: store key 'Colour' is not one the game reads; stored anyway"},
        {"gbotnum=1", "warning: store key 'gbotnum' is not one the game reads; stored anyway"},
    };
    for (const Case& c : cases) {
        // The warning comes before the scene loads, so a missing scene ends the run quickly.
        const auto r = runBocage("sim --scene Nowhere --set " + c.setting);
        // The code 2 comes from the missing scene, not from the setting, so it is the same for
        // rows with and without a warning.
        EXPECT_EQ(r.code, 2) << c.setting << "\n" << r.output;
        // An empty warning needs its own branch: find("") matches any text, so the other check
        // would prove nothing for it.
        if (c.warning.empty()) EXPECT_EQ(r.output.find("warning"), std::string::npos) << c.setting << "\n" << r.output;
        else EXPECT_NE(r.output.find("bocage sim: " + c.warning), std::string::npos) << c.setting << "\n" << r.output;
    }
}

TEST(CommandLine, SetStoresKnownKeysInTheTypeTheGameReads) {
    // "ShakeMultiplier=2" was stored as an int, which the float reader took for an absent key.
    const auto dir = testing_support::freshTempDir("bocage_app_set_types");
    // The scene is missing on purpose. Settings are written before the scene is looked up, so the
    // run ends at once and still leaves a store to read.
    const auto r   = runBocage("sim --scene Nowhere --data-dir " + dir.string() +
                               " --set ShakeMultiplier=2 --set TrainingLogData=5 --set GBotNum=3 --set Colour=7 --set Shade=0.5");
    ASSERT_EQ(r.code, 2) << r.output;
    // Opened only after the command has ended, so the values below are read back from the file on
    // disk.
    engine::store::KeyValueStore store(dir / std::string(engine::store::kSettingsFileName));
    // The fallback -1 is none of the stored values, so a key that is absent or has the wrong type
    // shows up as a mismatch and cannot pass by chance.
    EXPECT_FLOAT_EQ(store.getFloat("ShakeMultiplier", -1), 2.0f);
    // 5 looks like a number, but the game reads this key as text, so the key decides the type and
    // not the look of the value.
    EXPECT_EQ(store.getString("TrainingLogData"), "5");
    EXPECT_EQ(store.getInt("GBotNum", -1), 3);
    EXPECT_EQ(store.getInt("Colour", -1), 7) << "an unknown key is kept, typed as it reads";
    EXPECT_FLOAT_EQ(store.getFloat("Shade", -1), 0.5f);
}

// Settings are applied all or none: the good GBotNum=1 comes first, yet the bad Shade=nan after it
// must keep it from being written too.
TEST(CommandLine, ARefusedSetLeavesTheDataDirectoryAlone) {
    const auto dir = testing_support::freshTempDir("bocage_app_set_refused");
    // "data" is a folder below the temporary one that the test does not create, so if it exists
    // afterwards the command made it.
    const auto r   = runBocage("sim --scene Nowhere --data-dir " + (dir / "data").string() + " --set GBotNum=1 --set Shade=nan");
    // The missing scene alone would also give code 2, so the check that follows is the one that
    // shows nothing was written.
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << r.output;
}

} // namespace
} // namespace app_test
