// The SDL backend reads SDL's real event queue: events pushed into it must come out as keys,
// a mouse standing in for a finger, touch-screen fingers, the wheel and a quit request.

#include "support/WorldFixture.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

using engine::Vec2;
using engine::input::InputSystem;
using engine::input::KeyCode;
using engine::input::TouchPhase;

namespace {

class SdlInput : public testing_support::WorldFixture {
protected:
    InputSystem& input = world.system<InputSystem>();

    void SetUp() override {
        // The size has to be fixed because positions depend on it: window y 20 becomes 720 - 20 =
        // 700, and touch coordinates from 0 to 1 are scaled by 1280 and 720.
        engine::screen::set(1280, 720);
        ASSERT_TRUE(input.useSdl());
        // Drops whatever is already queued, such as events from SDL's start, so that a test sees
        // only what it pushes itself.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so a local one is enough. A result of 1 means it was
    // queued; 0 would mean that a filter dropped it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Only the keycode is filled in and the scancode stays zero, so the tests rely on keys being
    // recognised by keycode.
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type           = type;
        e.key.keysym.sym = sym;
        push(e);
    }
    // x and y are window pixels counted from the top left corner, as SDL delivers them.
    static void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type          = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x      = x;
        e.button.y      = y;
        push(e);
    }
    // x and y are fractions of the window from 0 to 1, with y running down, and the id may be any
    // number SDL chooses.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type             = type;
        e.tfinger.fingerId = id;
        e.tfinger.x        = x;
        e.tfinger.y        = y;
        push(e);
    }
};

TEST_F(SdlInput, KeysArriveAsDownHeldAndUp) {
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    frame();
    EXPECT_TRUE(input.keyDown(KeyCode::W));
    EXPECT_TRUE(input.key(KeyCode::LeftShift));
    // Nothing was pushed for this frame: the down edge is over after one frame, but the key counts
    // as held until its release arrives.
    frame();
    EXPECT_FALSE(input.keyDown(KeyCode::W));
    EXPECT_TRUE(input.key(KeyCode::W));
    EXPECT_GT(input.axis("Vertical"), 0.0f) << "the keyboard drives the movement stick";
    key(SDL_KEYUP, SDLK_w);
    frame();
    EXPECT_TRUE(input.keyUp(KeyCode::W));
    EXPECT_FALSE(input.key(KeyCode::W));
}

TEST_F(SdlInput, LeftMouseButtonIsAFingerAndScreenFingersGetTheNextIds) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, Vec2(100, 700)) << "window y runs down, screen y up";
    EXPECT_EQ(input.pointers().size(), 1u) << "the mouse is not also a pointer of its own";

    SDL_Event move{};
    move.type     = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 20;
    push(move);
    // The large SDL id is turned into the next small one, 1, as the mouse already holds 0. The
    // position becomes 0.5 * 1280 = 640 across and (1 - 0.25) * 720 = 540 up.
    finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0)->deltaPosition, Vec2(20, 0));
    ASSERT_NE(input.touch(1), nullptr);
    EXPECT_EQ(input.touch(1)->position, Vec2(640, 540));

    mouseButton(SDL_MOUSEBUTTONUP, 120, 20);
    finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::Ended);
    // Ended is reported for one frame, and only after that do both fingers leave the list.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInput, ACapturedMouseLooksByItsMotionAndItsButtonIsNoFinger) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    input.setCursorLocked(true); // without a window SDL says why it cannot; the capture still counts
    // The button has not been released, so it is the capture alone that cancels its finger, one
    // frame after the press.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled) << "the finger the button held ends";

    SDL_Event move{};
    move.type        = SDL_MOUSEMOTION;
    move.motion.x    = 100; // a captured cursor stays put
    move.motion.y    = 20;
    // Since the position stays the same, the look can come only from these relative fields. A yrel
    // of 3 points down the window and is therefore read as -3.
    move.motion.xrel = 7;
    move.motion.yrel = 3;
    push(move);
    // The button is still down from the start of the test, so it is released before the second
    // press. Both events are handled in the same frame, and the new press must still be seen.
    mouseButton(SDL_MOUSEBUTTONUP, 100, 20);
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20);
    frame();
    EXPECT_EQ(input.mouseDelta(), Vec2(7, -3)) << "motion without bounds, screen y up";
    EXPECT_EQ(input.touchCount(), 0) << "the button fires, it presses no widget";
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_TRUE(input.mouseButtonDown(0));

    input.setCursorLocked(false);
    // Released and pressed again after the capture ends, so that the finger that follows starts
    // from a fresh press with Began.
    mouseButton(SDL_MOUSEBUTTONUP, 100, 20);
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20);
    frame();
    ASSERT_EQ(input.touchCount(), 1) << "released, the button is a finger again";
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
}

TEST_F(SdlInput, WheelAndQuitAreReported) {
    SDL_Event wheel{};
    wheel.type           = SDL_MOUSEWHEEL;
    // The scroll is read from the precise, fractional field; the whole-number y is left at zero.
    wheel.wheel.preciseY = 2;
    push(wheel);
    EXPECT_FALSE(input.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_EQ(input.mouseScroll(), 2.0f);
    // The axis reports a tenth of the raw scroll, so 2 steps read as 0.2.
    EXPECT_NEAR(input.axis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlInput, GamepadsComeThroughTheGameControllerApi) {
    // SDL's virtual pad stands in for a real one: SDL announces it and reports it like any other.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // This handle belongs to the test and serves only to set the pad's buttons and axes; the input
    // system has to find the pad by itself.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // One frame is needed for SDL's announcement of the new pad to be read before its state can be
    // asked for.
    frame();
    ASSERT_NE(input.gamepad(0), nullptr) << "the pad was not announced";

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's stick y grows downwards, so forward is the negative end, and the sign is turned round
    // to read +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed forward
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frame();
    const auto* state = input.gamepad(0);
    EXPECT_TRUE(state->button(engine::input::GamepadButton::A));
    EXPECT_NEAR(state->axis(engine::input::GamepadAxis::LeftY), 1.0f, 1e-4f) << "forward reads +1";
    EXPECT_NEAR(state->axis(engine::input::GamepadAxis::RightTrigger), 1.0f, 1e-4f);
    EXPECT_NEAR(input.axis("Vertical"), 1.0f, 1e-4f);
    // One press of A and one pull of the trigger must also arrive under the named buttons, not
    // just in the raw pad state.
    EXPECT_TRUE(input.buttonDown("Fire1"));
    EXPECT_TRUE(input.button("Trigger R"));

    // The test's own handle is closed before the device is detached; the frame after that lets the
    // removal be noticed, and the slot goes back to null.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    frame();
    EXPECT_EQ(input.gamepad(0), nullptr) << "a removed pad is gone";
}

} // namespace
