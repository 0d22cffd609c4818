// `bocage shot` and `bocage play` run as a person or CI runs them.

#include "render/SceneBuilder.h"

#include "engine/render/Bitmap.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace render_test {
namespace {

struct Result {
    int         code;
    std::string output; ///< Standard output and error together.
};

// The shell that popen starts parses the whole line, so `environment` may be a `NAME=value`
// assignment or a full `env -u NAME` prefix, and spaces in `args` separate arguments. popen hands
// back standard output alone; the trailing `2>&1` is what brings error messages into the same
// string.
Result run(const std::string& environment, const std::string& args) {
    const std::string command = environment + " " + BOCAGE_EXE + " " + args + " 2>&1";
    FILE*             pipe    = popen(command.c_str(), "r");
    std::string       out;
    // A read that fills part of the buffer appends just its `n` bytes, so output longer than 4096
    // bytes arrives whole, in order. Reading to the end comes before pclose because closing a pipe
    // early can kill a child that is still writing and change its status.
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 0x0200,
    // and WEXITSTATUS takes the 2 out of it.
    return {WEXITSTATUS(status), out};
}

/// A content folder with one scene: a camera looking at an unlit orange box under a plain sky.
class ShotCommand : public ::testing::Test {
protected:
    TempDir content;

    void SetUp() override {
        // The build list names the Range scene alone, so the tests can ask for it by name, while
        // the broken scene has to be given by its file path.
        content.write("build.json", R"({"scenes": [{"name": "Range", "file": "scenes/range.json"}]})");
        content.write("materials/orange.json", R"({"color": "#FF8000", "unlit": true})");
        // The unknown key `shiny` is the one defect here. The two scenes differ just in their
        // material id, so a failure of the broken scene comes from this file.
        content.write("materials/broken.json", R"({"color": "#FF8000", "shiny": true})");
        content.write("scenes/range.json", sceneWith("orange"));
        content.write("scenes/broken.json", sceneWith("broken"));
    }
    // Splices the material id into otherwise fixed JSON. The crate is 4 units wide around the
    // origin, so its front face lies at z = -2, 8 units from the camera at z = -10. That fills the
    // middle of the picture and leaves the corners to the sky.
    static std::string sceneWith(const std::string& materialId) {
        return R"({"name": "Range", "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fieldOfView": 40}]},
            {"name": "Look", "components": [{"type": "RenderSettings", "skyColor": "#204060"}]},
            {"name": "Crate", "scale": [4, 4, 4],
             "components": [{"type": "MeshRenderer", "mesh": "box", "material": ")" + materialId + R"("}]}]})";
    }
    std::string env() const { return "BOCAGE_CONTENT_DIR=" + content.path().string(); }
    // The data folder sits inside the temporary content folder, so a run shares no data folder
    // with the person running the tests.
    std::string shot(const std::string& extra) const {
        return "shot --data-dir " + (content.path() / "data").string() + " " + extra;
    }
};

TEST_F(ShotCommand, WritesThePictureOfTheSceneAtTheGameTime) {
    const std::string out = (content.path() / "range.png").string();
    const Result      r   = run(env(), shot("--scene Range --at 0.5 --out " + out + " --width 200 --height 100"));
    ASSERT_EQ(r.code, 0) << r.output;
    // The report writes the time with three decimals, so 0.5 is searched for as 0.500.
    EXPECT_NE(r.output.find("game time 0.500"), std::string::npos) << r.output;

    Bitmap      picture;
    std::string error;
    ASSERT_TRUE(readImage(out, picture, error)) << error;
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 100);
    // The scene holds no lamp, yet #FF8000 arrives as 255, 128, 0, because an unlit material shows
    // its colour without lighting.
    EXPECT_TRUE(pixelNear(picture.at(100, 50), {255, 128, 0})) << "the box in the middle";
    EXPECT_TRUE(pixelNear(picture.at(3, 3), {0x20, 0x40, 0x60})) << "the sky around it";
}

// Each command line leaves out or spoils one thing, so the expected text names the option at
// fault. The last case ends right after `--out`, which leaves nothing that could be taken as its
// value.
TEST_F(ShotCommand, BadCommandLinesAreUsageErrors) {
    const std::string out = (content.path() / "x.png").string();
    struct Case {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--scene Range --at 1", "'--out' is required"},
        {"--scene Range --out " + out, "'--at' is required"},
        {"--at 1 --out " + out, "'--scene' is required"},
        {"--scene Range --at soon --out " + out, "'--at' needs a number"},
        {"--scene Range --at -1 --out " + out, "'--at' must be"},
        {"--scene Range --at 1 --out " + out + " --width 0", "'--width' must be"},
        {"--scene Range --at 1 --out " + out + " --height 100000", "'--height' must be"},
        {"--scene Range --at 1 --out " + out + " --fps 30", "unknown option '--fps'"},
        {"--scene Range --at 1 --out", "'--out' needs a value"},
    };
    for (const Case& k : cases) {
        const Result r = run(env(), shot(k.args));
        EXPECT_EQ(r.code, 2) << k.args << "\n" << r.output;
        EXPECT_NE(r.output.find(k.mentions), std::string::npos) << k.args << "\n" << r.output;
    }
}

// The exit code tells two kinds of failure apart: 2 when the scene or its content cannot be used,
// 1 when the scene is fine but the picture cannot be written.
TEST_F(ShotCommand, BrokenContentAndUnwritableFilesAreReportedClearly) {
    Result r = run(env(), shot("--scene scenes/broken.json --at 0 --out " + (content.path() / "b.png").string()));
    EXPECT_EQ(r.code, 2) << r.output;
    // The command named just the scene, so the message has to carry the path of the material
    // inside it and the offending key.
    EXPECT_NE(r.output.find("materials/broken.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("unknown key 'shiny'"), std::string::npos) << r.output;

    r = run(env(), shot("--scene Nowhere --at 0 --out " + (content.path() / "n.png").string()));
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("Nowhere"), std::string::npos) << r.output;

    r = run(env(), shot("--scene Range --at 0 --out " + (content.path() / "no/such/folder/x.png").string()));
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no/such/folder/x.png"), std::string::npos) << r.output;
}

TEST(PlayCommand, WithNoDisplayItExplainsAndExitsWithOne) {
    // `env -u` removes the variables from the child even when the tests run on a desktop.
    // SDL_VIDEODRIVER goes too, since it can choose a driver that needs no display.
    const Result r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "play");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot open a window: no display"), std::string::npos) << r.output;
}

TEST(PlayCommand, WindowOpeningFailsCleanlyWithoutADisplay) {
    // The same check inside the engine, for code that opens windows itself.
    ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    engine::World   world;
    RenderSystem&   renderer = world.system<RenderSystem>();
    std::string     error;
    EXPECT_FALSE(renderer.openWindow({}, error));
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    // A failed opening must leave no half-made target behind, because the step below runs the
    // renderer's frame without one.
    EXPECT_FALSE(renderer.hasTarget());
    world.step(1.0f / 60.0f); // Frames still run, culled but not drawn.
}

} // namespace
} // namespace render_test
