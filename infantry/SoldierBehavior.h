#pragma once
// The brain of a computer soldier: keeps the current enemy, turns the body toward it, alternates
// between engaging (crouch and fire) and bounding (stand and walk on to the ordered position),
// shoots with the spread model, suppresses enemies its bullets pass and keeps a morale value.
// A target beyond the weapon's `MaxRange` is not fired at: the soldier bounds on toward it.
// Run into by the player's soldier, it may kill him with the bayonet (RunPIK, in
// SoldierBehaviorBayonet.cpp), started by the player soldier's melee trigger.

#include "contracts/BayonetFighter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace nav {
class NavMeshAgent;
}
namespace render {
class ParticleSystem;
}
} // namespace engine

namespace infantry {

class AimIKLite;
class ClassSetup;
class IK;
class LineOfSight;
class PIK;
class SoldierHealth;
class TeamSetup;
class WeaponSoundEmitter;

enum class BehaviorState { Engaging = 0, Bounding = 1 };

class SoldierBehavior : public contracts::BayonetFighter {
    BOCAGE_COMPONENT(SoldierBehavior)
public:
    using TargetList = std::vector<engine::Ref<engine::Object>>;

    engine::Ref<engine::nav::NavMeshAgent> agent;
    engine::Ref<LineOfSight>               los;
    engine::Ref<ClassSetup>                classSetup;
    engine::Ref<engine::AudioSource>       WPAds; ///< Plays the gunshots.
    engine::Ref<WeaponSoundEmitter>        soundEmitter;
    engine::Ref<TeamSetup>                 teamSetup;
    float                                  rotationSpeed = 2; ///< Fraction of the turn toward the facing per second.
    engine::Ref<engine::Object>            Muzzle;
    TargetList                             enemiesInSight;    ///< The last reported enemies.
    engine::Ref<engine::Object>            CurrentEnemyTarget;
    float                                  currentShootTime = 0; ///< Seconds to the next shot or burst.
    BehaviorState                          State = BehaviorState::Engaging;
    engine::Ref<engine::Object>            _spottingPosition; ///< The eye; origin of shot rays.
    int                                    currentBurst     = 0; ///< Shots left in the burst.
    float                                  currentCycleTime = 0; ///< Seconds to the next shot of the burst.
    engine::Vec3                           MoveTarget{0.0f}; ///< The last ordered destination on the navmesh.
    float                                  speed = 0, originalSpeed = 0; ///< Wanted and start walking speed, m/s.
    float                                  currentRecoil = 0;
    float                                  recoilCoolDownRate = 100, maxRecoil = 100, recoil = 10;
    float                                  additionalEnemyAccuracyErrorMultiplierMin = 2;
    float                                  additionalEnemyAccuracyErrorMultiplierMax = 6;
    float                                  currentBoundTime = 0; ///< Seconds to the next engage/bound switch.
    float                                  boundTimeMin = 3, boundTimeMax = 6;
    engine::Vec3                           hearingTarget{0.0f}; ///< All zero: nothing heard.
    float                                  targetingRate      = 0.2f; ///< Kept on the templates; unused.
    bool                                   changingPosition   = false; ///< During the 1 s stance change.
    float                                  morale             = 1;     ///< 0..1.
    float                                  moraleIncreaseRate = 0.1f;  ///< Morale regained per second.
    engine::Ref<AimIKLite>                 aimIK;
    bool                                   isAntiTank = false; ///< Runs none of the per-frame behaviour.
    bool                                   isCDPlayer = false; ///< Paused: banned or in a bayonet attack.
    engine::Ref<engine::Object>            MTJNode, MTJ, MainWp, LAim; ///< Kept on the templates; unused.
    engine::Ref<PIK>                       pik;
    engine::Ref<IK>                        ik;
    engine::Ref<engine::Object>            Lgun, Rgun;
    engine::Ref<SoldierHealth>             sHP;
    bool                                   isHTarget = false; ///< Locked on a target by H_SetTarget.
    engine::Ref<engine::render::ParticleSystem> fireFX;   ///< Muzzle flash.
    engine::Ref<engine::Object>            bullet; ///< The last tracer fired.

    void Start() override;
    void Update() override;

    /// New enemy list from the eye; picks the nearest as the target unless locked on.
    void UpdateListOfEnemies(TargetList list);
    /// Locks on `target` (the player's aim point) until it dies or vanishes.
    void H_SetTarget(engine::Object* target);
    /// A gunshot was heard at `position`; forgotten 1 s later.
    void Alert(engine::Vec3 position);
    /// Walk to `position`, snapped to the navigation mesh; supersedes the previous order.
    void OrderMove(engine::Vec3 position);
    /// Made squad leader: maybe says so.
    void SetLeader();
    /// There is a current target and it lies within the weapon's `MaxRange`.
    bool targetInReach() const;
    /// Names the soldier; an empty name takes a free one from the name pool.
    void SetName(std::string name);

    /// Bans the soldier through his health (3 s of invulnerability, behaviour paused).
    void SetBan() override;
    /// With its IK, bayonet hand and both weapon models: the shout, then the attack and its
    /// camera (ExitPIK, RTCamEf). The player dies 1 s in; the soldier is himself again at 3 s.
    void RunPIK(engine::Object* PlayerAnimNode) override;

    /// Crouch, stand still and fire.
    void StateEngaging();
    /// Stand up and walk on 1 s later; refused below half morale.
    void StateBounding();
    /// An enemy bullet passed: morale drops by a quarter, and below half a bounding soldier engages.
    void DecreaseMorale();
    void ResetShootTime();
    void ResetBurst();
    /// Fires one round at `target`: the damage ray, the suppression ray and the shot's display.
    void Shoot(engine::Object* target);
    /// Muzzle flash, gunshot, hearing alert, the player's damage and the impact effect of a shot
    /// whose first hit is `hit` (null: nothing hit). True when the player was hurt.
    bool RpcBotVisualShoot(const engine::RaycastHit* hit, bool soldierHit);

private:
    static constexpr float kBoundMorale = 0.5f; ///< Below this morale a soldier does not advance.

    engine::Object*    currentTarget() const { return CurrentEnemyTarget.get(); }
    engine::Transform& body() const;
    /// Where the body should face now: the target, the heard point or the root's forward.
    engine::Vec3       facingDirection() const;
    bool               heardGunshot() const;
    bool               crouched() const;
    void               setCrouch(bool crouch);
    const char*        weaponName() const;

    void engage();
    void turn();
    void move();
    void coolDown();
    void recoverMorale();
    void startStanceChange(float newSpeed);
    /// Damages an enemy soldier hit on layer 21; his name before a death marks it, none for any other hit.
    std::optional<std::string> damageSoldier(const engine::RaycastHit& hit);
    void suppress(const engine::Vec3& origin, const engine::Vec3& direction, float range);
    void spawnImpact(const engine::TemplateRef& effect, const engine::RaycastHit& hit);

    engine::Routine ChangeStance(float newSpeed);
    engine::Routine MoveToOrder(engine::Vec3 position);
    engine::Routine ForgetHeard();
    engine::Routine WatchLock(engine::Ref<engine::Object> target);
    /// The attack: bayonet out and the free camera at the player's eyes, the stab 1 s later, the
    /// death view at 2 s, the rifle back at 3 s.
    engine::Routine ExitPIK(engine::Ref<engine::Object> PlayerAnimNode);
    /// Keeps the soldier and the free camera facing each other, 3 m apart, while the attack lasts.
    engine::Routine RTCamEf();

    // Routines that a newer call supersedes, stopped by handle: stopping by name would search
    // every routine of the battle.
    engine::RoutineHandle mStanceChange, mOrder, mLockWatch, mForgetting;
    std::deque<double>    mForgetAt; ///< Game times at which heard gunshots are forgotten, earliest first.
};

} // namespace infantry
