// The widgets along the top of both battle scenes' HUD (health bar, artillery button, score bar,
// kill feed, pause and self-destroy buttons) each keep a place of their own on every supported
// screen: no two overlap and none leaves the screen.

#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Screen.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <sstream>

namespace killfeed_test {
namespace {

const char* const kTopWidgets[] = {
    "/MobileCanvas/HPBarRoot", "/MobileCanvas/ArtilleryButton", "/MobileCanvas/ScoreBar",
    "/MobileCanvas/KillFeed",  "/MobileCanvas/SelfDestroyButton", "/MobileCanvas/PauseButton",
};

struct ScreenSize {
    int width, height;
};
/// Phones in landscape: the layout's own size, a small phone and a wide one.
constexpr ScreenSize kScreens[] = {{1280, 720}, {960, 540}, {2340, 1080}};

bool overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool onScreen(const engine::ui::UiRect& r, const ScreenSize& s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= float(s.width) && r.y + r.h <= float(s.height);
}

std::string describe(const engine::ui::UiRect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
    return out.str();
}

class HudLayout : public testing_support::WorldFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudLayout, TopWidgetsNeverOverlapOnAnySupportedScreen) {
    engine::store::instance().openInMemory();
    engine::screen::set(kScreens[0].width, kScreens[0].height);
    world.scenes().loadScene(GetParam());
    for (const ScreenSize& screen : kScreens) {
        engine::screen::set(screen.width, screen.height);
        engine::ui::UiSystem::of(world).layout();
        std::vector<std::pair<std::string, engine::ui::UiRect>> placed;
        for (const char* path : kTopWidgets) {
            engine::Object* o = world.findByPath(path);
            ASSERT_NE(o, nullptr) << GetParam() << " has no " << path;
            const engine::ui::UiRect rect = o->getComponent<engine::ui::RectTransform>()->screenRect();
            const std::string        on   = std::to_string(screen.width) + " x " + std::to_string(screen.height);
            EXPECT_TRUE(onScreen(rect, screen)) << path << " at " << describe(rect) << " leaves the " << on << " screen";
            for (const auto& [other, otherRect] : placed)
                EXPECT_FALSE(overlap(rect, otherRect)) << path << " at " << describe(rect) << " overlaps " << other << " at "
                                                       << describe(otherRect) << " on a " << on << " screen";
            placed.emplace_back(path, rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, HudLayout, ::testing::Values("scenes/farmland.json", "scenes/village.json"));

} // namespace
} // namespace killfeed_test
