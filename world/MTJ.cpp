/*
 * Bursts a carried charge on its first contact with a tank. The trigger handler spawns the effect,
 * passes the damage to the touched tank part if there is one, and then kills and throws the
 * soldiers around. The carrier is looked up once at start and may be gone by the burst, so its
 * name and side have fallbacks.
 */
#include "world/MTJ.h"

#include "contracts/BattleHud.h"
#include "contracts/SoldierVictim.h"
#include "contracts/TankDamagePart.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipList.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <string>
#include <vector>

namespace world {

BOCAGE_REGISTER(MTJ, engine::Component) {
    t.setting("AmmoObj", &MTJ::AmmoObj);
}

void MTJ::Start() {
    if (auto* carrier = transform().root().object().getComponent<contracts::SoldierVictim>())
        ISAI = carrier->ref<contracts::SoldierVictim>();
}

void MTJ::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.object().layer();
    // Without an effect template the charge does not burst and stays unspent.
    if (mSpent || !AmmoObj || (layer != engine::layer::kTankHull && layer != engine::layer::kTankExtra)) return;
    mSpent = true; // One burst, whatever it touched.
    const engine::Vec3 at = transform().position();
    // Parented to the touched collider, so the effect moves along with the tank.
    world().instantiate(*AmmoObj.target, at, transform().rotation(), &other.transform());

    // With the carrier gone, the hit is credited to an empty name and side -1.
    const contracts::SoldierVictim* carrier     = ISAI.get();
    const std::string               carrierName = carrier ? carrier->object().name() : std::string();
    const int                       carrierSide = carrier ? carrier->Relationship : -1;
    if (auto* part = other.object().getComponent<contracts::TankDamagePart>()) {
        if (other.transform().root().object().name() == "Player") tankHitSound();
        // The charge is removed only when Get_Damage returns true; otherwise it stays in place,
        // spent.
        if (part->Get_Damage(kTankDamage, 0, carrierName, carrierSide, "", "")) world().destroy(object());
    }
    // Runs even when the touched collider has no tank part.
    shredSoldiers();
}

void MTJ::tankHitSound() {
    const contracts::BattleHud* hud = contracts::BattleHud::current();
    if (!hud || hud->TankHitSounds().empty()) return;
    const auto      clip  = engine::randomClip(hud->TankHitSounds());
    engine::Object* sound = world().createObject("TankHitSound");
    sound->transform().setPosition(transform().position());
    auto* source        = sound->addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->playOneShot(clip);
    // The sound object lives as long as its clip; without a clip it is removed with no delay.
    world().destroy(*sound, clip ? float(clip->length()) : 0.0f);
}

void MTJ::shredSoldiers() {
    const engine::Vec3           at = transform().position();
    std::vector<engine::Object*> shredded;
    for (engine::Collider* c : engine::physics::overlapSphere(at, kShredRadius, engine::LayerMask::of({engine::layer::kSpottable}), true)) {
        engine::Object& root = c->transform().root().object();
        // The query can return a collider that merely reaches into the sphere. One whose origin
        // lies 6.5 m away is dropped here, as is one at exactly 6 m.
        if (root.name().find("Die") != std::string::npos || engine::math::distance(c->transform().position(), at) >= kShredRadius)
            continue;
        auto* soldier = root.getComponent<contracts::SoldierVictim>();
        // A soldier can have several colliders in range; the list keeps him from being hurt and
        // thrown once for each.
        if (!soldier || std::find(shredded.begin(), shredded.end(), &root) != shredded.end()) continue;
        shredded.push_back(&root);
        // Set before TakeDamage, so the flag is already true when the damage arrives.
        soldier->isForceDamage = true;
        soldier->TakeDamage(kSoldierDamage, kCause, -1, "", "");
        if (auto* body = root.getComponent<engine::Rigidbody>()) {
            // Two impulses add up: 10 to 29 along the soldier's own forward axis, then 20 to 29
            // outward from the charge.
            body->addForce(root.transform().forward() * float(engine::random::rangeInclusive(10, 29)), engine::ForceMode::Impulse);
            body->addExplosionForce(float(engine::random::rangeInclusive(20, 29)), at, kThrowRadius);
        }
    }
}

} // namespace world
