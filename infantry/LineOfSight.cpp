#include "infantry/LineOfSight.h"

#include "infantry/SightOccluders.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/TeamSetup.h"

#include "contracts/BattleManager.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"


namespace infantry {

BOCAGE_REGISTER(LineOfSight, engine::Component) {
    t.setting("_team", &LineOfSight::_team).setting("_controller", &LineOfSight::_controller);
    t.method("ResetRefreshTime", &LineOfSight::ResetRefreshTime);
}

namespace {

constexpr float       kRefreshMin         = 1.0f;  ///< Seconds between two refreshes, from...
constexpr float       kRefreshMax         = 4.0f;  ///< ...to.
constexpr float       kPlayerLockDistance = 30.0f; ///< An enemy player closer than this is locked on, walls or not.
constexpr float       kSpotStep           = 0.2f;  ///< Score gained per refresh in sight and lost per refresh out of it.
// Scores move in whole steps; the comparisons sit half a step off the multiples so that float
// rounding never changes the count: reported from the second step on, dropped once drained to zero.
constexpr float       kReportAbove        = 1.5f * kSpotStep;
constexpr float       kDrainedBelow       = 0.5f * kSpotStep;
constexpr const char* kPlayerTag          = "Player"; ///< Tag of the player soldier's root.

using Targets = std::vector<engine::Ref<engine::Object>>;

} // namespace

void LineOfSight::Awake() { Init(); }

void LineOfSight::Init() {
    engine::Object& root = transform().root().object();
    if (!_team)
        if (auto* team = root.getComponent<TeamSetup>()) _team = team->ref<TeamSetup>();
    if (!_controller)
        if (auto* behaviour = root.getComponentInChildren<SoldierBehavior>(true))
            _controller = behaviour->ref<SoldierBehavior>();
    if (SoldierBehavior* behaviour = _controller.get()) behaviour->_spottingPosition = object().ref();
    ResetRefreshTime();
}

void LineOfSight::ResetRefreshTime() { _currentWaitTime = engine::random::range(kRefreshMin, kRefreshMax); }

void LineOfSight::Update() {
    if (_currentWaitTime > 0) {
        _currentWaitTime -= engine::time().deltaTime;
        return;
    }
    ResetRefreshTime();
    refresh();
}

void LineOfSight::refresh() {
    contracts::BattleManager* holder     = contracts::BattleManager::Instance();
    SoldierBehavior*           controller = _controller.get();
    if (!holder || !controller) return;
    const int      side       = _team ? _team->Relationship : -1;
    const Targets& candidates = side == 1 ? holder->ru_target.list() : holder->us_target.list();
    const engine::Vec3 soldier = transform().root().position();
    const engine::Vec3 eye     = transform().position();
    // Candidates behind solid scenery are turned down without a ray (the ray would say the same).
    const SightOccluders& occluders = sightOccludersFor(*holder, holder->SpottingMask);
    SightOccluders::Recent blockers;

    // Rebuilt from the current list: a unit the battle manager dropped (dead) leaves the sight
    // list at once instead of being reported until its body is removed.
    Targets seen;
    mInSight.clear();
    for (const auto& entry : candidates) {
        engine::Object* candidate = entry.get();
        if (!candidate) continue;
        if (candidate->transform().root().object().compareTag(kPlayerTag)) {
            // The player is never seen by the line test, only locked on at close range.
            const bool close = engine::math::sqrMagnitude(candidate->transform().position() - soldier) <
                               kPlayerLockDistance * kPlayerLockDistance;
            if (close && side != holder->PlayerRelationship) controller->H_SetTarget(holder->PlayerAim.get());
            continue;
        }
        if (!mInSight.contains(candidate) && !occluders.blocks(eye, *candidate, &blockers) && CheckLineOfSightToEnemy(*candidate)) {
            mInSight.insert(candidate);
            seen.push_back(entry);
        }
    }
    _enemiesInSight = std::move(seen);
    controller->UpdateListOfEnemies(scoreSightings());
}

std::vector<engine::Ref<engine::Object>> LineOfSight::scoreSightings() {
    mSpotted.clear();
    for (const Spotting& s : _enemiesBeingSpotted) mSpotted.insert(s.target.get());
    for (const auto& entry : _enemiesInSight)
        if (mSpotted.insert(entry.get()).second) _enemiesBeingSpotted.push_back({entry, 0.0f});
    Targets reported;
    std::vector<Spotting> kept;
    kept.reserve(_enemiesBeingSpotted.size());
    for (Spotting& s : _enemiesBeingSpotted) {
        engine::Object* target = s.target.get();
        if (!target || !target->activeInHierarchy()) continue;
        if (mInSight.contains(target)) {
            s.score += kSpotStep;
            if (s.score > kReportAbove) reported.push_back(s.target);
        } else if (s.score > kDrainedBelow) {
            s.score -= kSpotStep;
        } else {
            continue;
        }
        kept.push_back(std::move(s));
    }
    _enemiesBeingSpotted = std::move(kept);
    return reported;
}

bool LineOfSight::CheckLineOfSightToEnemy(engine::Object& target) {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return false;
    engine::RaycastHit hit;
    return engine::physics::linecast(transform().position(), target.transform().position(), hit, holder->SpottingMask) &&
           hit.object == &target;
}

} // namespace infantry
