// The bocage executable, run as a person or CI runs it.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Result = testing_support::CommandResult;

// Runs the bocage program with chosen arguments and judges it from outside, by exit code, printed
// output and the event logs it writes. The fixture gives each test a fresh temporary folder that
// serves as data directory and holds the logs and scene files. Good runs must exit with 0 and
// repeat exactly for a seed, while bad arguments, scenes and content must exit with 2. The broken
// content cases also check that the output says what was wrong and where.
Result      run(const std::string& args) { return testing_support::runBocage(args); }
std::string readFile(const std::filesystem::path& p) { return testing_support::fileText(p); }

class Runner : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_runner");
    // Two runs with the same seed differ in nothing but the log they write to, which is what makes
    // their logs comparable.
    std::string sim(const std::string& seed, const std::string& events) {
        return "sim --scene Demo --seed " + seed + " --seconds 60 --data-dir " + dir.string() + " --events " + (dir / events).string();
    }
};

TEST_F(Runner, SameSeedGivesByteIdenticalEventLogs) {
    // Asserted rather than expected: the comparisons below mean nothing if a run failed before
    // writing its log.
    ASSERT_EQ(run(sim("7", "a.jsonl")).code, 0);
    ASSERT_EQ(run(sim("7", "b.jsonl")).code, 0);
    ASSERT_EQ(run(sim("8", "c.jsonl")).code, 0);
    std::string a = readFile(dir / "a.jsonl");
    // Two empty logs would also compare equal, so the first must have content before equality
    // proves anything.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readFile(dir / "b.jsonl"));
    // Seed 8 catches a log that ignores the seed, which would pass the equality check above.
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
    // The fighter sits one level down so that the message has to give the path Squad/Lead and not
    // just the object's own name.
    std::ofstream(scene) << R"({"objects":[{"name":"Squad","children":[{"name":"Lead","components":[{"type":"DemoFighter","accuracy":"high"}]}]}]})";
    Result r = run("sim --scene " + scene.string() + " --data-dir " + dir.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(scene.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("object 'Squad/Lead'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("field 'DemoFighter.accuracy'"), std::string::npos) << r.output;
}

TEST_F(Runner, BrokenContentExitsWithCodeTwoAndTheMessage) {
    // A content folder of its own: an empty build list, a scene and the impact-sound template.
    const auto content = dir / "content";
    std::filesystem::create_directories(content / "templates");
    std::ofstream(content / "build.json") << R"({"scenes": []})";
    const std::string shippedSound = readFile(engine::contentPath("templates/battle_impact_sound.json"));
    const size_t      flag         = shippedSound.find(R"("playOnAwake": false)");
    // Without a match, flag is npos and the replace below would throw instead of failing with a
    // clear message.
    ASSERT_NE(flag, std::string::npos);
    std::string brokenSound = shippedSound;
    // 20 is the length of the searched text, counted with its quotes, colon and space. The result
    // is still valid JSON, so it is the field's type check that has to catch the 1.
    brokenSound.replace(flag, 20, R"("playOnAwake": 1)");
    std::ofstream(content / "templates/battle_impact_sound.json") << brokenSound;

    struct Case {
        const char* what;
        std::string scene; ///< Text of the scene file; empty runs a folder as the scene.
        const char* expected;
    };
    const Case cases[] = {
        {"a folder", "", "is a folder, not a JSON file"},
        {"a number beyond a double", R"({"objects": [{"name": "A", "scale": [1e400, 1, 1]}]})", "number overflow parsing '1e400'"},
        {"children 50,000 deep", R"({"objects": [)" + [] {
             std::string deep;
             // Each round opens an object and its children array, and the second loop closes them
             // with the matching pairs. The text is therefore well formed, and its depth alone is
             // wrong.
             for (int i = 0; i < 50000; ++i) deep += R"({"name": "D", "children": [)";
             for (int i = 0; i < 50000; ++i) deep += "]}";
             return deep;
         }() + "]}",
         "nest deeper than 256 levels"},
        // The template is built only when an aircraft's gun hits, so the load builds it on trial.
        {"a template built during play",
         R"({"objects": [{"name": "BattleManager", "components": [{"type": "CombatAssetHolder", "AIJetGunHitADObj": "battle_impact_sound"}]}]})",
         "templates/battle_impact_sound.json: object 'ImpactSound': field 'AudioSource.playOnAwake': expected true or false"},
    };
    for (const Case& c : cases) {
        // The folder case uses the templates folder itself as the scene path; the others write
        // their text to scene.json, which each of them overwrites.
        const auto scene = c.scene.empty() ? content / "templates" : dir / "scene.json";
        if (!c.scene.empty()) std::ofstream(scene) << c.scene;
        Result r = testing_support::runBocageWith("BOCAGE_CONTENT_DIR=" + content.string(),
                                                  "sim --scene " + scene.string() + " --seconds 1 --data-dir " + dir.string());
        EXPECT_EQ(r.code, 2) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find("bocage sim: " + scene.string()), std::string::npos) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << "\n" << r.output;
    }
}

TEST_F(Runner, BadCommandLinesExitWithCodeTwo) {
    for (const char* args : {"sim --scene Demo --bogus 1", "sim --scene Demo --seconds soon", "sim", "nosuchcommand",
                             "sim --scene Demo --set NOEQUALS", "sim --scene NoSuchScene"}) {
        // The data directory is appended to every command line, so the bare "sim" still lacks a
        // scene.
        Result r = run(std::string(args) + " --data-dir " + dir.string());
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    }
    EXPECT_EQ(run("--help").code, 0);
    EXPECT_NE(run("scenes").output.find("Demo"), std::string::npos);
}

} // namespace
