// Both battle scenes' HUD: the widgets along its top (health bar, artillery button, score bar,
// kill feed, pause and self-destroy buttons) each keep a place of their own on every supported
// screen, and the side tags of the score bar and the spawn map are in the language in use.

#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Screen.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

class BattleHud : public testing_support::WorldFixture, public ::testing::WithParamInterface<const char*> {
protected:
    BattleHud() { engine::store::instance().openInMemory(); }
    void load() {
        engine::screen::set(kScreens[0].width, kScreens[0].height);
        world.scenes().loadScene(GetParam());
    }
};

TEST_P(BattleHud, TopWidgetsNeverOverlapOnAnySupportedScreen) {
    load();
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

TEST_P(BattleHud, SideTagsAreInTheLanguageInUse) {
    engine::text::TextService& texts = engine::text::service();
    ASSERT_TRUE(texts.setLanguage(1));
    load();
    engine::Object* spawnMap = world.findByPath("/MobileCanvas/MapInfoUI");
    ASSERT_NE(spawnMap, nullptr);
    spawnMap->setActive(true);
    frame();
    const std::pair<const char*, const char*> tags[] = {
        {"/MobileCanvas/ScoreBar/LeftSide", "tag_us"},
        {"/MobileCanvas/ScoreBar/RightSide", "tag_ru"},
        {"/MobileCanvas/MapInfoUI/MapFrame/MapImage/US_Base/Label", "tag_us"},
        {"/MobileCanvas/MapInfoUI/MapFrame/MapImage/RU_Base/Label", "tag_ru"},
    };
    for (const auto& [path, key] : tags) {
        engine::Object* o = world.findByPath(path);
        ASSERT_NE(o, nullptr) << GetParam() << " has no " << path;
        EXPECT_EQ(o->getComponent<engine::ui::Text>()->text, texts.text(key)) << GetParam() << ": " << path;
    }
    texts.setLanguage(0);
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, BattleHud, ::testing::Values("scenes/farmland.json", "scenes/village.json"));

} // namespace
} // namespace killfeed_test
