/*
 * Lays out the active children each frame by walking a falling top edge, skipping inactive ones
 * and those without a RectTransform.
 */
#include "battle/StackLayout.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace battle {

BOCAGE_REGISTER(StackLayout, engine::Component) {
    t.setting("padding", &StackLayout::padding);
    t.setting("spacing", &StackLayout::spacing);
}

void StackLayout::LateUpdate() {
    float top = -padding;
    for (engine::Transform* child : transform().children()) {
        engine::Object& o    = child->object();
        auto*           rect = o.getComponent<engine::ui::RectTransform>();
        if (!o.activeSelf() || !rect) continue;
        const float height = rect->sizeDelta.y * child->localScale().y;
        // The child's pivot sits `pivot.y` of its height below its top edge.
        rect->anchoredPosition.y = top - height * (1.0f - rect->pivot.y);
        // With padding 0, spacing 4 and children 20 high with pivot 0.5, the first sits at -10 and
        // the second at -34.
        top -= height + spacing;
    }
}

} // namespace battle
