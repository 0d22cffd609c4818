// Play shows the loading panel and loads the chosen map asynchronously: the map is held back
// until its progress passes 0.88, "loading_success" shows for a second, then the map replaces
// the menu. A map that cannot load leaves the menu usable with an alert saying why.

#include "MenuFixture.h"

#include "engine/ui/Text.h"

namespace {

using frontend_test::kBrokenScene;
using frontend_test::kFieldScene;
using frontend_test::kMissingScene;
using frontend_test::MenuFixture;

/// Seconds of the sequence, and one 60 Hz frame of slack for each.
constexpr float kStartDelay = 1.0f, kFirstCheck = 0.5f, kSuccessShown = 1.0f, kSlack = 1.0f / 60.0f + 1e-4f;

class Loading : public MenuFixture {
protected:
    void SetUp() override { loadMenu(); }
    std::string loadingText() { return widget<engine::ui::Text>("Canvas/LoadUI/LoadingText")->text; }
    bool        inMenu() { return world.scenes().activeSceneName() == "MainMenu"; }
};

TEST_F(Loading, PlayShowsTheLoadingPanelAndActivatesTheMapAfterTheHeldLoadIsReady) {
    tap("Canvas/MainUI/PlayButton");
    frontend::MainMenu* menu = this->menu();
    EXPECT_TRUE(menu->Ld);
    for (const char* panel : {"Canvas/MainUI", "Canvas/MapUI", "Canvas/WarUI"}) EXPECT_FALSE(shown(panel)) << panel;
    EXPECT_TRUE(shown("Canvas/LoadUI"));
    EXPECT_EQ(loadingText(), "Loading...");
    ASSERT_EQ(events("menu_load").size(), 1u);
    EXPECT_EQ(events("menu_load")[0]["scene"], kFieldScene);

    // The load starts after a second and is looked at every half second: ready at the first look.
    float ready = runUntil([&] { return loadingText() == "Loading complete"; }, 5);
    EXPECT_NEAR(ready, kStartDelay + kFirstCheck, kSlack);
    EXPECT_TRUE(menu->Ld);
    EXPECT_TRUE(inMenu()) << "activation is held while the success text shows";

    float activated = runUntil([&] { return !inMenu(); }, 5);
    EXPECT_NEAR(activated, kSuccessShown, 2 * kSlack);
    EXPECT_EQ(world.scenes().activeSceneName(), "Field");
    EXPECT_NE(world.find("Battlefield"), nullptr);
    EXPECT_EQ(world.findFirst<frontend::MainMenu>(true), nullptr) << "the menu scene is gone";
    EXPECT_TRUE(events("menu_load_failed").empty());
}

TEST_F(Loading, ASecondPressWhileLoadingIsIgnored) {
    tap("Canvas/MainUI/PlayButton");
    frame();
    menu()->OnShowLoadingUI();
    seconds(0.5f);
    menu()->OnShowLoadingUI();
    EXPECT_EQ(events("menu_load").size(), 1u);
    EXPECT_GT(runUntil([&] { return !inMenu(); }, 5), 0);
    EXPECT_EQ(events("scene").size(), 2u) << "the menu, then the map once";
}

TEST_F(Loading, AMapThatCannotLoadLeavesTheMenuUsableWithAnAlert) {
    struct Case {
        const char* what;
        int         scene;
        std::string errorMentions;
    };
    const Case cases[] = {
        {"no such build index", 9, "no scene with build index 9"},
        {"the file is missing", kMissingScene, (dir / "missing.json").string() + ": cannot be opened"},
        {"the file is broken", kBrokenScene, (dir / "broken.json").string() + ": object 'Wreck'"},
    };
    for (const Case& c : cases) {
        loadMenu();
        frontend::MainMenu* menu = this->menu();
        menu->NowMap = c.scene;
        tap("Canvas/MainUI/PlayButton");
        EXPECT_GT(runUntil([&] { return shown("Canvas/AlertUI"); }, 6), 0) << c.what;
        EXPECT_TRUE(inMenu()) << c.what;
        EXPECT_FALSE(menu->Ld) << c.what;
        EXPECT_FALSE(shown("Canvas/LoadUI")) << c.what;
        EXPECT_TRUE(shown("Canvas/MainUI")) << c.what;
        const std::string alert = widget<engine::ui::Text>("Canvas/AlertUI/Window/AlertText")->text;
        EXPECT_EQ(alert.rfind("Loading failed:", 0), 0u) << alert;
        EXPECT_NE(alert.find(c.errorMentions), std::string::npos) << c.what << ": " << alert;
        ASSERT_FALSE(events("menu_load_failed").empty());
        EXPECT_EQ(events("menu_load_failed").back()["scene"], c.scene);

        // Still a working menu: the alert closes, the panels switch, and play loads a good map.
        tap("Canvas/AlertUI/Window/OkButton");
        EXPECT_FALSE(shown("Canvas/AlertUI")) << c.what;
        tap("Canvas/MainUI/MapButton");
        tap("Canvas/MapUI/Map1");
        tap("Canvas/MapUI/PlayButton");
        EXPECT_GT(runUntil([&] { return !inMenu(); }, 5), 0) << c.what;
        EXPECT_EQ(world.scenes().activeSceneName(), "Field") << c.what;
    }
}

} // namespace
