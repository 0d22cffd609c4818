// The conventions every `bocage` command keeps: help with -h and --help, --version, options as
// "--name VALUE" or "--name=VALUE", PNG names checked before any work, and messages that say
// which command is speaking.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace app_test {
namespace {

using testing_support::runBocage;

/// The command names `bocage --help` lists ("  bocage sim --scene NAME ..." gives "sim").
std::vector<std::string> listedCommands() {
    const auto               help = runBocage("--help");
    std::vector<std::string> names;
    std::istringstream       lines(help.output);
    const std::regex         entry("^  bocage ([a-z]+)\\b.*");
    std::smatch              m;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, entry)) names.push_back(m[1]);
    return names;
}

TEST(CommandLine, EveryCommandShowsItsUsageForShortAndLongHelp) {
    const auto commands = listedCommands();
    ASSERT_GE(commands.size(), 4u) << runBocage("--help").output;
    for (const std::string& command : commands) {
        for (const char* help : {"-h", "--help"}) {
            const auto r = runBocage(command + " " + help);
            EXPECT_EQ(r.code, 0) << command << " " << help << "\n" << r.output;
            EXPECT_EQ(r.output.rfind("usage: bocage " + command, 0), 0u) << command << " " << help << "\n" << r.output;
        }
    }
}

TEST(CommandLine, VersionIsPrintedAndListedInTheHelp) {
    const auto r = runBocage("--version");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::regex_match(r.output, std::regex("bocage [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.output;
    EXPECT_NE(runBocage("--help").output.find("bocage --version"), std::string::npos);
}

TEST(CommandLine, AValueAfterAnEqualsSignIsTheSameAsTheNextArgument) {
    const auto dir = testing_support::freshTempDir("bocage_app_equals");
    const auto a = runBocage(std::string("sim --scene=") + testing_support::kSmallBattleScene + " --seed=7 --seconds=2 --set=GTeam=1 --events=" + (dir / "a.jsonl").string());
    const auto b = runBocage(std::string("sim --scene ") + testing_support::kSmallBattleScene + " --seed 7 --seconds 2 --set GTeam=1 --events " + (dir / "b.jsonl").string());
    ASSERT_EQ(a.code, 0) << a.output;
    ASSERT_EQ(b.code, 0) << b.output;
    const std::string log = testing_support::fileText(dir / "a.jsonl");
    EXPECT_NE(log.find("\"PlayerRelationship\":1"), std::string::npos) << "--set=KEY=VALUE reached the store";
    EXPECT_EQ(log, testing_support::fileText(dir / "b.jsonl"));
}

TEST(CommandLine, BadOptionsAreNamedWithTheCommandAndRefusedBeforeAnyWork) {
    const auto        dir  = testing_support::freshTempDir("bocage_app_refused");
    const std::string jpg  = (dir / "frame.jpg").string();
    const std::string bare = (dir / "frame").string();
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
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        if (!c.unwritten.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.unwritten)) << c.args;
        }
    }
}

} // namespace
} // namespace app_test
