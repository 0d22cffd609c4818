#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"

namespace engine::ui {

BOCAGE_REGISTER(RectTransform, engine::Component) {
    t.setting("anchorMin", &RectTransform::anchorMin);
    t.setting("anchorMax", &RectTransform::anchorMax);
    t.setting("pivot", &RectTransform::pivot);
    t.setting("sizeDelta", &RectTransform::sizeDelta);
    t.setting("anchoredPosition", &RectTransform::anchoredPosition);
}

UiRect RectTransform::rect() const {
    return {mLocalRect.x - mPivotPoint.x, mLocalRect.y - mPivotPoint.y, mLocalRect.w, mLocalRect.h};
}

Vec2 RectTransform::screenToLocal(const Vec2& p) const {
    // The screen rectangle is the local one scaled; map through their shared pivot.
    Vec2 pivotOnScreen = mScreenRect.min() + mScreenRect.size() * pivot;
    // A side of zero length has no ratio to measure, so the stored pixel scale stands in and
    // avoids a division by zero. Otherwise 300 pixels over 100 units gives 3.
    Vec2 scale(mLocalRect.w != 0 ? mScreenRect.w / mLocalRect.w : mPixelScale.x,
               mLocalRect.h != 0 ? mScreenRect.h / mLocalRect.h : mPixelScale.y);
    return (p - pivotOnScreen) / scale;
}

Vec2 RectTransform::anchoredPositionAt(const Vec2& screenPoint) const {
    Object*        parentObject = object().parentObject();
    RectTransform* parent       = parentObject ? parentObject->getComponent<RectTransform>() : nullptr;
    if (!parent) return anchoredPosition;
    // The pivot sits at the anchors' reference point plus anchoredPosition, in the parent's units.
    const UiRect r         = parent->rect();
    const Vec2   reference = r.min() + r.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    return parent->screenToLocal(screenPoint) - reference;
}

} // namespace engine::ui
