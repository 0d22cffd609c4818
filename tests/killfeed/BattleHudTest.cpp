// Both battle scenes' HUD: the widgets along its top (health bar, artillery button, score bar,
// kill feed, pause and self-destroy buttons) and the soldier's buttons each keep a place of their
// own on every supported screen, each soldier button holds its input control without turning the
// view, and the side tags of the score bar and the spawn map are in the language in use.

#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "touch/input/JoystickTool.h"
#include "touch/input/qx_TouchPad.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace killfeed_test {
namespace {

// Loads a battle scene and checks its HUD in two ways: by measuring where widgets stand and by
// driving scripted fingers over them. The geometry tests collect object paths and hand them to
// expectApart(), which lays the canvas out at each size and compares the resulting rectangles. The
// input test swaps the loadout screen for the soldier's controls, then reads actions, look pad and
// stick after stepped frames. Screen size and language are set outside the world, so load() sets
// the size first and the language test puts language 0 back.
const char* const kTopWidgets[] = {
    "/MobileCanvas/HPBarRoot", "/MobileCanvas/ArtilleryButton", "/MobileCanvas/ScoreBar",
    "/MobileCanvas/KillFeed",  "/MobileCanvas/SelfDestroyButton", "/MobileCanvas/PauseButton",
};

struct ScreenSize {
    int width, height;
};
/// Phones in landscape: the layout's own size, a small phone and a wide one.
constexpr ScreenSize kScreens[] = {{1280, 720}, {960, 540}, {2340, 1080}};

// Touching edges do not count, because the comparisons are strict: a widget from x 0 to 100 and a
// neighbour starting at x 100 give 100 < 100, which is false. The rectangles must meet on both
// axes at once.
bool overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The far edges may lie exactly on the border: a widget at x 1200 that is 80 wide ends at 1280 and
// still fits a screen 1280 wide.
bool onScreen(const engine::ui::UiRect& r, const ScreenSize& s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= float(s.width) && r.y + r.h <= float(s.height);
}

std::string describe(const engine::ui::UiRect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.w << " x " << r.h;
    return out.str();
}

/// The soldier's buttons and the controls they hold ("screen:NAME" in action bindings).
const std::pair<const char*, const char*> kSoldierButtons[] = {
    {"FireButton", "Fire"},     {"AimButton", "Aim"},   {"ReloadButton", "Reload"},      {"CrouchButton", "Crouch"},
    {"JumpButton", "Jump"},     {"GrenadeButton", "Grenade"}, {"KnifeButton", "Knife"}, {"RunButton", "Run"},
    {"LeanLeftButton", "LeanLeft"}, {"LeanRightButton", "LeanRight"},
};
const std::string kControls = "/MobileCanvas/PCtrUI/";

// The parameter is the path of the scene under test. A test calls load() before it looks anything
// up, since the constructor loads no scene.
class BattleHud : public testing_support::WorldFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Runs ahead of the test body, so the in-memory store is already open when the scene loads.
    BattleHud() { engine::store::instance().openInMemory(); }
    void load() {
        // The size comes before the scene, so positions the tests give in screen units refer to
        // 1280 x 720 until another size is set.
        engine::screen::set(kScreens[0].width, kScreens[0].height);
        world.scenes().loadScene(GetParam());
    }
    /// Swaps the loadout screen for the soldier's controls, as deploying does.
    void showSoldierControls() {
        const std::pair<const char*, bool> shown[] = {
            {"/MobileCanvas/PlayerInventoryUI", false}, {"/MobileCanvas/PCtrUI", true}, {"/MobileCanvas/JoyUI", true}};
        for (const auto& [path, active] : shown) {
            engine::Object* o = world.findByPath(path);
            // On failure this returns from the helper, which must therefore be void.
            ASSERT_NE(o, nullptr) << GetParam() << " has no " << path;
            o->setActive(active);
        }
    }
    /// Each widget stays on every supported screen and off every other one.
    void expectApart(const std::vector<std::string>& paths) {
        for (const ScreenSize& screen : kScreens) {
            engine::screen::set(screen.width, screen.height);
            // No frame runs between the size change and the measurement, so the layout is run by
            // hand; without it the rectangles could still be those of the previous size.
            engine::ui::UiSystem::of(world).layout();
            // Starts empty for each screen, since places on different screens must not be
            // compared.
            std::vector<std::pair<std::string, engine::ui::UiRect>> placed;
            for (const std::string& path : paths) {
                engine::Object* o = world.findByPath(path);
                ASSERT_NE(o, nullptr) << GetParam() << " has no " << path;
                const engine::ui::UiRect rect = o->getComponent<engine::ui::RectTransform>()->screenRect();
                const std::string        on   = std::to_string(screen.width) + " x " + std::to_string(screen.height);
                EXPECT_TRUE(onScreen(rect, screen)) << path << " at " << describe(rect) << " leaves the " << on << " screen";
                // Looks only at widgets placed earlier, so each pair is checked once and none
                // against itself: six widgets give 15 comparisons a screen.
                for (const auto& [other, otherRect] : placed)
                    EXPECT_FALSE(overlap(rect, otherRect)) << path << " at " << describe(rect) << " overlaps " << other
                                                           << " at " << describe(otherRect) << " on a " << on << " screen";
                placed.emplace_back(path, rect);
            }
        }
    }
};

TEST_P(BattleHud, TopWidgetsNeverOverlapOnAnySupportedScreen) {
    load();
    expectApart(std::vector<std::string>(std::begin(kTopWidgets), std::end(kTopWidgets)));
}

TEST_P(BattleHud, SoldierButtonsNeverOverlapEachOtherNorTheTopWidgets) {
    load();
    showSoldierControls();
    std::vector<std::string> paths(std::begin(kTopWidgets), std::end(kTopWidgets));
    // The buttons come from the scene rather than from kSoldierButtons, so one added under PCtrUI
    // is measured without a change here.
    for (engine::Transform* button : world.findByPath("/MobileCanvas/PCtrUI")->transform().children())
        paths.push_back(kControls + button->object().name());
    expectApart(paths);
}

TEST_P(BattleHud, SoldierButtonsHoldTheirControlsWithoutTurningTheView) {
    load();
    showSoldierControls();
    nlohmann::json actions = nlohmann::json::array();
    // Each action has a single binding, as Fire has screen:Fire, so a press can reach it only
    // through the control of that name.
    for (const auto& [button, control] : kSoldierButtons)
        actions.push_back({{"name", control}, {"type", "button"}, {"bindings", {std::string("screen:") + control}}});
    auto& input = world.system<engine::input::InputSystem>();
    // The additional braces around the map make "maps" an array of one object; with one pair
    // fewer, the JSON library would read name and actions as members of "maps" itself.
    input.setActions(engine::input::ActionSet::parse({{"maps", {{{"name", "Touch"}, {"actions", actions}}}}}, "touch.json"));
    frame();
    touch::qx_TouchPad* pad = touch::qx_TouchPad::Instance();
    ASSERT_NE(pad, nullptr) << GetParam() << " has no look pad";
    // Reads the pad's fields at the moment of each call, so it has to be called after the frame
    // under test.
    auto look = [pad] { return engine::Vec2(pad->Horizontal, pad->Vertical); };
    const engine::Vec2 lookAt{640, 420};

    // Finger 0 holds the button and finger 1 looks. Both are lifted before the pass ends, so no
    // press or look carries over to the next button.
    for (const auto& [button, control] : kSoldierButtons) {
        engine::Object* o = world.findByPath(kControls + button);
        ASSERT_NE(o, nullptr) << GetParam() << " has no " << button;
        const engine::Vec2     centre = o->getComponent<engine::ui::RectTransform>()->screenRect().center();
        engine::input::Action* action = input.action(std::string("Touch/") + control);
        input.scripted().touchDown(0, centre);
        input.scripted().touchDown(1, lookAt);
        frames(2);
        input.scripted().touchMove(0, centre + engine::Vec2(6, 4));
        // The two fingers move by different amounts so that a leak shows: if the button's finger
        // turned the view too, the sum would be (-3, 7) instead of (-9, 3).
        input.scripted().touchMove(1, lookAt + engine::Vec2(-9, 3));
        frame();
        EXPECT_TRUE(action->isPressed()) << button << " holds " << control;
        EXPECT_EQ(look(), engine::Vec2(-9, 3)) << "the free finger looks, not the one on " << button;
        input.scripted().touchUp(1);
        // Now only the button's finger moves, back by (-6, -4), and the view must stay still even
        // with no other finger down.
        input.scripted().touchMove(0, centre);
        frames(2);
        EXPECT_EQ(look(), engine::Vec2(0.0f)) << "the finger on " << button << " does not look";
        input.scripted().touchUp(0);
        frames(2);
        EXPECT_FALSE(action->isPressed()) << button << " lets go of " << control;
    }

    // The stick area moves the soldier and keeps its finger from looking too.
    touch::JoystickTool* stick = touch::JoystickTool::Instance();
    ASSERT_NE(stick, nullptr) << GetParam() << " has no stick";
    const engine::Vec2 stickAt{200, 200};
    // A frame passes between touch and drag, so the stick sees the finger at its starting point
    // before it moves.
    input.scripted().touchDown(2, stickAt);
    frame();
    input.scripted().touchMove(2, stickAt + engine::Vec2(0, 300));
    frame();
    // The drag of 300 comes out with length 1: the stick reports a direction, not the distance.
    EXPECT_EQ(stick->Direction(), engine::Vec2(0, 1));
    EXPECT_EQ(look(), engine::Vec2(0.0f));
    input.scripted().touchUp(2);
    frame();
    EXPECT_EQ(stick->Direction(), engine::Vec2(0.0f));
}

TEST_P(BattleHud, SideTagsAreInTheLanguageInUse) {
    engine::text::TextService& texts = engine::text::service();
    ASSERT_TRUE(texts.setLanguage(1));
    load();
    engine::Object* spawnMap = world.findByPath("/MobileCanvas/MapInfoUI");
    ASSERT_NE(spawnMap, nullptr);
    // The map's labels are read only after a frame with the map active, so that their texts have
    // had a chance to be filled in.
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
        // The expected text is looked up in the same service, so the test holds whatever the
        // wording of the tag.
        EXPECT_EQ(o->getComponent<engine::ui::Text>()->text, texts.text(key)) << GetParam() << ": " << path;
    }
    texts.setLanguage(0);
}

// Every test of the suite runs once for each scene, so the four tests make eight runs.
INSTANTIATE_TEST_SUITE_P(BattleScenes, BattleHud, ::testing::Values("scenes/farmland.json", "scenes/village.json"));

} // namespace
} // namespace killfeed_test
