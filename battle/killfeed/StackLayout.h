#pragma once
// Stacks the active child widgets of its object from the top down, in sibling order: the kill
// feed's lines, the rows of a results list. Children are anchored to the top of the object.
//
// A scrolling stack moves its children up by `scroll` and, as widgets have no clipping, keeps
// active only the children that fit entirely inside its own rectangle. It therefore lays out
// every child, active or not, and owns their active state: children may arrive inactive, so
// that none shows before the stack first places it.

#include "engine/core/ComponentType.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace battle {

class StackLayout : public engine::Component {
    BOCAGE_COMPONENT(StackLayout)
public:
    float padding = 0;     ///< Canvas units above the first child.
    float spacing = 4;     ///< Canvas units between two children.
    bool  scrolls = false; ///< Children beyond the rectangle are hidden until scrolled to.
    float scroll  = 0;     ///< Canvas units the children are moved up; kept within 0..maxScroll().

    /// Places each child's top edge below the one before, after this frame's changes.
    void LateUpdate() override;

    /// For each child laid out, in order: the scroll that puts its top edge `padding` below the
    /// object's top edge, where the first child sits unscrolled.
    std::vector<float> stops() const;
    /// The first stop at which the last child fits in the rectangle; 0 when every child fits.
    float maxScroll() const;

private:
    struct Row {
        engine::ui::RectTransform* rect;
        float                      height;
    };
    /// The children to lay out, with their heights in this object's units.
    std::vector<Row> rows() const;
    /// Height of the object's own rectangle from the latest layout pass.
    float viewHeight() const;
    std::vector<float> stopsOf(const std::vector<Row>& rows) const;
    float              maxScrollOf(const std::vector<Row>& rows) const;
};

} // namespace battle
