/*
 * Turns each canvas's object tree into a flat list of screen rectangles, then answers hit tests
 * from that list. build starts one visit per canvas, and visit recurses with a Frame that carries
 * rectangle, scale, offset, alpha and blocking down to the children. Parents are finished before
 * their children, so raycast can walk the list backwards to meet the topmost widget first. A
 * raycast sees the layout of the last build.
 */
#include "engine/ui/WidgetTree.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void WidgetTree::build(const std::vector<Canvas*>& canvases, int width, int height) {
    mNodes.clear();
    for (Canvas* canvas : canvases) {
        float s = canvas->scaleFactor();
        Frame screen;
        // The canvas is laid out in its own units: 1920 pixels at scale factor 2 become 960 units,
        // which screen.scale maps back to pixels.
        screen.local = {0, 0, float(width) / s, float(height) / s};
        screen.scale = Vec2(s);
        visit(canvas->object(), screen, true);
    }
}

void WidgetTree::visit(Object& object, const Frame& parent, bool isCanvasRoot) {
    if (!object.activeInHierarchy()) return;
    Frame      here = parent;
    WidgetNode node;
    node.object = &object;
    // One pass over the components finds all three kinds the layout needs.
    const ComponentType& rectType  = RectTransform::StaticType();
    const ComponentType& groupType = CanvasGroup::StaticType();
    const ComponentType& graphicType = Graphic::StaticType();
    for (const auto& c : object.components()) {
        const ComponentType& t = c->type();
        // Only the exact RectTransform type matches here, while a Graphic may be of a derived
        // type.
        if (&t == &rectType) {
            if (!node.rect) node.rect = static_cast<RectTransform*>(c.get());
        } else if (&t == &groupType) {
            auto* group = static_cast<CanvasGroup*>(c.get());
            if (!group->isActiveAndEnabled()) continue;
            here.alpha *= group->alpha;
            // Blocking is ANDed, so a group cannot turn it back on below a parent that turned it
            // off.
            here.blocks = here.blocks && group->blocksRaycasts;
        } else if (!node.graphic && t.isA(graphicType) && c->isActiveAndEnabled()) {
            node.graphic = static_cast<Graphic*>(c.get());
        }
    }
    if (node.rect && !isCanvasRoot) {
        RectTransform& rt = *node.rect;
        const UiRect&  p  = parent.local;
        // With a parent from 0 to 800, both anchors 0.5, sizeDelta 200, pivot 0.5 and
        // anchoredPosition 10, the pivot lands at 410 and the rectangle spans 310 to 510.
        Vec2 lo    = p.min() + p.size() * rt.anchorMin;
        Vec2 hi    = p.min() + p.size() * rt.anchorMax;
        Vec2 size  = hi - lo + rt.sizeDelta;
        Vec2 pivot = lo + (hi - lo) * rt.pivot + rt.anchoredPosition;
        here.local = {pivot.x - size.x * rt.pivot.x, pivot.y - size.y * rt.pivot.y, size.x, size.y};
        // Local scale about the pivot, composed with the parent's mapping to the screen.
        Vec2 s      = Vec2(object.transform().localScale());
        // This offset keeps the pivot in place: pivot 100 at scale 2 gives -100, and 100 * 2 - 100
        // is 100 again.
        here.offset = pivot * (1.0f - s) * parent.scale + parent.offset;
        here.scale  = s * parent.scale;
        rt.mPivotPoint = pivot;
    } else if (node.rect) {
        node.rect->mPivotPoint = parent.local.min() + parent.local.size() * node.rect->pivot;
    }
    // A negative scale swaps the corners, so they are sorted again below.
    Vec2 a = here.local.min() * here.scale + here.offset, b = here.local.max() * here.scale + here.offset;
    node.screenRect = UiRect::fromMinMax(glm::min(a, b), glm::max(a, b));
    node.pixelScale = glm::abs(here.scale);
    if (node.rect) {
        node.rect->mLocalRect  = here.local;
        node.rect->mScreenRect = node.screenRect;
        node.rect->mPixelScale = node.pixelScale;
    }
    node.alpha          = here.alpha;
    node.blocksRaycasts = here.blocks;
    mNodes.push_back(node);
    for (Transform* child : object.transform().children()) visit(child->object(), here, false);
}

namespace {
/// No enabled filter on the widget's object refuses the point.
bool filtersAccept(const Object& object, const Vec2& point) {
    for (const auto& c : object.components())
        if (auto* filter = dynamic_cast<const IRaycastFilter*>(c.get()); filter && c->enabled() && !filter->isRaycastLocationValid(point))
            return false;
    return true;
}
} // namespace

// The result points into mNodes, so the next build invalidates it.
const WidgetNode* WidgetTree::raycast(const Vec2& point) const {
    for (auto it = mNodes.rbegin(); it != mNodes.rend(); ++it) {
        const WidgetNode& n = *it;
        if (n.graphic && n.blocksRaycasts && n.graphic->raycastTarget && n.graphic->isActiveAndEnabled() &&
            n.screenRect.contains(point) && filtersAccept(*n.object, point))
            return &n;
    }
    return nullptr;
}

} // namespace engine::ui
