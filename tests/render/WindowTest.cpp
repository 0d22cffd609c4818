// The window path of the renderer, on SDL's off-screen video driver so that it runs without a
// display: the same drawing code as the EGL target, into a window's back buffer.

#include "render/SceneBuilder.h"

namespace render_test {
namespace {

TEST_F(SceneFixture, TheSameRendererDrawsIntoAWindow) {
    ScopedEnv     driver("SDL_VIDEODRIVER", "offscreen");
    RenderSystem& renderer = world.system<RenderSystem>();
    std::string   error;
    WindowOptions options;
    options.width = 200, options.height = 100;
    if (!renderer.openWindow(options, error)) GTEST_SKIP() << "SDL's off-screen driver has no GL here: " << error;
    ASSERT_NE(renderer.window(), nullptr);
    EXPECT_EQ(renderer.targetWidth(), 200);

    meshObject("Sign", shapes::quad(50.0f), material({0, 1, 0, 1}, true), {0, 0, 10});
    camera({0, 0, 0}, {0, 0, 1});
    frame(); // Drawn and swapped.
    const Bitmap picture = renderer.capture(world);
    EXPECT_EQ(screen::width(), 200);
    EXPECT_TRUE(pixelNear(picture.at(100, 50), {0, 255, 0}));

    EXPECT_FALSE(renderer.window()->closeRequested());
    renderer.window()->requestClose();
    EXPECT_TRUE(renderer.window()->closeRequested());
    renderer.closeTarget();
    EXPECT_FALSE(renderer.hasTarget());
    frame(); // Frames go on without a target.
}

} // namespace
} // namespace render_test
