// What others tell the soldier: move orders snapped to the navmesh, heard gunshots, the lock on
// the player, its name and its leadership.

#include "infantry/SoldierBehavior.h"

#include "infantry/AimIKLite.h"
#include "infantry/SoldierHealth.h"

#include "contracts/BattleManager.h"
#include "contracts/SideTargets.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cstdio>

namespace infantry {

namespace {

constexpr const char* kOrderRoutine       = "OrderMove";
constexpr const char* kLockRoutine        = "WatchLock";
constexpr const char* kForgetRoutine      = "ForgetHeard";
constexpr double      kTimeTolerance      = 1e-6;  ///< Seconds; a due time this close has come.
constexpr float       kNavSearchStep      = 1.0f;  ///< Metres the navmesh search widens by each frame.
constexpr float       kMaxNavSearchRadius = 50.0f; ///< Metres; an order farther than this from the navmesh is dropped.
constexpr float       kHeardMemory        = 1.0f;  ///< Seconds a heard gunshot is remembered.
constexpr float       kLockCheckInterval  = 1.0f;  ///< Seconds between two checks of a locked target.
constexpr int         kLeaderVoiceLine    = 2;     ///< The "move!" voice line of a new leader.

} // namespace

void SoldierBehavior::OrderMove(engine::Vec3 position) {
    // The newest order is the one that counts: an older search still under way must not set its
    // destination after this one.
    stopRoutine(mOrder);
    mOrder = startRoutine(MoveToOrder(position), kOrderRoutine);
}

engine::Routine SoldierBehavior::MoveToOrder(engine::Vec3 position) {
    while (!agent) {
        if (auto* found = transform().root().object().getComponent<engine::nav::NavMeshAgent>())
            agent = found->ref<engine::nav::NavMeshAgent>();
        else co_await engine::WaitNextFrame{};
    }
    auto& navigation = world().system<engine::nav::NavigationSystem>();
    for (float radius = kNavSearchStep;; radius += kNavSearchStep) {
        if (auto found = navigation.samplePosition(position, radius)) {
            MoveTarget = found->position;
            break;
        }
        if (radius >= kMaxNavSearchRadius) {
            char line[160];
            std::snprintf(line, sizeof line, "%s: no navmesh within %.0f m of (%.1f, %.1f, %.1f); move order dropped",
                          object().name().c_str(), kMaxNavSearchRadius, position.x, position.y, position.z);
            engine::log::warning(line);
            co_return;
        }
        co_await engine::WaitNextFrame{};
    }
    if (engine::nav::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->setDestination(MoveTarget);
}

void SoldierBehavior::Alert(engine::Vec3 position) {
    // Each alert is forgotten 1 s after it came, whatever came since: the heard point goes 1 s
    // after the earliest alert still pending. One routine works through the pending times.
    hearingTarget = position;
    mForgetAt.push_back(engine::time().time + kHeardMemory);
    if (!mForgetting) mForgetting = startRoutine(ForgetHeard(), kForgetRoutine);
}

engine::Routine SoldierBehavior::ForgetHeard() {
    while (!mForgetAt.empty()) {
        const double now = engine::time().time;
        if (mForgetAt.front() > now + kTimeTolerance) {
            co_await engine::WaitSeconds(float(mForgetAt.front() - now));
            continue;
        }
        while (!mForgetAt.empty() && mForgetAt.front() <= now + kTimeTolerance) mForgetAt.pop_front();
        hearingTarget = engine::Vec3(0.0f);
    }
}

void SoldierBehavior::H_SetTarget(engine::Object* target) {
    if (!target || isCDPlayer || contracts::isDead(*target)) return;
    if (isHTarget && CurrentEnemyTarget.get() == target) return;
    const bool listed = std::any_of(enemiesInSight.begin(), enemiesInSight.end(),
                                    [target](const engine::Ref<engine::Object>& e) { return e.get() == target; });
    if (!listed) enemiesInSight.push_back(target->ref());
    CurrentEnemyTarget = target->ref();

    engine::Vec3 facing = facingDirection();
    facing.y            = 0;
    if (engine::math::sqrMagnitude(facing) > engine::math::kEpsilon) body().setRotation(engine::math::lookRotation(facing));

    isHTarget = true;
    // One watch per lock: the watch of an earlier target must not end the lock on this one.
    stopRoutine(mLockWatch);
    mLockWatch = startRoutine(WatchLock(target->ref()), kLockRoutine);
}

engine::Routine SoldierBehavior::WatchLock(engine::Ref<engine::Object> target) {
    for (;;) {
        co_await engine::WaitSeconds(kLockCheckInterval);
        engine::Object* locked = target.get();
        if (!isHTarget || !locked || contracts::isDead(*locked)) {
            CurrentEnemyTarget = nullptr;
            isHTarget          = false;
            co_return;
        }
    }
}

void SoldierBehavior::SetName(std::string name) {
    if (name.empty())
        if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) name = holder->GetUserName();
    engine::Object& root = transform().root().object();
    root.setName(name);
    if (!aimIK)
        if (auto* found = root.getComponent<AimIKLite>()) aimIK = found->ref<AimIKLite>();
    if (AimIKLite* aim = aimIK.get())
        if (engine::Object* point = aim->aimPos.get()) point->setName(name);
}

void SoldierBehavior::SetLeader() {
    if (!sHP)
        if (auto* found = transform().root().object().getComponent<SoldierHealth>()) sHP = found->ref<SoldierHealth>();
    if (SoldierHealth* health = sHP.get()) health->SayVd(kLeaderVoiceLine);
}

} // namespace infantry
