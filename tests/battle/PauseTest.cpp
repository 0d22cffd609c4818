// Pausing the Farmland battle from the keyboard, a gamepad and the pause panel, the way back to
// the main menu, and the mouse captured for looking only while the deployed soldier fights.

#include "FarmlandFixture.h"

#include "engine/text/TextService.h"
#include "engine/ui/Text.h"

namespace battle_test {
namespace {

using engine::input::ScriptEvent;

inline const std::string kPausePanel = hud::kCanvas + "PSUI";
inline const std::string kMenuButton = kPausePanel + "/Window/MainMenuButton";

class Pause : public FarmlandFixture {
protected:
    /// Presses and lets go of a key or a pad button, a frame each.
    void press(ScriptEvent down, ScriptEvent up) {
        input().scripted().queue(down);
        frame();
        input().scripted().queue(up);
        frame();
    }
    void pressKey(engine::input::KeyCode key) {
        press({.kind = ScriptEvent::Kind::KeyDown, .key = key}, {.kind = ScriptEvent::Kind::KeyUp, .key = key});
    }
    bool paused() { return world.time().timeScale == 0.0f && shown(kPausePanel); }
    bool running() { return world.time().timeScale == 1.0f && !shown(kPausePanel); }
    bool captured() { return input().cursorLocked(); }
    void deploy() {
        chooseWeapons("M1903", "M1911");
        deployAt("US_Base");
        ASSERT_TRUE(soldier() && soldier()->object().activeSelf());
    }
};

TEST_F(Pause, EscapePOrStartPausesTheBattleReleasingTheMouseAndAgainResumesIt) {
    using engine::input::GamepadButton;
    using engine::input::KeyCode;
    startBattle(0);
    ASSERT_NE(input().action("Player/Pause"), nullptr) << "the soldier's input has a pause action";
    EXPECT_FALSE(captured()) << "the loadout screen is pointed at";
    deploy();
    EXPECT_TRUE(captured()) << "deployed, the mouse looks";

    struct Case {
        const char* what;
        ScriptEvent down, up;
    };
    const Case cases[] = {
        {"Escape", {.kind = ScriptEvent::Kind::KeyDown, .key = KeyCode::Escape}, {.kind = ScriptEvent::Kind::KeyUp, .key = KeyCode::Escape}},
        {"P", {.kind = ScriptEvent::Kind::KeyDown, .key = KeyCode::P}, {.kind = ScriptEvent::Kind::KeyUp, .key = KeyCode::P}},
        {"Start", {.kind = ScriptEvent::Kind::PadDown, .padButton = GamepadButton::Start},
         {.kind = ScriptEvent::Kind::PadUp, .padButton = GamepadButton::Start}},
    };
    for (const Case& c : cases) {
        press(c.down, c.up);
        EXPECT_TRUE(paused()) << c.what;
        EXPECT_FALSE(captured()) << c.what << ": the mouse is free to point";
        const double stoppedAt = world.time().time;
        frames(30);
        EXPECT_EQ(world.time().time, stoppedAt) << c.what << ": the battle stands still";
        press(c.down, c.up);
        EXPECT_TRUE(running()) << c.what;
        EXPECT_TRUE(captured()) << c.what << ": back to looking";
    }

    pressKey(KeyCode::Escape);
    ASSERT_TRUE(paused());
    tap(hud::kResume);
    EXPECT_TRUE(running()) << "the panel's own button resumes too";
    EXPECT_TRUE(captured());
}

TEST_F(Pause, TheMouseIsFreeFromTheSoldiersDeathUntilHeIsDeployedAgain) {
    startBattle(0);
    deploy();
    ASSERT_TRUE(captured());
    tap(hud::kSelfDestroy);
    frame();
    EXPECT_FALSE(captured()) << "the fallen soldier looks no more";
    seconds(6.1f);
    EXPECT_TRUE(shown(hud::kLoadout));
    EXPECT_FALSE(captured()) << "the loadout screen is pointed at";
    pressKey(engine::input::KeyCode::Escape);
    EXPECT_TRUE(paused()) << "the battle pauses between lives too";
    pressKey(engine::input::KeyCode::Escape);
    EXPECT_FALSE(captured()) << "resuming on the loadout screen keeps the mouse free";
    deploy();
    EXPECT_TRUE(captured());
}

TEST_F(Pause, TheMenuButtonResumesTimeAndGoesBackToTheMainMenu) {
    startBattle(0);
    deploy();
    pressKey(engine::input::KeyCode::Escape);
    ASSERT_TRUE(paused());
    EXPECT_TRUE(shown(kMenuButton));
    tap(kMenuButton);
    for (int i = 0; i < 10 && world.scenes().activeSceneName() != "MainMenu"; ++i) frame();
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(world.time().timeScale, 1.0f) << "the menu runs";
    EXPECT_FALSE(captured());
}

TEST_F(Pause, ThePanelListsTheDesktopAndGamepadControlsInEveryLanguage) {
    struct Row {
        const char* name;
        const char* key;     ///< Text key of the row; its bindings are under key + "_keys".
        const char* desktop; ///< Shown in English for the keyboard and mouse ...
        const char* gamepad; ///< ... and for the gamepad.
    };
    const Row rows[] = {
        {"Move", "controls_move", "WASD", "left stick"},    {"Look", "controls_look", "mouse", "right stick"},
        {"Fire", "controls_fire", "left button", "RT"},      {"Aim", "controls_aim", "right button", "LT"},
        {"Reload", "controls_reload", "R", "X"},             {"Grenade", "controls_grenade", "G", "RB"},
        {"Knife", "controls_knife", "V", "B"},               {"Run", "controls_run", "Shift", "L3"},
        {"Jump", "controls_jump", "Space", "A"},             {"Crouch", "controls_crouch", "C", "R3"},
        {"Lean", "controls_lean", "Q, E", "d-pad left, right"}, {"Weapon", "controls_weapon", "1, 2", "d-pad up, down"},
        {"Pause", "controls_pause", "Esc, P", "Start"},
    };
    startBattle(0);
    pressKey(engine::input::KeyCode::Escape);
    ASSERT_TRUE(paused());
    auto& texts = engine::text::service();
    for (int language = 0; language < texts.languageCount(); ++language) {
        ASSERT_TRUE(texts.setLanguage(language));
        frame();
        const std::string code = texts.currentLanguage().code;
        for (const Row& row : rows) {
            const std::string path = kPausePanel + "/Window/Controls/" + row.name;
            const std::string action = at(path + "/Action")->getComponent<engine::ui::Text>()->text;
            const std::string keys   = at(path + "/Keys")->getComponent<engine::ui::Text>()->text;
            EXPECT_EQ(action, texts.text(row.key)) << code << " " << row.name;
            EXPECT_EQ(keys, texts.text(std::string(row.key) + "_keys")) << code << " " << row.name;
            for (const std::string& shown : {action, keys})
                EXPECT_EQ(shown.find(engine::text::kMissingTextPrefix), std::string::npos) << code << " " << row.name;
            if (language == 0) EXPECT_EQ(keys, std::string(row.desktop) + " / " + row.gamepad) << row.name;
        }
    }
    texts.setLanguage(0);
}

} // namespace
} // namespace battle_test
