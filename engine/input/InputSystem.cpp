/*
 * Drives one frame of input: the current backend fills the shared device state, and touches, mouse
 * pointer, axes and actions are derived from it in that order before the router sees the result.
 * One backend is active at a time, starting with the scripted one, and switchTo is the single
 * place that replaces it. The tables load on first use unless they were set or loaded earlier.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/SdlBackend.h"

#include <filesystem>

namespace engine::input {

namespace {
constexpr const char* kAxesFile    = "input/axes.json";
constexpr const char* kActionsFile = "input/actions.json";
} // namespace

InputSystem::InputSystem() { switchTo(std::make_unique<ScriptedBackend>()); }
InputSystem::~InputSystem() = default;

void InputSystem::switchTo(std::unique_ptr<InputBackend> backend) {
    // Taken before the move below, which empties `backend`. It becomes null for any other backend
    // type, which is how scripted() knows it has to switch.
    mScripted = dynamic_cast<ScriptedBackend*>(backend.get());
    mBackend  = std::move(backend);
    if (mCursorLocked) mBackend->setCursorLocked(true); // a new backend starts released
    // Fingers of the old backend will never be released by the new one.
    mTouches.cancelAll();
    mMouse.cancelAll();
}

ScriptedBackend& InputSystem::scripted() {
    // An active scripted backend is kept, so repeated calls do not lose events already queued on
    // it.
    if (!mScripted) switchTo(std::make_unique<ScriptedBackend>());
    return *mScripted;
}

bool InputSystem::useSdl() {
    std::string error;
    auto        sdl = SdlBackend::create(error);
    // On failure the current backend stays in place and input goes on as before.
    if (!sdl) {
        log::error("input: " + error);
        return false;
    }
    switchTo(std::move(sdl));
    return true;
}

void InputSystem::loadScript(const std::string& path) { scripted().load(loadInputScript(path)); }

void InputSystem::loadTables() {
    // Both tables are read into locals first, so if the second file throws, neither member has
    // changed. A missing file is no error and gives an empty table.
    AxisTable axes;
    ActionSet actions;
    std::string axesPath = contentPath(kAxesFile), actionsPath = contentPath(kActionsFile);
    if (std::filesystem::exists(axesPath)) axes = AxisTable::load(axesPath);
    if (std::filesystem::exists(actionsPath)) actions = ActionSet::load(actionsPath);
    mAxes         = std::move(axes);
    mActions      = std::move(actions);
    mTablesLoaded = true;
}

void InputSystem::ensureTables() {
    if (mTablesLoaded) return;
    // Set before loading, so a broken file is logged once instead of being read again on each
    // frame.
    mTablesLoaded = true;
    try {
        loadTables();
    } catch (const ContentError& e) {
        log::error(std::string("input: ") + e.what());
    }
}

void InputSystem::setCursorLocked(bool locked) {
    if (locked == mCursorLocked) return;
    mCursorLocked = locked;
    mBackend->setCursorLocked(locked);
}

const GamepadState* InputSystem::gamepad(int index) const {
    if (index < 0 || index >= int(mState.gamepads.size()) || !mState.gamepads[size_t(index)].connected) return nullptr;
    return &mState.gamepads[size_t(index)];
}

void InputSystem::trackMousePointer(float deltaTime) {
    std::vector<ContactEvent> events;
    if (mCursorLocked) {
        // A captured cursor points at nothing: a press it held is cancelled (none: no effect).
        events.push_back({ContactEvent::Kind::Cancel, kMousePointerId, {}});
    } else if (!mBackend->mouseActsAsFinger()) {
        const Touch* current = mMouse.find(kMousePointerId);
        bool         down    = current && current->phase != TouchPhase::Ended && current->phase != TouchPhase::Cancelled;
        // A press while the pointer is already down starts no second contact. A click pressed and
        // released within one frame yields Down, Move and Up together, so it is not lost.
        if (mState.mousePressed.test(0) && !down)
            events.push_back({ContactEvent::Kind::Down, kMousePointerId, mState.mousePosition});
        events.push_back({ContactEvent::Kind::Move, kMousePointerId, mState.mousePosition});
        if (mState.mouseReleased.test(0)) events.push_back({ContactEvent::Kind::Up, kMousePointerId, {}});
    }
    mMouse.update(events, deltaTime);
}

void InputSystem::beginFrame(World& world) {
    ensureTables();
    float dt = world.time().unscaledDeltaTime;
    mState.clearFrameEvents();
    // The counter is passed before it increases, so the first frame is number 0.
    mBackend->poll(mState, FrameClock{mFrame++, world.time().unscaledTime});
    // Once seen, a quit request stays set, whatever later frames report.
    mQuit = mQuit || mState.quit;

    mTouches.update(mState.contacts, dt);
    trackMousePointer(dt);
    mPointers = mTouches.touches();
    mPointers.insert(mPointers.end(), mMouse.touches().begin(), mMouse.touches().end());

    // Axes come first because the actions read them; swapped, actions would see the previous
    // frame's axes.
    mAxes.update(mState, dt);
    mActions.update(mState, mAxes, mCursorLocked);
    if (mRouter) mRouter->routePointers(world, *this);
}

} // namespace engine::input
