// `bocage shot --input FILE`: scripted taps bring the battle HUD to the screen a picture shows,
// as docs/map_screen.png is made.

#include "support/TempDir.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace battle_test {
namespace {

struct Result {
    int         code;
    std::string output; ///< Standard output and error together.
};

Result run(const std::string& args) {
    FILE*                  pipe = popen((std::string(BOCAGE_EXE) + " " + args + " 2>&1").c_str(), "r");
    std::string            out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    return {WEXITSTATUS(pclose(pipe)), out};
}

class ShotInput : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_shot_input");

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string shot(const std::string& extra) {
        return "shot --scene Farmland --data-dir " + (dir / "data").string() + " --width 640 --height 360 " + extra;
    }
};

TEST_F(ShotInput, TapsOpenTheMapScreenBeforeThePictureIsTaken) {
    // The loadout's confirm button sits at (1060, 77) of the 1280 x 720 layout, (530, 38) here.
    const std::string script = write("map.jsonl", R"({"frame": 20, "touch": "down", "finger": 0, "pos": [530, 38]}
{"frame": 21, "touch": "up", "finger": 0})");
    const std::string loadoutPng = (dir / "loadout.png").string(), mapPng = (dir / "map.png").string();
    Result            r          = run(shot("--at 0.6 --out " + loadoutPng));
    ASSERT_EQ(r.code, 0) << r.output;
    r = run(shot("--at 0.6 --input " + script + " --out " + mapPng));
    ASSERT_EQ(r.code, 0) << r.output;

    engine::render::Bitmap loadout, map;
    std::string           error;
    ASSERT_TRUE(engine::render::readImage(loadoutPng, loadout, error)) << error;
    ASSERT_TRUE(engine::render::readImage(mapPng, map, error)) << error;
    // The middle of the map picture: green fields on the map screen, a dark loadout tile before.
    const auto onMap = map.atScreenPoint(161, 154), onLoadout = loadout.atScreenPoint(161, 154);
    EXPECT_GT(onMap[1], 70) << "the map's fields";
    EXPECT_LT(onLoadout[1], 60) << "the loadout's tiles";
}

TEST_F(ShotInput, ABrokenScriptIsAUsageErrorNamingTheFile) {
    const std::string bad = write("bad.jsonl", "{\"frame\": 1, \"touch\": \"sideways\"}\n");
    Result            r   = run(shot("--at 0.1 --input " + bad + " --out " + (dir / "x.png").string()));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("bad.jsonl"), std::string::npos) << r.output;
    r = run(shot("--at 0.1 --input " + (dir / "missing.jsonl").string() + " --out " + (dir / "x.png").string()));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("missing.jsonl"), std::string::npos) << r.output;
}

} // namespace
} // namespace battle_test
