/*
 * Fits a beam to what lies in front of it, frame by frame. Update asks lit whether the laser
 * should show, casts from the beam object along its forward axis, sets the beam's z scale from the
 * result and hands the hit point to the optional pointer. The pointer is also told when the laser
 * is off or meets nothing, so it does not keep a hit from an earlier frame.
 */
#include "soldier/weapons/Laser.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/weapons/WieldableLaserPointer.h"

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace soldier {

BOCAGE_REGISTER(Laser, engine::Component) {
    t.setting("active", &Laser::active);
    t.setting("turnOffWhileRunning", &Laser::turnOffWhileRunning);
    t.setting("turnOffWhileAiming", &Laser::turnOffWhileAiming);
    t.setting("laserTransform", &Laser::laserTransform);
    t.setting("beamParent", &Laser::beamParent);
    t.setting("beamThickness", &Laser::beamThickness, engine::SettingRange{0, 100});
    t.setting("beamMaxDistance", &Laser::beamMaxDistance, engine::SettingRange{0, 1e5});
    t.setting("hitLayers", &Laser::hitLayers);
    t.setting("wbp", &Laser::wbp);
}

void Laser::Awake() {
    // A pointer already set wins; the search among the children just fills a gap.
    if (!wbp)
        if (auto* p = object().getComponentInChildren<WieldableLaserPointer>(true)) wbp = p->ref<WieldableLaserPointer>();
}

bool Laser::lit() const {
    if (!active) return false;
    const CharacterBehaviour* character = object().getComponentInParent<CharacterBehaviour>();
    // With no character above it, the laser follows active alone.
    if (!character) return true;
    return !(turnOffWhileRunning && character->IsRunning()) && !(turnOffWhileAiming && character->IsAiming());
}

void Laser::Update() {
    engine::Object* beam = beamParent.get();
    if (!laserTransform || !beam) return;
    WieldableLaserPointer* pointer = wbp.get();
    const bool             on      = lit();
    beam->setActive(on);
    if (!on) {
        if (pointer) pointer->SetHitEf(engine::Vec3(0.0f), false);
        return;
    }
    // The ray ignores the soldier who carries the laser, as his bullets do.
    const engine::Transform& from = beam->transform();
    const engine::Object*    own  = &transform().root().object();
    const engine::RaycastHit* met = nullptr;
    const auto hits = engine::physics::raycastAll(from.position(), from.forward(), beamMaxDistance, hitLayers);
    // Hits on the carrier are passed over and the first other one ends the search, which relies on
    // the hits coming nearest first.
    for (const engine::RaycastHit& h : hits)
        if (&h.object->transform().root().object() != own) {
            met = &h;
            break;
        }
    const float length = met ? kBeamLengthPerMetre * met->distance : beamMaxDistance;
    beam->transform().setLocalScale({beamThickness, beamThickness, length});
    if (pointer) pointer->SetHitEf(met ? met->point : engine::Vec3(0.0f), met != nullptr);
}

} // namespace soldier
