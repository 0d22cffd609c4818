// The soldier's behaviour: set-up, targeting and the per-frame order of engaging, turning,
// moving, recoil and morale, with the engage/bound states. Firing is in SoldierBehaviorFire.cpp,
// orders, alerts, the player lock and naming in SoldierBehaviorOrders.cpp.

#include "infantry/SoldierBehavior.h"

#include "infantry/AimIKLite.h"
#include "infantry/ClassSetup.h"
#include "infantry/IK.h"
#include "infantry/LineOfSight.h"
#include "infantry/PIK.h"
#include "infantry/SoldierHealth.h"
#include "infantry/TeamSetup.h"
#include "infantry/WeaponSoundEmitter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <limits>

namespace infantry {

// Each frame works on a few shared fields: the sight report sets CurrentEnemyTarget, engage fires
// at it while State is Engaging, and turn and move read the same target. Move also switches State
// by distance and by a random timer. A switch changes the crouch at once, while a delayed routine
// settles the walking speed, which move hands to the navigation agent. Start has to run first,
// because the component references, the weapon values and originalSpeed come from it.
BOCAGE_REGISTER(SoldierBehavior, contracts::BayonetFighter) {
    using B = SoldierBehavior;
    t.setting("Relationship", &B::Relationship).setting("aminaattori", &B::aminaattori).setting("agent", &B::agent);
    t.setting("los", &B::los).setting("classSetup", &B::classSetup).setting("WPAds", &B::WPAds);
    t.setting("soundEmitter", &B::soundEmitter).setting("teamSetup", &B::teamSetup);
    t.setting("rotationSpeed", &B::rotationSpeed).setting("Muzzle", &B::Muzzle);
    t.setting("State", &B::State).setting("_spottingPosition", &B::_spottingPosition);
    t.setting("recoilCoolDownRate", &B::recoilCoolDownRate).setting("maxRecoil", &B::maxRecoil).setting("recoil", &B::recoil);
    t.setting("additionalEnemyAccuracyErrorMultiplierMin", &B::additionalEnemyAccuracyErrorMultiplierMin);
    t.setting("additionalEnemyAccuracyErrorMultiplierMax", &B::additionalEnemyAccuracyErrorMultiplierMax);
    t.setting("boundTimeMin", &B::boundTimeMin).setting("boundTimeMax", &B::boundTimeMax);
    t.setting("targetingRate", &B::targetingRate).setting("morale", &B::morale);
    t.setting("moraleIncreaseRate", &B::moraleIncreaseRate).setting("aimIK", &B::aimIK);
    t.setting("isAntiTank", &B::isAntiTank).setting("MTJNode", &B::MTJNode).setting("MTJ", &B::MTJ);
    t.setting("MainWp", &B::MainWp).setting("LAim", &B::LAim).setting("pik", &B::pik).setting("ik", &B::ik);
    t.setting("Lgun", &B::Lgun).setting("Rgun", &B::Rgun).setting("sHP", &B::sHP).setting("fireFX", &B::fireFX);

    t.method("H_SetTarget", &B::H_SetTarget).method("SetLeader", &B::SetLeader).method("SetName", &B::SetName);
    t.method("StateEngaging", &B::StateEngaging).method("StateBounding", &B::StateBounding);
    t.method("DecreaseMorale", &B::DecreaseMorale).method("ResetShootTime", &B::ResetShootTime);
    t.method("ResetBurst", &B::ResetBurst).method("Shoot", &B::Shoot);
}

namespace {

constexpr const char* kCrouch           = "Crouch"; ///< Animator bool of the crouched stance.
constexpr const char* kStanceRoutine    = "ChangeStance";
constexpr float       kStanceChangeTime = 1.0f;  ///< Seconds from a stance change to the new walking speed.
constexpr float       kCloseRangeShare  = 0.25f; ///< Within this share of the weapon's range a soldier stops.
constexpr float       kFacingTolerance  = 0.01f; ///< Degrees; a body this close to its facing is left alone.

template <typename T>
void fetch(engine::Ref<T>& field, T* found) {
    // A reference already set stays, so the search only fills gaps. If nothing is found the field
    // remains empty, which is why later code tests each one before use.
    if (!field && found) field = found->template ref<T>();
}

} // namespace

void SoldierBehavior::Start() {
    engine::Object& root = transform().root().object();
    fetch(teamSetup, root.getComponent<TeamSetup>());
    // The team's side replaces any value set on the soldier himself.
    if (TeamSetup* team = teamSetup.get()) Relationship = team->Relationship;
    fetch(classSetup, root.getComponent<ClassSetup>());
    fetch(agent, root.getComponent<engine::nav::NavMeshAgent>());
    fetch(aminaattori, root.getComponentInChildren<engine::Animator>(true));
    fetch(los, root.getComponentInChildren<LineOfSight>(true));
    fetch(soundEmitter, root.getComponentInChildren<WeaponSoundEmitter>(true));
    fetch(sHP, root.getComponent<SoldierHealth>());
    fetch(aimIK, root.getComponent<AimIKLite>());

    // Both draws read classSetup and do nothing without it, so they must follow its fetch.
    ResetShootTime();
    ResetBurst();
    // The class values overwrite the soldier's own recoil settings, which count only when there is
    // no ClassSetup.
    if (ClassSetup* cls = classSetup.get()) {
        currentCycleTime   = cls->CycleTime;
        recoilCoolDownRate = cls->RecoilCooldownRate;
        maxRecoil          = cls->MaxRecoil;
        recoil             = cls->Recoil;
    }
    // originalSpeed keeps the walking speed for later bounds, since speed itself drops to 0
    // whenever he engages.
    if (engine::nav::NavMeshAgent* a = agent.get()) speed = originalSpeed = a->speed;
    currentBoundTime = engine::random::range(boundTimeMin, boundTimeMax);
}

void SoldierBehavior::Update() {
    // Returning here freezes the shot timers, recoil and morale as well as movement; a stance
    // routine already waiting is not stopped by it.
    if (isCDPlayer || isAntiTank) return;
    // Firing comes before cooling, so a shot's recoil starts to fade in the same frame. A state
    // switched in move affects firing from the next frame.
    engage();
    turn();
    move();
    coolDown();
    recoverMorale();
}

void SoldierBehavior::UpdateListOfEnemies(TargetList list) {
    if (isHTarget || isCDPlayer) return;
    enemiesInSight = std::move(list);
    // This check decides the outcome only when the list holds no living enemy, for example when it
    // is empty; otherwise the loop below picks the target afresh.
    const bool kept = std::any_of(enemiesInSight.begin(), enemiesInSight.end(),
                                  [this](const engine::Ref<engine::Object>& e) { return e == CurrentEnemyTarget; });
    if (!kept) CurrentEnemyTarget = nullptr;
    const engine::Vec3 from    = body().position();
    float              nearest = std::numeric_limits<float>::infinity();
    for (const auto& entry : enemiesInSight) {
        engine::Object* enemy = entry.get();
        if (!enemy) continue;
        const float d = engine::math::sqrMagnitude(enemy->transform().position() - from);
        // Squared distances give the same order without a root: 3 m and 5 m compare as 9 and 25.
        // On a tie the earlier entry wins.
        if (d < nearest) {
            nearest            = d;
            CurrentEnemyTarget = entry;
        }
    }
}

// The animated body turns separately from the root, so facing and distances are measured from it,
// or from this component's transform when there is no animator.
engine::Transform& SoldierBehavior::body() const {
    engine::Animator* animator = aminaattori.get();
    return animator ? animator->transform() : transform();
}

bool SoldierBehavior::heardGunshot() const { return hearingTarget != engine::Vec3(0.0f); }

// Without an animator this is false, so Shoot then uses the standing recoil multiplier.
bool SoldierBehavior::crouched() const {
    engine::Animator* animator = aminaattori.get();
    return animator && animator->getBool(kCrouch);
}

void SoldierBehavior::setCrouch(bool crouch) {
    if (engine::Animator* animator = aminaattori.get(); animator && animator->getBool(kCrouch) != crouch)
        animator->setBool(kCrouch, crouch);
}

engine::Vec3 SoldierBehavior::facingDirection() const {
    const engine::Vec3 from = body().position();
    // While bounding, a target draws his eyes only if a gunshot was heard, and then he faces the
    // target rather than the sound. Otherwise he looks where the root is heading.
    if (engine::Object* target = currentTarget(); target && (State == BehaviorState::Engaging || heardGunshot()))
        return target->transform().position() - from;
    if (heardGunshot()) return hearingTarget - from;
    return transform().root().forward();
}

void SoldierBehavior::turn() {
    engine::Vec3 facing = facingDirection();
    // Dropping the height keeps the body upright on slopes. A target straight above or below
    // leaves almost no vector, and the next test skips it because it gives no direction.
    facing.y            = 0;
    if (engine::math::sqrMagnitude(facing) < engine::math::kEpsilon) return;
    engine::Transform& b       = body();
    const engine::Quat wanted  = engine::math::lookRotation(facing);
    const engine::Quat current = b.rotation();
    if (engine::math::angle(current, wanted) < kFacingTolerance) return;
    // The share applies to the angle still left: at speed 2 and a 0.02 s frame it is 0.04, so 90
    // degrees shrinks by 3.6 and later steps are smaller. The clamp stops a long frame from
    // turning past the goal.
    const float share = engine::math::clamp01(engine::time().deltaTime * rotationSpeed);
    b.setRotation(engine::math::slerp(current, wanted, share));
}

void SoldierBehavior::move() {
    ClassSetup*     cls    = classSetup.get();
    engine::Object* target = currentTarget();
    if (!target) {
        // Resumes walking after a fight once the target is gone. A pending stance change is left
        // to set the speed itself, and State is not touched.
        if (speed <= 0 && !changingPosition && morale > kBoundMorale) {
            speed = originalSpeed;
            setCrouch(false);
            return; // the agent takes the new speed next frame
        }
    } else if (cls) {
        // With a MaxRange of 200 the soldier halts inside 50 m. The bound timer does not run
        // there.
        const float closeRange = cls->MaxRange * kCloseRangeShare;
        if (engine::math::sqrMagnitude(target->transform().position() - body().position()) < closeRange * closeRange) {
            // Repeated every frame, so a bound's delayed speed cannot reach the agent at close
            // range.
            speed = 0;
            // The state test keeps the stance routine from being restarted each frame.
            if (State == BehaviorState::Bounding) StateEngaging();
        } else if (!targetInReach()) {
            // Out of reach: no use stopping to fire, so walk on until the target is in range.
            if (State == BehaviorState::Engaging) StateBounding();
        } else {
            currentBoundTime -= engine::time().deltaTime;
            if (currentBoundTime <= 0) {
                if (State == BehaviorState::Bounding) StateEngaging();
                else StateBounding();
                // Drawn anew even if StateBounding refused for low morale, so a shaken soldier
                // goes on engaging for another whole interval.
                currentBoundTime = engine::random::range(boundTimeMin, boundTimeMax);
            }
        }
    }
    // Until this copy, speed is only a wish; the agent is written just when the value differs.
    if (engine::nav::NavMeshAgent* a = agent.get(); a && a->speed != speed) a->speed = speed;
}

// The limit itself counts as in reach. engage and move share this test, so a target too far to
// fire at is also one to walk toward.
bool SoldierBehavior::targetInReach() const {
    const engine::Object* target = currentTarget();
    const ClassSetup*     cls    = classSetup.get();
    return target && cls &&
           engine::math::sqrMagnitude(target->transform().position() - body().position()) <= cls->MaxRange * cls->MaxRange;
}

void SoldierBehavior::coolDown() {
    if (currentRecoil <= 0) return;
    // Shoot adds recoil without a cap, so the upper limit is applied here. The lower one stops
    // overshoot: 1 left at rate 100 over 0.02 s would give -1 and becomes 0.
    currentRecoil = engine::math::clamp(currentRecoil - recoilCoolDownRate * engine::time().deltaTime, 0.0f, maxRecoil);
}

void SoldierBehavior::recoverMorale() {
    if (morale >= 1) return;
    // DecreaseMorale can push morale below zero, and the clamp lifts it back to 0. At the default
    // rate, climbing from 0 to the half needed for a bound takes 5 s.
    morale = engine::math::clamp01(morale + moraleIncreaseRate * engine::time().deltaTime);
}

void SoldierBehavior::StateEngaging() {
    State = BehaviorState::Engaging;
    setCrouch(true);
    // He stops now rather than after the delay; the routine below still runs to replace a pending
    // bound and mark the change.
    speed = 0;
    startStanceChange(0);
}

void SoldierBehavior::StateBounding() {
    // Exactly half morale is enough. On refusal State stays as it was, so callers need not check
    // first.
    if (morale < kBoundMorale) return;
    State = BehaviorState::Bounding;
    setCrouch(false);
    startStanceChange(originalSpeed);
}

void SoldierBehavior::startStanceChange(float newSpeed) {
    // A newer stance change supersedes the older one, so an old bound cannot set the walking
    // speed back after a newer engage.
    stopRoutine(mStanceChange);
    mStanceChange = startRoutine(ChangeStance(newSpeed), kStanceRoutine);
}

// If stopped during the wait, the flag stays true, so a stop must be followed by a new run that
// clears it, as startStanceChange does.
engine::Routine SoldierBehavior::ChangeStance(float newSpeed) {
    changingPosition = true;
    co_await engine::WaitSeconds(kStanceChangeTime);
    speed            = newSpeed;
    changingPosition = false;
}

} // namespace infantry
