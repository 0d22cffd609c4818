// Pausing the Farmland battle from the keyboard, a gamepad and the pause panel, the way back to
// the main menu, the mouse captured for looking only while the deployed soldier fights, and the
// controls the pause panel lists, which must be the shipped bindings.

#include "FarmlandFixture.h"

#include "soldier/Character.h"
#include "soldier/PlayerController.h"

#include "engine/text/TextService.h"
#include "engine/ui/Text.h"

#include <tuple>

namespace battle_test {
namespace {

using engine::input::ScriptEvent;

inline const std::string kPausePanel = hud::kCanvas + "PSUI";
// Composed from kPausePanel when the program starts, so it must stay declared after it.
inline const std::string kMenuButton = kPausePanel + "/Window/MainMenuButton";

// Drives the battle through scripted input events, which are queued and then taken up by the next
// frame. The helpers leave the time scale, the pause panel and the cursor lock to be read back as
// the outcome.
class Pause : public FarmlandFixture {
protected:
    /// Presses and lets go of a key or a pad button, a frame each.
    void press(ScriptEvent down, ScriptEvent up) {
        // The frame between the two events lets the game see the button held before the release
        // arrives.
        input().scripted().queue(down);
        frame();
        input().scripted().queue(up);
        frame();
    }
    void pressKey(engine::input::KeyCode key) {
        press({.kind = ScriptEvent::Kind::KeyDown, .key = key}, {.kind = ScriptEvent::Kind::KeyUp, .key = key});
    }
    // Asks for both signs of a pause, stopped time and a visible panel. This is not the opposite
    // of running(): if time stopped with the panel hidden, both would be false, so a pause that is
    // only half done fails whichever one a test checks.
    bool paused() { return world.time().timeScale == 0.0f && shown(kPausePanel); }
    bool running() { return world.time().timeScale == 1.0f && !shown(kPausePanel); }
    bool captured() { return input().cursorLocked(); }
    // Needs the loadout screen to be showing, since it begins by choosing weapons, and leaves an
    // active soldier at US_Base. It returns void because GoogleTest's fatal assertions require
    // that.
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
    // The soldier is deployed once for all cases. Each case must therefore end as it began,
    // running and with the mouse captured, or the next one would start by resuming instead of
    // pausing.
    for (const Case& c : cases) {
        press(c.down, c.up);
        EXPECT_TRUE(paused()) << c.what;
        EXPECT_FALSE(captured()) << c.what << ": the mouse is free to point";
        // Frames go on being run during the pause, but with a time scale of 0 they add nothing to
        // the world's time, so the two readings can be compared exactly.
        const double stoppedAt = world.time().time;
        frames(30);
        EXPECT_EQ(world.time().time, stoppedAt) << c.what << ": the battle stands still";
        press(c.down, c.up);
        EXPECT_TRUE(running()) << c.what;
        EXPECT_TRUE(captured()) << c.what << ": back to looking";
    }

    // The loop has left the battle running, so this press pauses it again. Tapping the button then
    // also shows that the panel answers the pointer while game time stands still.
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
    // Waits out the time between the soldier's death and the return of the loadout screen.
    seconds(6.1f);
    EXPECT_TRUE(shown(hud::kLoadout));
    EXPECT_FALSE(captured()) << "the loadout screen is pointed at";
    pressKey(engine::input::KeyCode::Escape);
    EXPECT_TRUE(paused()) << "the battle pauses between lives too";
    // Resuming may not simply capture the mouse again: it has to be captured only if a soldier is
    // in play, and here there is none until the next deploy().
    pressKey(engine::input::KeyCode::Escape);
    EXPECT_FALSE(captured()) << "resuming on the loadout screen keeps the mouse free";
    deploy();
    EXPECT_TRUE(captured());
}

TEST_F(Pause, HoldingAltFreesTheMouseToPressOnScreenButtonsWithoutFiringOrTurning) {
    using engine::input::KeyCode;
    startBattle(0);
    deploy();
    soldier::Character* character = soldier()->character.get();
    ASSERT_NE(character, nullptr);
    // No matching KeyUp is queued, so Alt stays held for the rest of the test.
    input().scripted().queue({.kind = ScriptEvent::Kind::KeyDown, .key = KeyCode::LeftAlt});
    frame();
    EXPECT_FALSE(captured()) << "Alt held: the mouse points";

    // Read before the pointer travels to the button. With the mouse still captured, that movement
    // would count as looking and change the yaw.
    const float yaw = soldier()->transform().eulerAngles().y;
    input().scripted().queue({.kind = ScriptEvent::Kind::MouseMove, .position = centreOf(hud::kSelfDestroy)});
    frame();
    input().scripted().queue({.kind = ScriptEvent::Kind::MouseDown, .mouseButton = 0});
    frame();
    input().scripted().queue({.kind = ScriptEvent::Kind::MouseUp, .mouseButton = 0});
    frame();
    // The three checks need one another. No shots and an unchanged yaw would also be seen if the
    // click had gone nowhere; the soldier's health at or below zero proves that it reached the
    // button.
    EXPECT_EQ(character->GetShotsFired(), 0) << "the click pressed the button, not the trigger";
    EXPECT_FLOAT_EQ(soldier()->transform().eulerAngles().y, yaw) << "pointing does not turn the view";
    EXPECT_LE(soldier()->MyHP, 0) << "the skull button took the click";
}

TEST_F(Pause, TheMenuButtonResumesTimeAndGoesBackToTheMainMenu) {
    startBattle(0);
    deploy();
    pressKey(engine::input::KeyCode::Escape);
    ASSERT_TRUE(paused());
    EXPECT_TRUE(shown(kMenuButton));
    tap(kMenuButton);
    // The scene change may take a few frames. The loop stops as soon as the menu is active and
    // gives up after ten, leaving the check below to report a failure.
    for (int i = 0; i < 10 && world.scenes().activeSceneName() != "MainMenu"; ++i) frame();
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    // The time scale belongs to the world, which outlives the scene, so a pause not lifted on the
    // way out would freeze the menu as well.
    EXPECT_EQ(world.time().timeScale, 1.0f) << "the menu runs";
    EXPECT_FALSE(captured());
}

TEST_F(Pause, ThePanelListsTheDesktopAndGamepadControlsInEveryLanguage) {
    // One line of the panel. The two text keys are checked in all languages, while desktop and
    // gamepad hold the English wording and are compared for language 0 alone.
    struct Row {
        const char* name;
        const char* key;     ///< Text key of the row; its bindings are under key + "_keys".
        const char* desktop; ///< Shown in English for the keyboard and mouse ...
        const char* gamepad; ///< ... and for the gamepad.
    };
    // The names are those of the objects under the panel's Controls node, so "Move" is read from
    // Controls/Move/Action and Controls/Move/Keys. This test covers the wording only;
    // ShippedControls below checks that the keys work, so a changed binding concerns both tables.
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
    // The language changes while the panel is open, and the frame after it gives the labels the
    // chance to take the new text.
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
            // Comparing with the text service is not enough: for a key with no translation, both
            // sides would show the same missing-text marker and agree.
            for (const std::string& shown : {action, keys})
                EXPECT_EQ(shown.find(engine::text::kMissingTextPrefix), std::string::npos) << code << " " << row.name;
            // For example, "WASD" and "left stick" must appear as "WASD / left stick".
            if (language == 0) EXPECT_EQ(keys, std::string(row.desktop) + " / " + row.gamepad) << row.name;
        }
    }
    // The text service is shared and not part of this test's world, so the first language is put
    // back for the tests that run after it in the same process.
    texts.setLanguage(0);
}

/// The soldier's shipped actions, read through a world's input as the battle reads them.
class ShippedControls : public BattleFixture {};

TEST_F(ShippedControls, TheKeysAndPadButtonsThePanelListsWorkTheirActions) {
    using engine::input::GamepadButton;
    using engine::input::KeyCode;
    // Lean is a single action with a sign: Q or the left of the d-pad reads -1, E or the right
    // reads 1. Pause has two rows because two keys work it, and both share the pad's Start button.
    struct Case {
        const char*   action;
        KeyCode       key;
        GamepadButton pad;
        float         value; ///< What the action reads while held: 1 for buttons, the lean's side.
    };
    const Case cases[] = {
        {"Player/Reload", KeyCode::R, GamepadButton::X, 1},      {"Player/Grenade", KeyCode::G, GamepadButton::RightShoulder, 1},
        {"Player/Melee", KeyCode::V, GamepadButton::B, 1},       {"Player/Run", KeyCode::LeftShift, GamepadButton::LeftStick, 1},
        {"Player/Jump", KeyCode::Space, GamepadButton::A, 1},    {"Player/Crouch", KeyCode::C, GamepadButton::RightStick, 1},
        {"Player/Lean", KeyCode::Q, GamepadButton::DPadLeft, -1}, {"Player/Lean", KeyCode::E, GamepadButton::DPadRight, 1},
        {"Player/Slot1", KeyCode::Alpha1, GamepadButton::DPadUp, 1}, {"Player/Slot2", KeyCode::Alpha2, GamepadButton::DPadDown, 1},
        {"Player/Pause", KeyCode::Escape, GamepadButton::Start, 1}, {"Player/Pause", KeyCode::P, GamepadButton::Start, 1},
    };
    for (const Case& c : cases) {
        engine::input::Action* action = input().action(c.action);
        ASSERT_NE(action, nullptr) << c.action;
        const std::pair<ScriptEvent, ScriptEvent> presses[] = {
            {{.kind = ScriptEvent::Kind::KeyDown, .key = c.key}, {.kind = ScriptEvent::Kind::KeyUp, .key = c.key}},
            {{.kind = ScriptEvent::Kind::PadDown, .padButton = c.pad}, {.kind = ScriptEvent::Kind::PadUp, .padButton = c.pad}},
        };
        // Key and pad are tried one after the other, and the action has to read 0 in between, so a
        // working key cannot hide a dead pad button.
        for (const auto& [down, up] : presses) {
            const char* device = down.kind == ScriptEvent::Kind::KeyDown ? "key" : "pad";
            input().scripted().queue(down);
            frame();
            EXPECT_FLOAT_EQ(action->value(), c.value) << c.action << " by " << device;
            input().scripted().queue(up);
            frame();
            EXPECT_FLOAT_EQ(action->value(), 0.0f) << c.action << " let go by " << device;
        }
    }
    // Fire and aim: a mouse button while the cursor is captured, or a trigger pulled all the way.
    input().setCursorLocked(true);
    using engine::input::GamepadAxis;
    // Fire goes with mouse button 0 and the right trigger, aim with mouse button 1 and the left
    // trigger.
    for (const auto& [name, button, trigger] : {std::tuple{"Player/Fire", 0, GamepadAxis::RightTrigger},
                                                std::tuple{"Player/Aim", 1, GamepadAxis::LeftTrigger}}) {
        engine::input::Action* action = input().action(name);
        ASSERT_NE(action, nullptr) << name;
        input().scripted().queue({.kind = ScriptEvent::Kind::MouseDown, .mouseButton = button});
        frame();
        EXPECT_TRUE(action->isPressed()) << name << " by the mouse";
        // The mouse is let go and the trigger pulled before the same frame, so an action still
        // pressed after it is held by the trigger alone.
        input().scripted().queue({.kind = ScriptEvent::Kind::MouseUp, .mouseButton = button});
        input().scripted().queue({.kind = ScriptEvent::Kind::PadAxis, .padAxis = trigger, .value = 1.0f});
        frame();
        EXPECT_TRUE(action->isPressed()) << name << " by the trigger";
        // An axis keeps its last value, so the trigger is let go by sending 0. The action must
        // then be released, which also shows that the mouse button no longer holds it.
        input().scripted().queue({.kind = ScriptEvent::Kind::PadAxis, .padAxis = trigger, .value = 0.0f});
        frame();
        EXPECT_FALSE(action->isPressed()) << name;
    }
}

} // namespace
} // namespace battle_test
