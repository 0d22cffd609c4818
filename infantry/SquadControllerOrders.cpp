// The squad's per-frame work: keeping members near the leader, sending the leader on, and the
// objective it heads for when there is no enemy.

#include "infantry/SquadController.h"

#include "infantry/Commander.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"

#include "contracts/CapturePoint.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace infantry {

namespace {

constexpr float kFormationInterval  = 1.0f; ///< Seconds between formation checks.
constexpr int   kFlagScatterMin     = -5;   ///< Whole-metre offsets round a capture point: -5..4 on x and z.
constexpr int   kFlagScatterMax     = 4;
constexpr float kObjectiveSnapStart = 1.0f; ///< First navmesh search radius of the objective (m), widened 1 m a frame.
// StopRoutine and StartRoutine find the search by this name, so both must use the same one.
constexpr const char* kObjectiveRoutine = "UpdateTargetPositionRoutine";

/// `centre` moved by random reals of −radius..radius along the world's forward and right axes.
engine::Vec3 scatter(const engine::Vec3& centre, float radius) {
    // The two draws are independent, so the points fill a square, not a circle: with a radius of
    // 25 a corner lies about 35.4 m from the centre.
    return centre + engine::axis::kForward * engine::random::range(-radius, radius) +
           engine::axis::kRight * engine::random::range(-radius, radius);
}

/// A leader keeps his squad's reference after he dies, until his body is removed.
bool isLeaderAlive(const SoldierBehavior& leader) {
    const SoldierHealth* health = leader.object().getComponent<SoldierHealth>();
    return health && health->Alive;
}

} // namespace

void SquadController::Update() {
    if (!ready) return;
    FormationStep();
    MovementStep();
    if (const SoldierBehavior* leader = livingLeader()) object().transform().setPosition(leader->transform().position());
}

void SquadController::FormationStep() {
    currentFormationTime -= engine::time().deltaTime;
    if (currentFormationTime > 0) return;
    currentFormationTime = kFormationInterval;
    // A squad whose leader has died, or that never had one, takes a living member as leader.
    if (!livingLeader() && !Members.empty()) CmdAssignLeader();
    const SoldierBehavior* leader = livingLeader();
    if (!leader) return;
    const engine::Vec3 lead = leader->transform().position();
    for (const auto& member : Members) {
        SoldierBehavior* m = member.get();
        if (!m || !m->isActiveAndEnabled()) continue;
        if (engine::math::distance(m->transform().position(), lead) > leadRadius &&
            engine::math::distance(lead, m->MoveTarget) > leadRadius)
            m->OrderMove(scatter(lead, leadRadius));
    }
}

void SquadController::MovementStep() {
    currentMoveTime -= engine::time().deltaTime;
    if (currentMoveTime > 0) return;
    currentMoveTime = engine::random::range(kMoveTimeMin, moveTime);

    // Only enemies within a member's reach draw the squad off its objective: one seen far away
    // would pull every squad that sees him into the same fight, and no point would be taken.
    std::vector<engine::Ref<engine::Object>> enemies;
    for (const auto& member : Members)
        if (const SoldierBehavior* m = member.get(); m && m->targetInReach()) enemies.push_back(m->CurrentEnemyTarget);

    // One refresh at a time: a search still widening from the last update gives way to this one.
    stopRoutine(kObjectiveRoutine);
    startRoutine(UpdateTargetPositionRoutine(), kObjectiveRoutine);

    engine::Vec3 movePoint = targetPosition;
    contact                = !enemies.empty();
    if (contact) {
        if (Commander* c = commander.get()) c->ReportTargets(enemies);
        engine::Vec3 sum(0.0f);
        for (const auto& e : enemies) sum += e->transform().position();
        movePoint = sum / float(enemies.size());
    }
    SoldierBehavior* leader = livingLeader();
    if (!leader) return;
    leader->OrderMove(movePoint);
    engine::events::emit("squad_order", {{"squad", object().name()},
                                         {"leader", leader->object().name()},
                                         {"leader_alive", isLeaderAlive(*leader)},
                                         {"destination", engine::events::point(movePoint)},
                                         {"reason", contact ? "enemy" : "objective"}});
}

contracts::CapturePoint* SquadController::pickObjectivePoint() const {
    const engine::Vec3 here = object().transform().position();
    std::vector<std::pair<float, contracts::CapturePoint*>> open;
    for (const auto& f : flags)
        if (contracts::CapturePoint* flag = f.get(); flag && flag->NowTeam != Relationship)
            open.emplace_back(engine::math::sqrMagnitude(flag->transform().position() - here), flag);
    if (open.empty()) return nullptr;
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Every point gets its share of the side's squads, so that all the points the side does not
    // hold are fought for at once instead of one after the other.
    std::vector<const SquadController*> others;
    if (const Commander* c = commander.get())
        for (const auto& squad : c->squads)
            if (const SquadController* other = squad.get(); other && other != this) others.push_back(other);
    const size_t share = (others.size() + 1 + open.size() - 1) / open.size();
    for (const auto& [distance, flag] : open) {
        // Captured by copy under a new name: clang 14 cannot capture a structured binding.
        const auto heading = std::count_if(others.begin(), others.end(), [flag = flag](const SquadController* other) {
            return other->objectivePoint.get() == flag;
        });
        if (size_t(heading) < share) return flag;
    }
    return open.front().second;
}

engine::Vec3 SquadController::objectiveCandidate() {
    contracts::CapturePoint* point = pickObjectivePoint();
    objectivePoint                  = point ? point->ref<contracts::CapturePoint>() : nullptr;
    if (!point) {
        Commander* c = commander.get();
        return c ? c->GetNewOrders() : targetPosition;
    }
    const float i = float(engine::random::rangeInclusive(kFlagScatterMin, kFlagScatterMax));
    const float j = float(engine::random::rangeInclusive(kFlagScatterMin, kFlagScatterMax));
    return point->transform().position() + engine::Vec3(i, 0.0f, j);
}

engine::Routine SquadController::UpdateTargetPositionRoutine() {
    // Chosen once, so that the widening search stays on one point instead of jumping to a new
    // random offset each frame.
    const engine::Vec3 objective = objectiveCandidate();
    float              radius    = kObjectiveSnapStart;
    auto               onMesh    = nearestNavPoint(world(), objective, radius);
    while (!onMesh) {
        // Tested after a failed search, so the radii 1, 2, 3 up to 50 are all tried before giving
        // up.
        if (radius >= kObjectiveSnapMaxRadius) {
            engine::log::warning("squad '" + object().name() + "': no navmesh within " +
                                 std::to_string(int(kObjectiveSnapMaxRadius)) + " m of its objective; it keeps the old one");
            co_return;
        }
        // One search per frame spreads the cost of a distant navmesh over up to 49 waits.
        co_await engine::WaitNextFrame();
        radius += 1.0f;
        onMesh = nearestNavPoint(world(), objective, radius);
    }
    targetPosition = *onMesh;
}

} // namespace infantry
