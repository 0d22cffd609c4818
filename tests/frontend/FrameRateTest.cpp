// The frame-rate counter reads the rate over half seconds of real time and stays hidden unless
// the hidden label in the menu was tapped eight times during this visit.

#include "MenuFixture.h"

#include "frontend/FPS_Counter_CS.h"

#include "engine/ui/Text.h"

namespace {

using frontend::FPS_Counter_CS;
using frontend_test::MenuFixture;
using frontend_test::store;
using engine::ui::Text;

class FrameRate : public testing_support::WorldFixture {
protected:
    FrameRate() { store().deleteAll(); }
    Text* counter() {
        engine::Object* o = world.createObject("FpsLabel");
        auto*           t = o->addComponent<Text>();
        t->text           = "-- FPS";
        o->addComponent<FPS_Counter_CS>();
        return t;
    }
};

TEST_F(FrameRate, ShowsWholeFramesPerSecondOfEachHalfSecondReading) {
    struct Case {
        float       frameTime; ///< Seconds; binary fractions, so the clock adds up exactly.
        const char* shown;
    };
    const Case cases[] = {
        {1.0f / 64, "64 FPS"}, {1.0f / 16, "16 FPS"}, {0.25f, "4 FPS"},
        {0.375f, "2 FPS"}, // two frames take 0.75 s: 2.67 is cut to 2
    };
    for (const Case& c : cases) {
        Text*        text   = counter();
        const double giveUp = world.time().unscaledTime + 5;
        frame(c.frameTime); // starts the clock
        while (text->text == "-- FPS" && world.time().unscaledTime < giveUp) frame(c.frameTime);
        EXPECT_EQ(text->text, c.shown) << "frames of " << c.frameTime << " s";
        world.destroy(text->object());
        frame(c.frameTime);
    }
}

TEST_F(FrameRate, FollowsAChangeOfPace) {
    Text* text = counter();
    seconds(1.0f, 1.0f / 64);
    EXPECT_EQ(text->text, "64 FPS");
    seconds(1.0f, 1.0f / 32);
    EXPECT_EQ(text->text, "32 FPS");
}

TEST_F(FrameRate, StoredZeroEmptiesTheLabelAndSwitchesTheCounterOff) {
    store().setInt("ShowF", 0);
    Text* text = counter();
    seconds(2.0f);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(text->object().getComponent<FPS_Counter_CS>()->enabled());
}

class HiddenSwitch : public MenuFixture {
protected:
    void SetUp() override { loadMenu(); }
    Text* label() { return widget<Text>("Canvas/VersionLabel"); }
    /// Plays the battlefield stand-in from the menu and returns its counter label once loaded.
    Text* playField() {
        tap("Canvas/MainUI/PlayButton");
        EXPECT_GT(runUntil([&] { return world.find("Battlefield") != nullptr; }, 5), 0);
        seconds(1.0f);
        return widget<Text>("HUD/FpsLabel");
    }
};

TEST_F(HiddenSwitch, EighthTapSwitchesTheCounterOnForTheNextBattleOnly) {
    EXPECT_EQ(store().getInt("ShowF", -1), 0) << "the menu hides the counter when it starts";
    const engine::Color green(0, 1, 0, 1), white(1.0f);
    for (int i = 1; i <= 7; ++i) tap("Canvas/VersionLabel");
    EXPECT_EQ(store().getInt("ShowF", -1), 0);
    EXPECT_EQ(menu()->aa, 7);
    EXPECT_EQ(label()->color, white);

    tap("Canvas/VersionLabel");
    EXPECT_EQ(store().getInt("ShowF", -1), 1);
    EXPECT_EQ(label()->color, green);
    seconds(0.9f);
    EXPECT_EQ(label()->color, green);
    seconds(0.2f);
    EXPECT_EQ(label()->color, white);
    EXPECT_EQ(menu()->aa, 0);

    Text* fps = playField();
    ASSERT_NE(fps, nullptr);
    EXPECT_NE(fps->text.find(" FPS"), std::string::npos);
    EXPECT_NE(fps->text, "-- FPS") << "the counter reads the frame rate";
    EXPECT_TRUE(fps->object().getComponent<FPS_Counter_CS>()->enabled());

    // Back in the menu the counter is hidden again, unless the label is tapped once more.
    loadMenu();
    fps = playField();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->text, "");
    EXPECT_FALSE(fps->object().getComponent<FPS_Counter_CS>()->enabled());
}

} // namespace
