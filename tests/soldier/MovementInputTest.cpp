// The crouch and lean controls, played through the player's input actions.

#include "MovementFixture.h"

#include "support/LogCapture.h"

#include "soldier/movement/CrouchingInput.h"
#include "soldier/movement/LeaningInput.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace soldier_movement_test {
namespace {

// Plays scripted action values through the input system into the CrouchingInput and LeaningInput
// components of a simulated soldier, then reads the outcome from his movement and his animators.
// The constructor installs the action set; controlledSoldier builds the soldier and leaves
// pointers to his controls and animators in the fixture, so a test calls it before it touches arms
// or rifle. A value set with hold or press stays until release, and the tests step frames between
// changing an input and checking its effect.
class MovementInput : public MovementFixture {
protected:
    MovementInput() {
        // The lists are spelled array() because a bare brace list of pairs that each start with a
        // string becomes a JSON object.
        nlohmann::json actions = {{"maps", nlohmann::json::array({{{"name", "Player"}, {"actions", nlohmann::json::array({
            {{"name", "Crouch"}, {"type", "button"}, {"bindings", nlohmann::json::array({"key:c"})}},
            {{"name", "Lean"}, {"type", "value"}, {"bindings", nlohmann::json::array({{{"composite", "1DAxis"},
                                                                                       {"negative", "key:q"}, {"positive", "key:e"}}})}},
        })}}})}};
        input().setActions(engine::input::ActionSet::parse(actions, "test actions"));
    }
    engine::input::InputSystem& input() { return world.system<engine::input::InputSystem>(); }
    /// Holds an action at `value` from the next frame on; nothing releases it.
    void hold(const char* action, std::optional<float> value) {
        // The scripted value is a Vec2 even for a button or a single axis: the number goes in x
        // and y stays 0. An empty value becomes nullopt, which is how release ends a hold.
        input().scripted().setAction(action, value ? std::optional<Vec2>(Vec2(*value, 0)) : std::nullopt);
    }
    void press(const char* action) { hold(action, 1.0f); }
    void release(const char* action) { hold(action, std::nullopt); }

    /// A settled soldier with both controls and an arms animator.
    TestSoldier controlledSoldier(bool holdToCrouch) {
        TestSoldier s = soldierAt({0, 0, 0});
        crouch        = s.root->addComponent<soldier::CrouchingInput>();
        crouch->holdToCrouch = holdToCrouch;
        lean = s.root->addComponent<soldier::LeaningInput>();
        // A weapon's animator first in hierarchy order but deeper down than the arms.
        const nlohmann::json parameters = nlohmann::json::array({{{"name", "Leaning Input"}, {"type", "float"}},
                                                                 {{"name", "Leaning"}, {"type", "bool"}}});
        // Both animators get the same parameters, so picking the wrong one shows as a lean value
        // on the rifle and not as a missing parameter.
        engine::Object* holder = world.createObject("Weapons", &s.root->transform());
        rifle = world.createObject("Rifle", &holder->transform())->addComponent<engine::Animator>();
        rifle->setController(controllerWith("rifle", parameters));
        arms = world.createObject("Arms", &s.root->transform())->addComponent<engine::Animator>();
        arms->setController(controllerWith("arms", parameters));
        frames(10);
        return s;
    }

    soldier::CrouchingInput* crouch = nullptr;
    soldier::LeaningInput*   lean   = nullptr;
    engine::Animator*        arms   = nullptr;
    engine::Animator*        rifle  = nullptr;
};

TEST_F(MovementInput, HoldModeCrouchesWhileHeldAndAPressDropsTheWaitToStand) {
    TestSoldier s = controlledSoldier(true);
    press("Player/Crouch");
    frame();
    EXPECT_TRUE(s.movement->IsCrouching());

    // Added only once he is crouched, because it hangs where his standing capsule would be: centre
    // 1.8 m less half of its 1 m height.
    engine::BoxCollider* low = box({0, 1.8f, 0}, {3, 1, 3}); // underside 1.3 m up
    frame();
    release("Player/Crouch");
    frames(30);
    EXPECT_TRUE(s.movement->IsCrouching()) << "no room to stand";
    EXPECT_EQ(world.scheduler().activeCount(), 1) << "one stand-up waits, not one per frame";

    press("Player/Crouch");
    frame();
    EXPECT_EQ(world.scheduler().activeCount(), 0) << "pressing again drops it";
    // With the ceiling gone, a stand-up still waiting would find room and raise him although the
    // button is held; the ten frames below would catch that.
    world.destroy(low->object());
    for (int i = 0; i < 10; ++i) {
        frame();
        EXPECT_TRUE(s.movement->IsCrouching()) << "held, frame " << i;
    }
    release("Player/Crouch");
    frames(2);
    EXPECT_FALSE(s.movement->IsCrouching());
}

TEST_F(MovementInput, ToggleModeCrouchesOrStandsOnEachPress) {
    TestSoldier s = controlledSoldier(false);
    // Three rounds show that the state flips both ways and can start over. The release makes the
    // next press a new one, and the three frames after it check that letting go changes nothing.
    for (bool expected : {true, false, true}) {
        press("Player/Crouch");
        frame();
        release("Player/Crouch");
        frames(3);
        EXPECT_EQ(s.movement->IsCrouching(), expected);
    }
}

TEST_F(MovementInput, LeaningWritesItsValueToTheArmsNotToAWeapon) {
    TestSoldier s = controlledSoldier(false);
    // Zero comes last and by release, so it has to clear the 1 written before it, not merely match
    // the initial value.
    for (float value : {-1.0f, 1.0f, 0.0f}) {
        if (value == 0) release("Player/Lean");
        else hold("Player/Lean", value);
        frames(2);
        // The exact comparison holds only while the value is passed on unsmoothed; easing toward
        // it would need a tolerance and more frames.
        EXPECT_EQ(arms->getFloat("Leaning Input"), value);
        EXPECT_EQ(arms->getBool("Leaning"), value != 0) << value;
        EXPECT_EQ(rifle->getFloat("Leaning Input"), 0.0f) << "the arms lean, not the weapon they hold";
    }
    EXPECT_EQ(s.root->transform().position().x, 0.0f) << "leaning moves nothing else";
}

TEST_F(MovementInput, ControlsAreIgnoredWhileTheCursorIsNotLocked) {
    TestSoldier s = controlledSoldier(false);
    // Both actions really are held below, so the cursor flag alone accounts for the lack of any
    // reaction.
    s.character->cursorLocked = false;
    press("Player/Crouch");
    hold("Player/Lean", -1.0f);
    frames(3);
    EXPECT_FALSE(s.movement->IsCrouching());
    EXPECT_EQ(arms->getFloat("Leaning Input"), 0.0f);
    EXPECT_FALSE(arms->getBool("Leaning"));
}

TEST_F(MovementInput, WithoutTheActionsEachControlSaysSoOnceAndTheSoldierStillMoves) {
    // Replaces the constructor's action set with an empty one. This and the log capture come
    // before the controls are added, so that errors from their very first frame are counted.
    input().setActions(engine::input::ActionSet::parse({{"maps", nlohmann::json::array()}}, "no actions"));
    testing_support::LogCapture log;
    TestSoldier                 s = controlledSoldier(true);
    s.character->move = {0, 1};
    frames(30);
    int crouchErrors = 0, leanErrors = 0;
    for (const auto& line : log.lines()) {
        if (line.level != engine::log::Level::Error) continue;
        // A line counts only if it names the component, the object and the action, so other errors
        // do not disturb the count.
        if (line.text.find("CrouchingInput on '/Player'") != std::string::npos && line.text.find("Player/Crouch") != std::string::npos)
            ++crouchErrors;
        if (line.text.find("LeaningInput on '/Player'") != std::string::npos && line.text.find("Player/Lean") != std::string::npos)
            ++leanErrors;
    }
    // Forty frames have run by now, ten in controlledSoldier and thirty here, so an error repeated
    // every frame would far exceed one.
    EXPECT_EQ(crouchErrors, 1);
    EXPECT_EQ(leanErrors, 1);
    // Walking closes 9/60 of the gap to 4 m/s each frame, which gives about 3.97 m/s after thirty
    // frames.
    EXPECT_GT(s.groundSpeed(), 3.0f);
    EXPECT_FALSE(s.movement->IsCrouching());
}

} // namespace
} // namespace soldier_movement_test
