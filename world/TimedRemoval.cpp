/*
 * Nothing here counts time: each Start passes its own object and delay to the world, which carries
 * out the removal.
 */
#include "world/TimedRemoval.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace world {

BOCAGE_REGISTER(DestroyAfter, engine::Component) {
    t.setting("destroyAfter", &DestroyAfter::destroyAfter);
    t.method("Desactive", &DestroyAfter::Desactive);
}
BOCAGE_REGISTER(DestroyScript, engine::Component) { t.setting("DestroyTime", &DestroyScript::DestroyTime, engine::SettingRange{0, 1e5}); }
BOCAGE_REGISTER(Delete_Timer_CS, engine::Component) { t.setting("Count", &Delete_Timer_CS::Count, engine::SettingRange{0, 1e5}); }

void DestroyAfter::Start() {
    if (destroyAfter > 0) world().destroy(object(), destroyAfter);
}

void DestroyAfter::Desactive() {
    // Does not withdraw the destroy that Start may have requested.
    if (object().activeSelf()) object().setActive(false);
}

// Has no zero check, unlike DestroyAfter: the default 0 still requests destruction.
void DestroyScript::Start() { world().destroy(object(), DestroyTime); }

void Delete_Timer_CS::Start() { world().destroy(object(), Count); }

} // namespace world
