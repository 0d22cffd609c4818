/*
 * Launches a spent case along its own orientation and schedules its removal.
 */
#include "soldier/projectiles/Casing.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace soldier {

BOCAGE_REGISTER(Casing, engine::Component) {
    t.setting("lifetime", &Casing::lifetime, engine::SettingRange{0, 60});
    t.setting("ejectVelocity", &Casing::ejectVelocity, engine::SettingRange{-100, 100});
    t.setting("spin", &Casing::spin, engine::SettingRange{-100, 100});
}

void Casing::Start() {
    if (auto* body = object().getComponent<engine::Rigidbody>()) {
        // Both vectors are turned out of the case's local frame, so it must already be oriented
        // like the port when Start runs.
        body->setVelocity(transform().transformDirection(ejectVelocity));
        body->setAngularVelocity(transform().transformDirection(spin));
    }
    // Outside the body check, so a case without a rigidbody is removed too.
    world().destroy(object(), lifetime);
}

} // namespace soldier
