#pragma once
// The layout pass: walks each root canvas's active objects in draw order (depth first, later
// siblings after), computes every RectTransform's screen rectangle, and keeps a flat list of
// the widgets for drawing and hit testing.

#include "engine/ui/UiRect.h"

#include <vector>

namespace engine {
class Object;
}

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

/// One object of a canvas, in draw order.
struct WidgetNode {
    Object*        object  = nullptr;
    RectTransform* rect    = nullptr; ///< Null for an object without one (it takes its parent's rectangle).
    Graphic*       graphic = nullptr; ///< The first enabled Graphic on the object, if any.
    UiRect         screenRect;
    Vec2           pixelScale{1.0f};
    float          alpha = 1;         ///< Product of the CanvasGroups above and on it.
    bool           blocksRaycasts = true;
};

class WidgetTree {
public:
    /// Lays out `canvases` (root canvases in draw order) on a `width` by `height` pixel screen.
    void build(const std::vector<Canvas*>& canvases, int width, int height);
    const std::vector<WidgetNode>& nodes() const { return mNodes; }
    /// The topmost node under `point` (pixels, origin bottom-left) whose graphic takes hits.
    const WidgetNode* raycast(const Vec2& point) const;

private:
    /// Maps a parent's units to screen pixels: p * scale + offset.
    struct Frame {
        UiRect local;
        Vec2   scale{1.0f}, offset{0.0f};
        float  alpha = 1;
        bool   blocks = true;
    };
    void visit(Object& object, const Frame& parent, bool isCanvasRoot);

    std::vector<WidgetNode> mNodes;
};

} // namespace engine::ui
