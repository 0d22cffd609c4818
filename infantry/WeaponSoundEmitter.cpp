/*
 * Turns a gunshot into alerts for soldiers of other sides. A sphere query round the emitter finds
 * colliders on the hearing mask, each collider leads to its root object, and the root's side
 * decides whether its behaviour is told where the shot came from. Without a battle manager there
 * is no mask, and the shot goes unheard.
 */
#include "infantry/WeaponSoundEmitter.h"

#include "infantry/SoldierBehavior.h"
#include "infantry/TeamSetup.h"

#include "contracts/BattleManager.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace infantry {

BOCAGE_REGISTER(WeaponSoundEmitter, engine::Component) {
    t.setting("soundRange", &WeaponSoundEmitter::soundRange).setting("teamSetup", &WeaponSoundEmitter::teamSetup);
    t.method("CmdEmitWeaponSound", &WeaponSoundEmitter::CmdEmitWeaponSound);
}

void WeaponSoundEmitter::Awake() {
    if (!teamSetup)
        if (auto* team = transform().root().object().getComponent<TeamSetup>()) teamSetup = team->ref<TeamSetup>();
}

void WeaponSoundEmitter::CmdEmitWeaponSound() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return;
    // A shooter without a side counts as -1, so soldiers of side 0 and side 1 both hear him, while
    // others at -1 are skipped.
    const int          shooterSide = teamSetup ? teamSetup->Relationship : -1;
    const engine::Vec3 origin      = transform().position();
    // One alert per collider in range: a soldier with several hearing colliders hears it several times.
    for (engine::Collider* collider :
         engine::physics::overlapSphere(origin, soundRange, holder->HearingSpottingMask, true)) {
        engine::Object& root = collider->transform().root().object();
        auto*           team = root.getComponent<TeamSetup>();
        if (!team || team->Relationship == shooterSide) continue;
        if (auto* hearer = root.getComponent<SoldierBehavior>()) hearer->Alert(origin);
    }
}

} // namespace infantry
