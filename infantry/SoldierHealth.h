#pragma once
// A computer soldier's damage receiver on its root: health, the hurt reaction, voice lines, the
// short invulnerability used during a bayonet attack, and death (kill message, squad bookkeeping,
// AI off, body marked "(Die)" and tagged "Finish", physics body at 3 s, removal at 7 s).

#include "contracts/SoldierVictim.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class BoxCollider;
namespace nav {
class NavMeshAgent;
}
} // namespace engine
namespace world {
class AudioMgr;
}

namespace infantry {

class AimIKLite;
class AnimationController;
class ControlController;
class GameController;
class IK;
class SoldierBehavior;
class SquadController;

class SoldierHealth : public contracts::SoldierVictim {
    BOCAGE_COMPONENT(SoldierHealth)
public:
    engine::Ref<engine::Object>          morale;            ///< Morale child object; off at death.
    engine::Ref<engine::Animator>        aminaattori;       ///< The body animator.
    engine::Ref<engine::nav::NavMeshAgent> agentti;
    engine::Ref<SoldierBehavior>         behavior;
    engine::Ref<engine::Object>          los;               ///< The eye object with the LineOfSight.
    engine::Ref<engine::AudioSource>     AdS;               ///< Hurt and death sounds, voice lines.
    engine::Ref<AnimationController>     animCtr;
    engine::Ref<ControlController>       control;
    bool                                 Alive              = true;
    float                                FullHealth         = 100;
    float                                RegeneratingSpeed  = 0.1f; ///< Kept on the templates; unused.
    float                                minPinDeathRate = 0.33f, maxPinDeathRate = 2;     ///< Unused tuning.
    float                                minMuscleDeathRate = 0.2f, maxMuscleDeathRate = 2; ///< Unused tuning.
    float                                muscleDeathRate = 0;                              ///< Unused tuning.
    engine::Ref<SquadController>         squad;             ///< The squad that spawned the soldier.
    engine::Ref<GameController>          gameController;    ///< Found at start.
    engine::Ref<IK>                      ikCtr;
    engine::Ref<AimIKLite>               aimIK;
    engine::Ref<engine::BoxCollider>     capCod;            ///< Corpse collider, on at death.
    bool                                 isBan         = false; ///< Invulnerable to TakeDamage.

    void Start() override;

    /// The damage call; ignored while banned.
    void TakeDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext) override;
    /// Hands the lock-on to the soldier's behaviour.
    void H_SetTarget(engine::Object* target) override;
    /// Applies damage whatever the ban.
    void RPCDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext);
    /// Tells the squad, then dies.
    void CmdKill(std::string causeOfDeath);
    /// The death sequence.
    void RpcKill(std::string causeOfDeath);
    /// Hurt reaction to a hit by `s`.
    void DamageAnimation(std::string s);
    /// Maybe schedules voice line 1 (medic), 2 (move, as new leader) or 3 (friendly fire).
    void SayVd(int d);
    void SetSquad(SquadController* s);
    /// 3 s of invulnerability with the behaviour paused.
    void SetBan();
    void UnBan();
    /// Removes the soldier object 4 s from now.
    void FreezeRagdoll();

    // Targets of delayed calls by name.
    void Wsay_1();
    void Wsay_2();
    void Wsay_3();
    void WDC();
    void WDC1();

private:
    /// The hit that killed the soldier, for the death event.
    struct LethalHit {
        int         attackerSide = -1;
        std::string weapon, ext;
    };

    void playOnce(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays a random line of the side's list, unless the soldier is gone, inactive or dead.
    void sayLine(engine::ClipList world::AudioMgr::*usList, engine::ClipList world::AudioMgr::*jpList);
    /// The corpse collider on, on the default layer.
    void enableCorpse();
    /// Makes the root a physics body, unless it already is one.
    void addBody();

    bool      mDeathStarted = false; ///< The death sequence runs once.
    LethalHit mLethalHit;
};

} // namespace infantry
