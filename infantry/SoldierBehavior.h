#pragma once
// The brain of a computer soldier: keeps the current enemy, turns the body toward it, alternates
// between engaging (crouch and fire) and bounding (stand and walk on to the ordered position),
// shoots with the spread model, suppresses enemies its bullets pass and keeps a morale value.

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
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

class SoldierBehavior : public engine::Component {
    BOCAGE_COMPONENT(SoldierBehavior)
public:
    using TargetList = std::vector<engine::Ref<engine::Object>>;

    int                                    Relationship = -1;
    engine::Ref<engine::Animator>          aminaattori; ///< Its object is the body that turns toward targets.
    engine::Ref<engine::nav::NavMeshAgent> agent;
    engine::Ref<LineOfSight>               los;
    engine::Ref<ClassSetup>                classSetup;
    engine::Ref<engine::AudioSource>       WPAds;
    engine::Ref<WeaponSoundEmitter>        soundEmitter;
    engine::Ref<TeamSetup>                 teamSetup;
    float                                  rotationSpeed = 2;
    engine::Ref<engine::Object>            Muzzle;
    TargetList                             enemiesInSight;
    engine::Ref<engine::Object>            CurrentEnemyTarget;
    float                                  currentShootTime = 0;
    BehaviorState                          State = BehaviorState::Engaging;
    engine::Ref<engine::Object>            _spottingPosition; ///< The eye; origin of shot rays.
    int                                    currentBurst     = 0;
    float                                  currentCycleTime = 0;
    engine::Vec3                           MoveTarget{0.0f};
    float                                  speed = 0, originalSpeed = 0;
    float                                  currentRecoil = 0;
    float                                  recoilCoolDownRate = 100, maxRecoil = 100, recoil = 10;
    float                                  additionalEnemyAccuracyErrorMultiplierMin = 2;
    float                                  additionalEnemyAccuracyErrorMultiplierMax = 6;
    float                                  currentBoundTime = 0;
    float                                  boundTimeMin = 3, boundTimeMax = 6;
    engine::Vec3                           hearingTarget{0.0f}; ///< All zero: nothing heard.
    float                                  targetingRate      = 0.2f; ///< Kept on the templates; unused.
    bool                                   changingPosition   = false;
    float                                  morale             = 1;
    float                                  moraleIncreaseRate = 0.1f;
    engine::Ref<AimIKLite>                 aimIK;
    bool                                   isAntiTank = false;
    bool                                   isCDPlayer = false; ///< Paused: banned or in a bayonet attack.
    engine::Ref<engine::Object>            MTJNode, MTJ, MainWp, LAim; ///< Kept on the templates; unused.
    engine::Ref<PIK>                       pik;
    engine::Ref<IK>                        ik;
    engine::Ref<engine::Object>            Lgun, Rgun;
    engine::Ref<SoldierHealth>             sHP;
    bool                                   isHTarget = false;
    engine::Ref<engine::render::ParticleSystem> fireFX;
    engine::Ref<engine::Object>            bullet; ///< The last tracer fired.

    void Awake() override;
    void Start() override;
    void Update() override;

    /// New enemy list from the eye; picks the nearest as the target unless locked on.
    void UpdateListOfEnemies(TargetList list);
    /// Locks on `target` (the player's aim point) until it dies or vanishes.
    void H_SetTarget(engine::Object* target);
    /// A gunshot was heard at `position`; forgotten 1 s later.
    void Alert(engine::Vec3 position);
    /// Walk to `position`, snapped to the navigation mesh.
    void OrderMove(engine::Vec3 position);
    /// Made squad leader: maybe says so.
    void SetLeader();
    /// Names the soldier; an empty name takes a free one from the name pool.
    void SetName(std::string name);

    void StateEngaging();
    void StateBounding();
    void DecreaseMorale();
    void ResetShootTime();
    void ResetBurst();
    void Shoot(engine::Object* target);
};

} // namespace infantry
