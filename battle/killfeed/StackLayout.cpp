/*
 * Computes a vertical stack from the children each frame. rows picks the children and their scaled
 * heights, stopsOf turns these into running offsets, and LateUpdate clamps the scroll before
 * placing anything, so a list that shrank cannot stay scrolled past its end.
 */
#include "battle/killfeed/StackLayout.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace battle {

namespace {
/// Canvas units a child may stick out of the rectangle and still count as fitting, for rounding.
constexpr float kFitSlack = 0.01f;
} // namespace

BOCAGE_REGISTER(StackLayout, engine::Component) {
    t.setting("padding", &StackLayout::padding);
    t.setting("spacing", &StackLayout::spacing);
    t.setting("scrolls", &StackLayout::scrolls);
    t.setting("scroll", &StackLayout::scroll);
}

std::vector<StackLayout::Row> StackLayout::rows() const {
    std::vector<Row> out;
    for (engine::Transform* child : transform().children()) {
        engine::Object& o    = child->object();
        auto*           rect = o.getComponent<engine::ui::RectTransform>();
        // Inactive children take no room in a plain stack, but a scrolling one must keep them,
        // since it hid some itself.
        if (!rect || (!scrolls && !o.activeSelf())) continue;
        out.push_back(Row{rect, rect->sizeDelta.y * child->localScale().y});
    }
    return out;
}

float StackLayout::viewHeight() const {
    const auto* rect = object().getComponent<engine::ui::RectTransform>();
    return rect ? rect->rect().h : 0.0f;
}

std::vector<float> StackLayout::stopsOf(const std::vector<Row>& rows) const {
    std::vector<float> out;
    float              at = 0;
    for (const Row& row : rows) {
        out.push_back(at);
        at += row.height + spacing;
    }
    return out;
}

std::vector<float> StackLayout::stops() const { return stopsOf(rows()); }

float StackLayout::maxScroll() const { return maxScrollOf(rows()); }

float StackLayout::maxScrollOf(const std::vector<Row>& rows) const {
    if (rows.empty()) return 0;
    const std::vector<float> at   = stopsOf(rows);
    const float              end  = at.back() + padding + rows.back().height; // the last child's bottom, unscrolled
    const float              view = viewHeight();
    // With no padding, spacing 4, three children of 30 and a view of 70, the stops are 0, 34, 68
    // and the end is 98. 98 - 0 is too tall, 98 - 34 = 64 fits, so the result is 34.
    for (float stop : at)
        if (end - stop <= view + kFitSlack) return stop;
    return at.back(); // the last child alone is taller than the rectangle
}

void StackLayout::LateUpdate() {
    const std::vector<Row> laidOut = rows();
    if (scrolls) scroll = engine::math::clamp(scroll, 0.0f, maxScrollOf(laidOut));
    const float view = viewHeight();
    // Y points up with 0 at the object's top edge, so padding lowers the first child and scroll
    // raises it.
    float       top  = -padding + (scrolls ? scroll : 0.0f);
    for (const Row& row : laidOut) {
        // The child's pivot sits `pivot.y` of its height below its top edge.
        row.rect->anchoredPosition.y = top - row.height * (1.0f - row.rect->pivot.y);
        // Both edges must lie inside the view; in a view of 70, a child of 30 with its top at -50
        // ends at -80 and is hidden.
        if (scrolls) row.rect->object().setActive(top <= kFitSlack && top - row.height >= -view - kFitSlack);
        top -= row.height + spacing;
    }
}

} // namespace battle
