#pragma once
// The frame's input. In beginFrame it gathers events from its backend (scripted by default, so
// headless runs are deterministic; SDL for a window), derives the touch list, the axes table and
// the actions, then hands the pointers to the widgets through the PointerRouter.
//
// Positions are screen pixels with the origin at the bottom left and +Y up.

#include "engine/core/Subsystem.h"
#include "engine/input/ActionSet.h"
#include "engine/input/AxisTable.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedBackend.h"
#include "engine/input/TouchTracker.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::input {

class InputSystem;

/// Pointer id of the mouse when it does not act as a finger.
inline constexpr int kMousePointerId = -1;

/// Receives the frame's pointers right after input is gathered (the widget toolkit).
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void routePointers(World& world, InputSystem& input) = 0;
};

class InputSystem : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;

    void beginFrame(World& world) override;

    // Backends.
    /// The scripted backend, switching to it (tests queue events on it).
    ScriptedBackend& scripted();
    /// Switches to SDL's event queue; false with the reason logged when SDL cannot start.
    bool useSdl();
    /// Loads an input script for `bocage sim --input FILE` and switches to it; throws
    /// ContentError naming the file and line when it is missing or broken.
    void loadScript(const std::string& path);
    /// A window close or a scripted quit was seen.
    bool quitRequested() const { return mQuit; }

    // Tables. Loaded from content/input/ on first use; a broken file is logged and left empty.
    /// Loads content/input/axes.json and actions.json now; throws ContentError when broken.
    void loadTables();
    void setAxisTable(AxisTable table) { mAxes = std::move(table); mTablesLoaded = true; }
    void setActions(ActionSet actions) { mActions = std::move(actions); mTablesLoaded = true; }

    // Touches and pointers.
    const std::vector<Touch>& touches() const { return mTouches.touches(); }
    int                       touchCount() const { return int(mTouches.touches().size()); }
    const Touch*              touch(int fingerId) const { return mTouches.find(fingerId); }
    /// Touches, plus the mouse as pointer kMousePointerId unless it already acts as a finger.
    const std::vector<Touch>& pointers() const { return mPointers; }
    void                      setPointerRouter(PointerRouter* router) { mRouter = router; }
    /// Holds the on-screen control `name` ("screen:NAME" in bindings) at `value`; 0 lets it go.
    /// Actions read it from the next frame's input step on.
    void setScreenControl(std::string_view name, float value) {
        if (value == 0) {
            if (auto held = mState.screenControls.find(name); held != mState.screenControls.end()) mState.screenControls.erase(held);
        } else {
            mState.screenControls.insert_or_assign(std::string(name), value);
        }
    }

    // Mouse.
    /// Captures the cursor for mouse look (a window's relative mouse mode) or releases it for
    /// pointing. While captured the mouse is no pointer: widgets see only fingers.
    void  setCursorLocked(bool locked);
    bool  cursorLocked() const { return mCursorLocked; }
    Vec2  mousePosition() const { return mState.mousePosition; }
    Vec2  mouseDelta() const { return mState.mouseDelta; }
    float mouseScroll() const { return mState.mouseScroll; }
    bool  mouseButton(int b) const { return valid(b) && (mState.mouseHeld.test(size_t(b)) || mState.mousePressed.test(size_t(b))); }
    bool  mouseButtonDown(int b) const { return valid(b) && mState.mousePressed.test(size_t(b)); }
    bool  mouseButtonUp(int b) const { return valid(b) && mState.mouseReleased.test(size_t(b)); }

    // Keys: held counts a press and release within one frame too.
    bool key(KeyCode k) const { return mState.keysHeld.test(size_t(k)) || mState.keysPressed.test(size_t(k)); }
    bool keyDown(KeyCode k) const { return mState.keysPressed.test(size_t(k)); }
    bool keyUp(KeyCode k) const { return mState.keysReleased.test(size_t(k)); }
    bool anyKey() const { return mState.keysHeld.any() || mState.keysPressed.any() || mState.mouseHeld.any(); }

    // Named axes and buttons (content/input/axes.json). Unknown names read 0 and are logged once.
    bool  hasAxis(std::string_view name) { ensureTables(); return mAxes.has(name); }
    float axis(std::string_view name) { ensureTables(); return mAxes.axis(name); }
    float axisRaw(std::string_view name) { ensureTables(); return mAxes.axisRaw(name); }
    bool  button(std::string_view name) { ensureTables(); return mAxes.button(name); }
    bool  buttonDown(std::string_view name) { ensureTables(); return mAxes.buttonDown(name); }
    bool  buttonUp(std::string_view name) { ensureTables(); return mAxes.buttonUp(name); }

    // Actions (content/input/actions.json).
    /// By "Map/Action" or "Action"; null when there is none.
    Action*    action(std::string_view path) { ensureTables(); return mActions.find(path); }
    ActionSet& actions() { ensureTables(); return mActions; }

    // Gamepads.
    int                 gamepadCount() const { return int(mState.gamepads.size()); }
    const GamepadState* gamepad(int index) const;

private:
    static bool valid(int mouseButton) { return mouseButton >= 0 && mouseButton < kMouseButtonCount; }
    void ensureTables();
    void switchTo(std::unique_ptr<InputBackend> backend);
    void trackMousePointer(float deltaTime);

    std::unique_ptr<InputBackend> mBackend;
    ScriptedBackend*              mScripted = nullptr; ///< mBackend when it is the scripted one.
    DeviceState                   mState;
    TouchTracker                  mTouches, mMouse;
    std::vector<Touch>            mPointers;
    AxisTable                     mAxes;
    ActionSet                     mActions;
    PointerRouter*                mRouter = nullptr;
    uint64_t                      mFrame  = 0;
    bool                          mTablesLoaded = false;
    bool                          mQuit = false;
    bool                          mCursorLocked = false;
};

} // namespace engine::input
