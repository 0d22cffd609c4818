/*
 * Drains SDL's event queue into a DeviceState, turning SDL's codes, ids and coordinates into the
 * engine's own. The lookup helpers return a marker for codes without an engine counterpart, and
 * poll drops those events. What must outlive one poll, such as open pads and ids of fingers that
 * are down, sits in Devices. Touches and the left mouse button draw ids from one pool and end up
 * in the same contact list, in event order. Construction goes through create, so SDL's subsystems
 * are running before an instance exists and are given back when it is destroyed.
 */
#include "engine/input/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace engine::input {

namespace {

// Shared by create and the destructor: SDL counts subsystem starts, so both must pass the same
// mask to stay balanced.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
constexpr float  kAxisScale  = 1.0f / 32767.0f;

// Letters, digits and F-keys are mapped by offset, which needs both enums to keep those runs
// contiguous: SDLK_c is SDLK_a + 2, so it gives KeyCode::A + 2. Keypad digits have their own SDL
// codes outside the 0 to 9 run and come out as None.
KeyCode keyFromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyCode(int(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    default: return KeyCode::None;
    }
}

/// SDL's button numbers (1 left, 2 middle, 3 right) as ours (0 left, 1 right, 2 middle).
int mouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Negative so that callers can tell an unmapped extra button from left, which is 0.
    default: return -1;
    }
}

// Count doubles as "no such button". It is not a valid index, so callers must test for it before
// indexing the button array.
GamepadButton padButtonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return GamepadButton::Count;
    }
}

// Count means "no such axis" here and must be tested before indexing, as with padButtonFromSdl.
GamepadAxis padAxisFromSdl(Uint8 a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return GamepadAxis::Count;
    }
}

/// Screen pixels per window point of the window `windowId`.
float pixelsPerPoint(Uint32 windowId) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // A window 1440 points wide on a 2880 pixel screen gives 2. The test keeps a zero width
        // from being divided by.
        if (ww > 0) return float(screen::width()) / float(ww);
    }
    // Reached when the id names no window or its width is zero; coordinates then pass through
    // unscaled.
    return 1;
}

/// Window coordinates (points, origin top-left) to screen pixels (origin bottom-left).
Vec2 windowToScreen(Uint32 windowId, int x, int y) {
    const float scale = pixelsPerPoint(windowId);
    // The vertical flip happens in pixels, after scaling: with scale 2 and a screen 1800 pixels
    // high, point (10, 20) becomes (20, 1760).
    return {float(x) * scale, float(screen::height()) - float(y) * scale};
}

} // namespace

// Defined here so that the header needs no SDL types.
struct SdlBackend::Devices {
    std::map<SDL_JoystickID, std::pair<SDL_GameController*, size_t>> pads; ///< Instance id: handle, slot.
    std::map<SDL_FingerID, int> fingers;   ///< SDL's finger ids to ours.
    int  mouseFinger = -1;                 ///< Our finger id while the left button is down.

    // Returns the lowest id used by neither a touch nor the mouse; with 0 and 2 taken it gives 1.
    // An idle mouse holds -1, which never matches a candidate.
    int allocateFinger() const {
        for (int id = 0;; ++id) {
            bool used = id == mouseFinger;
            for (const auto& [sdl, ours] : fingers) used = used || ours == id;
            if (!used) return id;
        }
    }
    // Lowest slot no open pad occupies, so a pad plugged in after slot 0 was vacated takes slot 0
    // while the others keep theirs.
    size_t freeSlot() const {
        for (size_t slot = 0;; ++slot) {
            bool used = false;
            for (const auto& [id, pad] : pads) used = used || pad.second == slot;
            if (!used) return slot;
        }
    }
};

SdlBackend::SdlBackend() : mDevices(std::make_unique<Devices>()) {}

std::unique_ptr<SdlBackend> SdlBackend::create(std::string& error) {
    // On failure no object is built, so the destructor never quits subsystems that did not start.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("SDL input could not start: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend());
}

SdlBackend::~SdlBackend() {
    // Controllers are closed while their subsystem is still running; the handles are not to be
    // used after it quits.
    for (auto& [id, pad] : mDevices->pads) SDL_GameControllerClose(pad.first);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlBackend::setCursorLocked(bool locked) {
    // Only the flag changes here. A finger held by the mouse is cancelled at the start of the next
    // poll, where a contact list is at hand.
    mCursorLocked = locked;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        log::warning(std::string("input: the mouse cannot be ") + (locked ? "captured" : "released") + ": " + SDL_GetError());
}

void SdlBackend::poll(DeviceState& state, const FrameClock&) {
    Devices& d = *mDevices;
    // Has to happen here because the button branch below skips its finger code while the cursor is
    // locked; the later release would otherwise leave this finger down.
    if (mCursorLocked && d.mouseFinger >= 0) {
        // Captured while the left button held a finger: that press ends without a release.
        state.contacts.push_back({ContactEvent::Kind::Cancel, d.mouseFinger, {}});
        d.mouseFinger = -1;
    }
    SDL_Event e;
    // Runs until the queue is empty and discards the types it does not handle, so other code
    // polling the same queue would not see these events.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: state.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = keyFromSdl(e.key.keysym.sym);
            // Auto-repeat sends further key-down events for a held key; skipping them keeps one
            // physical press as one press.
            if (k == KeyCode::None || e.key.repeat) break;
            if (e.type == SDL_KEYDOWN) state.pressKey(k);
            else state.releaseKey(k);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break; // already seen as a finger
            if (mCursorLocked) {
                // Captured, the cursor stands still; its motion is the look.
                const float scale = pixelsPerPoint(e.motion.windowID);
                // Added up because one poll may see several motion events. SDL counts y downwards,
                // hence the minus: at scale 2, a motion of (3, 5) adds (6, -10).
                state.mouseDelta += Vec2(float(e.motion.xrel) * scale, -float(e.motion.yrel) * scale);
                break;
            }
            Vec2 at = windowToScreen(e.motion.windowID, e.motion.x, e.motion.y);
            state.moveMouse(at);
            if (d.mouseFinger >= 0) state.contacts.push_back({ContactEvent::Kind::Move, d.mouseFinger, at});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = mouseButtonFromSdl(e.button.button);
            // Besides unmapped buttons, this drops the clicks SDL synthesises from touches, which
            // already arrive as finger events.
            if (b < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) state.pressMouse(b);
            else state.releaseMouse(b);
            // While captured, buttons still register but neither move the pointer nor make
            // contacts.
            if (mCursorLocked) break;
            Vec2 at = windowToScreen(e.button.windowID, e.button.x, e.button.y);
            state.moveMouse(at);
            if (b != 0 || !mMouseAsFinger) break;
            if (down && d.mouseFinger < 0) {
                d.mouseFinger = d.allocateFinger();
                state.contacts.push_back({ContactEvent::Kind::Down, d.mouseFinger, at});
            } else if (!down && d.mouseFinger >= 0) {
                // Queued before the id is cleared, since the event carries it. A release whose
                // finger was already cancelled finds -1 and adds nothing.
                state.contacts.push_back({ContactEvent::Kind::Up, d.mouseFinger, at});
                d.mouseFinger = -1;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // SDL inverts the values when the direction is flipped, so negating them restores the
            // usual sign.
            state.mouseScroll += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions of the window from the top left. On a 1920 by
            // 1080 screen, (0.25, 0.25) becomes (480, 810).
            Vec2 at(e.tfinger.x * float(screen::width()), (1 - e.tfinger.y) * float(screen::height()));
            auto it = d.fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a known finger is ignored; remapping it would lose the id of
                // the contact already begun.
                if (it != d.fingers.end()) break;
                int id = d.allocateFinger();
                d.fingers[e.tfinger.fingerId] = id;
                state.contacts.push_back({ContactEvent::Kind::Down, id, at});
            } else if (it != d.fingers.end()) {
                bool up = e.type == SDL_FINGERUP;
                state.contacts.push_back({up ? ContactEvent::Kind::Up : ContactEvent::Kind::Move, it->second, at});
                // Erased only after the event above has read the id; from here on the id is free
                // for the next finger.
                if (up) d.fingers.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event "which" is a device index, while the later pad events carry an
            // instance id. The map is therefore keyed by the instance id read from the opened pad.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) break;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same controller, so closing here undoes just the extra one
            // and leaves the stored handle usable.
            if (d.pads.count(id)) { SDL_GameControllerClose(pad); break; }
            size_t slot = d.freeSlot();
            d.pads[id]  = {pad, slot};
            state.pad(slot) = GamepadState{true, {}, {}};
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = d.pads.find(e.cdevice.which);
            if (it == d.pads.end()) break;
            // Resets the slot first, while the entry still tells which one it is, so nothing stays
            // pressed on a pad that is gone.
            state.pad(it->second.second) = GamepadState{};
            SDL_GameControllerClose(it->second.first);
            d.pads.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto          it = d.pads.find(e.cbutton.which);
            GamepadButton b  = padButtonFromSdl(e.cbutton.button);
            if (it == d.pads.end() || b == GamepadButton::Count) break;
            state.pad(it->second.second).buttons[size_t(b)] = e.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto        it = d.pads.find(e.caxis.which);
            GamepadAxis a  = padAxisFromSdl(e.caxis.axis);
            if (it == d.pads.end() || a == GamepadAxis::Count) break;
            // SDL's range is lopsided: -32768 scales to slightly below -1 and is clamped to -1,
            // while 32767 gives 1. Clamping before the sign flip below keeps both ends exact.
            float v = std::clamp(float(e.caxis.value) * kAxisScale, -1.0f, 1.0f);
            // SDL's sticks read +Y toward the user; ours read +Y pushed forward.
            if (a == GamepadAxis::LeftY || a == GamepadAxis::RightY) v = -v;
            state.pad(it->second.second).axes[size_t(a)] = v;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while unfocused never arrive; let go of everything now.
                for (int k = 0; k < kKeyCount; ++k)
                    if (state.keysHeld.test(size_t(k))) state.releaseKey(KeyCode(k));
                for (int b = 0; b < kMouseButtonCount; ++b)
                    if (state.mouseHeld.test(size_t(b))) state.releaseMouse(b);
                for (const auto& [sdl, ours] : d.fingers) state.contacts.push_back({ContactEvent::Kind::Cancel, ours, {}});
                if (d.mouseFinger >= 0) state.contacts.push_back({ContactEvent::Kind::Cancel, d.mouseFinger, {}});
                // Cleared after the cancels are queued, so late motion or up events for these
                // fingers find no entry and are ignored.
                d.fingers.clear();
                d.mouseFinger = -1;
            }
            break;
        default: break;
        }
    }
}

} // namespace engine::input
