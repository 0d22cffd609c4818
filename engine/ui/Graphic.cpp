/*
 * Registers the settings that drawing widgets share and folds tint and alpha into the packed
 * vertex colour.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

BOCAGE_REGISTER(Graphic, engine::Component) {
    t.setting("color", &Graphic::color);
    t.setting("raycastTarget", &Graphic::raycastTarget);
}

uint32_t Graphic::finalColor(const Color& base, float alpha) const {
    Color c = base * mTint;
    c.a *= alpha;
    return packColor(c);
}

} // namespace engine::ui
