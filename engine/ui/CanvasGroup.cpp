/*
 * Registers the group's settings and answers whether the groups around an object permit
 * interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine::ui {

BOCAGE_REGISTER(CanvasGroup, engine::Component) {
    t.setting("alpha", &CanvasGroup::alpha);
    t.setting("interactable", &CanvasGroup::interactable);
    t.setting("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool groupsAllowInteraction(const Object& object) {
    // Matching the exact type is what makes the static_cast below valid. Inactive or disabled
    // groups are skipped, and no group can override a refusal above it.
    const ComponentType& groupType = CanvasGroup::StaticType();
    for (const Object* o = &object; o; o = o->parentObject())
        for (const auto& c : o->components())
            if (&c->type() == &groupType && c->isActiveAndEnabled() && !static_cast<CanvasGroup&>(*c).interactable)
                return false;
    return true;
}

} // namespace engine::ui
