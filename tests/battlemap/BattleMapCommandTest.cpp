// `bocage sim --map FILE.png` as a person runs it: the option in the help, bad paths refused
// before the run, and the picture written when the run ends.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "app/BattleMapFrame.h"
#include "app/BattleMapStyle.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <fstream>

namespace battlemap_test {
namespace {

namespace bm = app::battle_map;

class MapCommand : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_battlemap");

    /// A scene file with a ground slab and one capture point held by side 1.
    std::string sceneFile() {
        const auto path = dir / "map_scene.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the command reads it. The slab is 2 m thick and centred at height -1, so its top lies at
        // 0; it reaches 200 m from the origin along x and z, and the point at (100, 0, -100)
        // stands on it.
        std::ofstream(path) << R"({"name": "MapScene", "objects": [
            {"name": "Ground", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [400, 2, 400]}]},
            {"name": "Mill", "position": [100, 0, -100], "components": [{"type": "zt_FlagPointMode", "NowTeam": 1}]}]})";
        return path.string();
    }
    // Writes the scene file afresh for each call and keeps the run's data in the test's own
    // temporary folder.
    testing_support::CommandResult sim(const std::string& extra) {
        return testing_support::runBocage("sim --scene " + sceneFile() + " --seconds 1 --data-dir " + dir.string() + " " + extra);
    }
};

TEST_F(MapCommand, TheHelpListsTheOption) {
    const auto r = testing_support::runBocage("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("[--map FILE.png]"), std::string::npos) << r.output;
}

TEST_F(MapCommand, BadPathsAreRefusedBeforeTheRun) {
    struct Case {
        std::string path;
        int         code;
        std::string message;
    };
    const std::string missing = (dir / "no_such_folder" / "map.png").string();
    // The exit codes differ by kind of mistake: 1 for a well-formed name that cannot be written,
    // here because its folder was not created, and 2 for a name the option does not accept.
    const Case        cases[] = {
        {missing, 1, "cannot write the battle map '" + missing + "'"},
        {(dir / "map.jpg").string(), 2, "option '--map' needs a file name ending in .png, not '" + (dir / "map.jpg").string() + "'"},
    };
    for (const Case& c : cases) {
        const auto r = sim("--map " + c.path);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("simulated"), std::string::npos) << "no battle was run: " << r.output;
    }
}

TEST_F(MapCommand, TheRunEndsWithThePicture) {
    const auto path = dir / "map.png";
    const auto r    = sim("--map " + path.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("wrote the battle map " + path.string()), std::string::npos) << r.output;

    engine::render::Bitmap image;
    std::string           error;
    ASSERT_TRUE(engine::render::readImage(path.string(), image, error)) << error;
    // No terrain: the default 2 km square.
    const bm::MapFrame frame = bm::MapFrame::fit(bm::MapArea{}, bm::kDefaultMapPixels);
    ASSERT_EQ(image.width, frame.width);
    // The legend adds rows below the map. The pixels from toPixel are used in the image unshifted
    // further down, which holds because the map starts at its top row.
    ASSERT_EQ(image.height, frame.height + bm::kLegendHeight);
    const engine::Vec2 mill = frame.toPixel({100, 0, -100});
    // Samples halfway between the ring's two radii, to the right of the centre: radii of 6 and 10
    // pixels would give an offset of 8. A point on either edge could pick up a neighbouring
    // colour.
    const auto         ring = image.at(int(mill.x + (bm::kRingInner + bm::kRingOuter) * 0.5f), int(mill.y));
    EXPECT_EQ((std::array<uint8_t, 3>{ring[0], ring[1], ring[2]}), (std::array<uint8_t, 3>{bm::kRed.r, bm::kRed.g, bm::kRed.b}));
    // At 600 m the point is well past the slab's edge at 200 m but still inside the default
    // square, which reaches 1000 m from the centre, so the pixel lies within the picture.
    const engine::Vec2 beyond = frame.toPixel({600, 0, 600}); // off the slab: nothing under the rays
    const auto         empty  = image.at(int(beyond.x), int(beyond.y));
    EXPECT_EQ((std::array<uint8_t, 3>{empty[0], empty[1], empty[2]}),
              (std::array<uint8_t, 3>{bm::kNothing.r, bm::kNothing.g, bm::kNothing.b}));
}

} // namespace
} // namespace battlemap_test
