/*
 * Turns the movement of one free finger into look input. Each Update takes the first finger on the
 * screen that is not on the pad's ignore list and keeps its movement of this frame, which GetInput
 * then scales. A qx_TouchBloquer writes to that same list: pointer-down adds the finger and
 * pointer-up removes it.
 */
#include "touch/input/qx_TouchPad.h"

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace touch {

BOCAGE_REGISTER(qx_TouchPad, engine::Component) {}
BOCAGE_REGISTER(qx_TouchBloquer, engine::Component) {}
BOCAGE_REGISTER(IgnoreUiRaycastWhenInactive, engine::Component) {}

std::vector<int> qx_TouchPad::m_Touches;
int              qx_TouchPad::t_Touch = -1;

qx_TouchPad* qx_TouchPad::Instance() { return engine::lazyInstance<qx_TouchPad>(); }

void qx_TouchPad::Awake() { ActiveIgnoreTouches.clear(); }

engine::Vec2 qx_TouchPad::GetInput(float sensitivity) const {
    const float dt = world().time().deltaTime;
    return {Horizontal * sensitivity * dt, Vertical * sensitivity * dt};
}

int qx_TouchPad::GetUsableTouch() {
    const std::vector<engine::input::Touch>& touches = world().system<engine::input::InputSystem>().touches();
    if (touches.empty()) {
        ActiveIgnoreTouches.clear();
        return -1;
    }
    m_Touches.clear();
    for (const engine::input::Touch& t : touches) m_Touches.push_back(t.fingerId);
    // A finger whose pointer-up never came (its button hid under it) is forgotten once it lifts,
    // before a new finger takes its id, even while other fingers stay down.
    std::erase_if(ActiveIgnoreTouches,
                  [](int id) { return std::find(m_Touches.begin(), m_Touches.end(), id) == m_Touches.end(); });
    // With fingers 0 and 1 down and 0 on the list, this returns 1. Once 1 lifts, only the ignored
    // 0 is left and the result is -1.
    for (int id : m_Touches)
        if (std::find(ActiveIgnoreTouches.begin(), ActiveIgnoreTouches.end(), id) == ActiveIgnoreTouches.end()) return id;
    return -1;
}

void qx_TouchPad::Update() {
    m_TouchID = GetUsableTouch();
    // Without a usable finger the view stops: last frame's movement must not carry on.
    Horizontal = Vertical = 0;
    if (m_TouchID < 0) return;
    t_Touch = m_TouchID;
    const engine::input::Touch* touch = world().system<engine::input::InputSystem>().touch(m_TouchID);
    if (!touch) return;
    m_Touch = *touch;
    // A finger held still is in another phase and leaves both values at the zero set above.
    if (touch->phase == engine::input::TouchPhase::Moved) {
        Horizontal = touch->deltaPosition.x;
        Vertical   = touch->deltaPosition.y;
    }
}

// The search repeats on each call until a pad is found, so callers must cope with null.
qx_TouchPad* qx_TouchBloquer::pad() {
    if (!mPad) {
        qx_TouchPad* found = world().findFirst<qx_TouchPad>(true);
        mPad = found ? found->ref<qx_TouchPad>() : engine::Ref<qx_TouchPad>();
    }
    return mPad.get();
}

// The pointer id is stored as it is and later compared with touch finger ids, so both must use the
// same numbering. The search keeps an id from being listed twice.
void qx_TouchBloquer::OnPointerDown(const engine::ui::PointerEventData& e) {
    qx_TouchPad* p = pad();
    if (p && std::find(p->ActiveIgnoreTouches.begin(), p->ActiveIgnoreTouches.end(), e.pointerId) == p->ActiveIgnoreTouches.end())
        p->ActiveIgnoreTouches.push_back(e.pointerId);
}

void qx_TouchBloquer::OnPointerUp(const engine::ui::PointerEventData& e) {
    if (qx_TouchPad* p = pad()) std::erase(p->ActiveIgnoreTouches, e.pointerId);
}

bool IgnoreUiRaycastWhenInactive::isRaycastLocationValid(const engine::Vec2&) const { return object().activeInHierarchy(); }

} // namespace touch
