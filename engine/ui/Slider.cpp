/*
 * Keeps a value in its range and mirrors it in the anchors of the fill and handle. Presses and
 * drags go through setFromPointer(), which turns a screen point into a value for setValue(). Both
 * setters and LateUpdate() end in refresh(), which moves the anchors and fires onValueChanged; the
 * setters inform the notifier before refresh() asks it whether to fire.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cmath>

namespace engine::ui {

BOCAGE_REGISTER(Slider, Selectable) {
    t.setting("minValue", &Slider::minValue);
    t.setting("maxValue", &Slider::maxValue);
    t.setting("value", &Slider::value);
    t.setting("wholeNumbers", &Slider::wholeNumbers);
    t.setting("direction", &Slider::direction);
    t.setting("fillRect", &Slider::fillRect);
    t.setting("handleRect", &Slider::handleRect);
    t.setting("onValueChanged", &Slider::onValueChanged);
    t.method("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // minValue may be the larger one, so the bounds are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : math::inverseLerp(minValue, maxValue, value);
}

void Slider::setValue(float v) {
    mNotifier.settle(value);
    value = clampValue(v);
    refresh();
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
    // Has to precede refresh(), where the notifier decides whether the event fires.
    mNotifier.silence(value);
    refresh();
}

void Slider::setFromPointer(const Vec2& p) {
    RectTransform* track = nullptr;
    // The fill's and handle's own anchors move with the value, so the point is measured against
    // their parent, which this slider does not move.
    for (RectTransform* r : {fillRect.get(), handleRect.get()})
        if (r && !track)
            if (Object* parent = r->object().parentObject()) track = parent->getComponent<RectTransform>();
    if (!track) track = object().getComponent<RectTransform>();
    if (!track) return;
    const UiRect& r = track->screenRect();
    bool  horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // With a track at x 100 and 200 wide, a press at 150 gives 0.25, or 0.75 from right to left;
    // over a range of 0 to 10 that sets 2.5 or 7.5. A track with no length gives 0 before any
    // reversal.
    float t = horizontal ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (p.y - r.y) / r.h : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setValue(math::lerp(minValue, maxValue, math::clamp01(t)));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::Start() { mNotifier.settle(value); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The fields are public and may be written directly, so the value is brought back into range
    // each frame.
    value = clampValue(value);
    refresh();
}

void Slider::refresh() {
    float n     = normalizedValue();
    bool  horiz = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool  rev   = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int   axis  = horiz ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = Vec2(0.0f);
        fill->anchorMax = Vec2(1.0f);
        // A reversed fill keeps its far edge at 1 and moves the near one: at 0.25 it spans 0.75 to
        // 1.
        if (rev) fill->anchorMin[axis] = 1 - n;
        else fill->anchorMax[axis] = n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = Vec2(0.0f);
        handle->anchorMax = Vec2(1.0f);
        handle->anchorMin[axis] = handle->anchorMax[axis] = rev ? 1 - n : n;
    }
    // Comes after the anchors are set, so listeners find the fill and handle already matching the
    // value.
    if (mNotifier.changed(value)) onValueChanged.invoke(value);
}

} // namespace engine::ui
