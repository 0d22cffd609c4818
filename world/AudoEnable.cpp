/*
 * Each enable walks objs and activates the entries that report themselves inactive, passing over
 * references that resolve to null.
 */
#include "world/AudoEnable.h"

#include "engine/core/Object.h"

namespace world {

BOCAGE_REGISTER(AudoEnable, engine::Component) { t.setting("objs", &AudoEnable::objs); }

void AudoEnable::OnEnable() {
    for (const auto& entry : objs)
        if (engine::Object* o = entry.get(); o && !o->activeSelf()) o->setActive(true);
}

} // namespace world
