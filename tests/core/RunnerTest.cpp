// The bocage executable, run as a person or CI runs it.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Result = testing_support::CommandResult;

Result      run(const std::string& args) { return testing_support::runBocage(args); }
std::string readFile(const std::filesystem::path& p) { return testing_support::fileText(p); }

class Runner : public ::testing::Test {
protected:
    // Holds the scene and event files of one test and is also passed to the program as its data
    // directory.
    std::filesystem::path dir = testing_support::freshTempDir("bocage_runner");
    // Builds the command for a 60-second Demo run. Only the seed and the name of the event file
    // vary, so a difference between two logs comes from the seed.
    std::string sim(const std::string& seed, const std::string& events) {
        return "sim --scene Demo --seed " + seed + " --seconds 60 --data-dir " + dir.string() + " --events " + (dir / events).string();
    }
};

// Two runs with seed 7 must match byte for byte and seed 8 must differ, which shows that the seed
// really has an effect.
TEST_F(Runner, SameSeedGivesByteIdenticalEventLogs) {
    ASSERT_EQ(run(sim("7", "a.jsonl")).code, 0);
    ASSERT_EQ(run(sim("7", "b.jsonl")).code, 0);
    ASSERT_EQ(run(sim("8", "c.jsonl")).code, 0);
    std::string a = readFile(dir / "a.jsonl");
    // Without this check two empty logs would count as identical.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readFile(dir / "b.jsonl"));
    EXPECT_NE(a, readFile(dir / "c.jsonl"));
    EXPECT_NE(a.find("\"type\":\"kill\""), std::string::npos);
}

TEST_F(Runner, DemoPrintsTheFeedAndResults) {
    Result r = run(sim("7", "d.jsonl"));
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find(" x  "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("winner:"), std::string::npos) << r.output;
}

TEST_F(Runner, BrokenSceneFileIsAUsageErrorNamingFileObjectAndField) {
    auto scene = dir / "broken.json";
    // accuracy is given a string, and the component sits on a nested object, so the message has to
    // name the full path Squad/Lead. The temporary stream closes the file before the program
    // starts.
    std::ofstream(scene) << R"({"objects":[{"name":"Squad","children":[{"name":"Lead","components":[{"type":"DemoFighter","accuracy":"high"}]}]}]})";
    Result r = run("sim --scene " + scene.string() + " --data-dir " + dir.string());
    // The same exit code as for a bad command line.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(scene.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("object 'Squad/Lead'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("field 'DemoFighter.accuracy'"), std::string::npos) << r.output;
}

// The cases are an unknown option, a number that doesn't parse, a missing scene, an unknown
// command, a setting without an equals sign and an unknown scene name.
TEST_F(Runner, BadCommandLinesExitWithCodeTwo) {
    for (const char* args : {"sim --scene Demo --bogus 1", "sim --scene Demo --seconds soon", "sim", "nosuchcommand",
                             "sim --scene Demo --set NOEQUALS", "sim --scene NoSuchScene"}) {
        Result r = run(std::string(args) + " --data-dir " + dir.string());
        // The arguments and the program's output go into the failure text, since the loop gives no
        // other hint of which case failed.
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    }
    EXPECT_EQ(run("--help").code, 0);
    EXPECT_NE(run("scenes").output.find("Demo"), std::string::npos);
}

} // namespace
