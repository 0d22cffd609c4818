// `bocage play` needs a screen to show the game on: a display variable that names no server it
// can reach is refused like a missing one, instead of running unseen with no frame limit.

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

TEST(PlayDisplay, ADisplayServerThatCannotBeReachedIsRefused) {
    const auto dir = testing_support::freshTempDir("bocage_app_display");
    struct Case {
        std::string environment;
        std::string names; ///< What the message says it could not reach.
    } cases[] = {
        {"-u WAYLAND_DISPLAY DISPLAY=:31999", "DISPLAY=':31999'"},
        {"-u DISPLAY WAYLAND_DISPLAY=bocage-no-such-wayland", "WAYLAND_DISPLAY='bocage-no-such-wayland'"},
    };
    for (const Case& c : cases) {
        // The time limit turns the old behaviour, a game running unseen until killed, into a failure.
        const auto r = testing_support::runShell("timeout 20 env -u SDL_VIDEODRIVER " + c.environment + " XDG_DATA_HOME=" +
                                                 dir.string() + " " + BOCAGE_EXE + " play");
        EXPECT_EQ(r.code, 1) << c.environment << "\n" << r.output;
        EXPECT_NE(r.output.find("bocage play: cannot open a window: no display"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("bocage shot"), std::string::npos) << "says what works without a window: " << r.output;
    }
}

} // namespace
} // namespace app_test
