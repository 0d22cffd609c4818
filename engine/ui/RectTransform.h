#pragma once
// Where a widget sits: anchors in its parent's rectangle, a pivot, a size and an offset, in
// canvas units (see CanvasScaler). The layout pass of UiSystem computes its rectangle on screen;
// the hierarchy is the object's Transform parent, and Transform's local scale scales about the
// pivot (rotation is not used by widgets).

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform : public Component {
    BOCAGE_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f};           ///< Lower-left anchor as a fraction of the parent's rectangle.
    Vec2 anchorMax{0.5f};           ///< Upper-right anchor as a fraction of the parent's rectangle.
    Vec2 pivot{0.5f};               ///< The point it scales about and is placed by, 0..1 of its own size.
    Vec2 sizeDelta{100.0f, 100.0f}; ///< Size beyond the anchors' span, in canvas units.
    Vec2 anchoredPosition{0.0f};    ///< Pivot offset from the anchors' reference point, in canvas units.

    /// Rectangle on screen in pixels (origin bottom-left) from the latest layout pass.
    const UiRect& screenRect() const { return mScreenRect; }
    /// Own rectangle in canvas units with the origin at the pivot, from the latest layout.
    UiRect rect() const;
    /// Screen pixels per canvas unit at this widget, from the latest layout.
    Vec2 pixelScale() const { return mPixelScale; }
    /// A screen point (pixels, origin bottom-left) in this rectangle's units, origin at the pivot.
    Vec2 screenToLocal(const Vec2& screenPoint) const;
    /// The anchoredPosition that puts the pivot on a screen point (pixels, origin bottom-left),
    /// from the parent's latest layout; the current one when the parent has no RectTransform.
    Vec2 anchoredPositionAt(const Vec2& screenPoint) const;

private:
    friend class WidgetTree;
    UiRect mScreenRect;
    UiRect mLocalRect;          ///< In the parent's units.
    Vec2   mPivotPoint{0.0f};   ///< In the parent's units.
    Vec2   mPixelScale{1.0f};
};

} // namespace engine::ui
