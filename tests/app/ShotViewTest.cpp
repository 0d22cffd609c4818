// `bocage shot --camera X,Y,Z --look-at X,Y,Z`: the picture is taken from the scene's main
// camera placed there, with a battle's loadout screen closed.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <fstream>

namespace app_test {
namespace {

namespace fs = std::filesystem;

/// A content folder with one scene: an orange crate 30 m east of the origin, a camera looking
/// north past it at a plain sky, and a battle manager whose loadout screen covers everything.
class ShotView : public ::testing::Test {
protected:
    // Declared with an initialiser, so the folder is ready before SetUp writes into it.
    fs::path content = testing_support::freshTempDir("bocage_app_shot_view");

    void SetUp() override {
        // Maps the names that --scene takes to scene files, relative to the content folder.
        write("build.json", R"({"scenes": [{"name": "Yard", "file": "scenes/yard.json"}, {"name": "Blind", "file": "scenes/blind.json"}]})");
        // Unlit, so the crate shows this very colour from whichever side it is seen and the tests
        // can compare pixels with it.
        write("materials/orange.json", R"({"color": "#FF8000", "unlit": true})");
        // The crate is 4 m wide around (30, 0, 0), so it reaches from x = 28 to 32. The Loadout's
        // anchors run from 0 to 1 with no size added, which stretches it over the whole canvas and
        // hides the scene until it is closed.
        write("scenes/yard.json", R"({"name": "Yard", "objects": [
            {"name": "BattleManager", "components": [{"type": "CombatAssetHolder", "PlayerInventoryUI": "/Canvas/Loadout"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fieldOfView": 40}]},
            {"name": "Look", "components": [{"type": "RenderSettings", "skyColor": "#204060"}]},
            {"name": "Crate", "position": [30, 0, 0], "scale": [4, 4, 4],
             "components": [{"type": "MeshRenderer", "mesh": "box", "material": "orange"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                {"name": "Loadout", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": "#101010"}]}]}]})");
        // Has no camera at all, for the error about a missing main camera.
        write("scenes/blind.json", R"({"name": "Blind", "objects": [{"name": "Crate", "components": []}]})");
    }
    // An ofstream does not create folders, so they are made first. The stream is a temporary and
    // closes at the end of its statement, so the file is complete before a command reads it.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((content / relative).parent_path());
        std::ofstream(content / relative) << text;
    }
    testing_support::CommandResult shot(const std::string& extra, const fs::path& out) {
        return testing_support::runBocageWith("BOCAGE_CONTENT_DIR=" + content.string(),
                                              "shot --at 0.1 --width 160 --height 90 --out " + out.string() + " " + extra);
    }
    // For a 160 by 90 picture this is pixel (80, 45). An empty bitmap gives zeros instead of a
    // read outside it, and black is none of the expected colours.
    std::array<uint8_t, 4> middleOf(const fs::path& picture) {
        engine::render::Bitmap image;
        std::string           error;
        EXPECT_TRUE(engine::render::readImage(picture.string(), image, error)) << error;
        return image.empty() ? std::array<uint8_t, 4>{} : image.at(image.width / 2, image.height / 2);
    }
};

// Each colour channel may be off by up to 6, so 249 passes for 255 and 248 does not. Alpha is
// ignored.
bool near(const std::array<uint8_t, 4>& pixel, std::array<int, 3> rgb) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[i]) - rgb[i]) > 6) return false;
    return true;
}

TEST_F(ShotView, ThePlacedCameraLooksAtThePointPastTheClosedLoadout) {
    // With no options the loadout's grey fills the picture; either option alone is enough to close
    // it. "straightDown" looks along the vertical, where an upright camera has no natural heading.
    // "turnedWhereItStands" keeps the scene's position (0, 0, -10), and "movedFacingAsBefore"
    // keeps its northward view, with the crate 20 m ahead.
    struct Case {
        std::string            name;
        std::string            options;
        std::array<int, 3>     middle;
    } cases[] = {
        {"asTheSceneShowsItself", "", {0x10, 0x10, 0x10}},
        {"fromBesideTheCrate", "--camera 0,0,0 --look-at 30,0,0", {255, 128, 0}},
        {"straightDown", "--camera 30,40,0 --look-at 30,0,0", {255, 128, 0}},
        {"turnedWhereItStands", "--look-at 30,0,0", {255, 128, 0}},
        {"movedFacingAsBefore", "--camera 30,0,-20", {255, 128, 0}},
        {"lookingAwayAtTheSky", "--camera=0,0,0 --look-at=-30,0,0", {0x20, 0x40, 0x60}},
    };
    for (const Case& c : cases) {
        const fs::path out = content / (c.name + ".png");
        const auto     r   = shot("--scene Yard " + c.options, out);
        ASSERT_EQ(r.code, 0) << c.name << "\n" << r.output;
        const auto middle = middleOf(out);
        EXPECT_TRUE(near(middle, c.middle)) << c.name << ": " << int(middle[0]) << "," << int(middle[1]) << "," << int(middle[2]);
    }
}

TEST_F(ShotView, BadPlacesAreUsageErrors) {
    // A point needs exactly three finite numbers. A look-at point equal to the camera's position
    // gives no direction; 0,0,-10 is where the Yard camera already stands, so the rule also holds
    // when --camera is not given.
    struct Case {
        std::string options;
        std::string message;
    } cases[] = {
        {"--scene Yard --camera 1,2", "option '--camera' needs a point X,Y,Z in metres, not '1,2'"},
        {"--scene Yard --camera 1,2,3,4", "not '1,2,3,4'"},
        {"--scene Yard --look-at north", "option '--look-at' needs a point X,Y,Z in metres, not 'north'"},
        {"--scene Yard --camera 1,nan,3", "not '1,nan,3'"},
        {"--scene Yard --camera 5,5,5 --look-at 5,5,5", "bocage shot: option '--look-at' must name a point away from the camera"},
        {"--scene Yard --look-at 0,0,-10", "bocage shot: option '--look-at' must name a point away from the camera"},
        {"--scene Blind --camera 0,10,0", "bocage shot: the scene has no active camera tagged \"MainCamera\""},
    };
    for (const Case& c : cases) {
        const fs::path out = content / "bad.png";
        const auto     r   = shot(c.options, out);
        EXPECT_EQ(r.code, 2) << c.options << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.options << "\n" << r.output;
        // The rows share one file name, and it stays unused only as long as each of them is
        // refused before a picture is written.
        EXPECT_FALSE(fs::exists(out)) << c.options;
    }
}

} // namespace
} // namespace app_test
