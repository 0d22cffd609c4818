/*
 * Spawns a squad, picks its leader and makes up its losses. Init fills the squad from its
 * SquadInfo and sets ready last. Deaths arrive from SoldierHealth::CmdKill in CmdKillMember, which
 * drops the member, starts NewGroupUser to replace him, picks a new leader if he led, and starts
 * CkSpawn when nobody is left. Both routines look at the squad again after their wait, since it
 * may have changed meanwhile.
 */
#include "infantry/SquadController.h"

#include "infantry/Commander.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"
#include "infantry/SquadType.h"

#include "contracts/BattleManager.h"
#include "contracts/CapturePoint.h"
#include "contracts/NamePool.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>

namespace infantry {

BOCAGE_REGISTER(SquadController, engine::Component) {
    t.setting("Relationship", &SquadController::Relationship);
    t.setting("SquadInfo", &SquadController::SquadInfo);
    t.setting("moveTime", &SquadController::moveTime);
    t.method("CmdAssignLeader", &SquadController::CmdAssignLeader);
}

namespace {

constexpr float kFirstFormationMax = 1.0f; ///< The first formation check comes within this many seconds.
constexpr int   kAttackPointChance = 5;    ///< In 10.

} // namespace

// SquadInfo must be set before this call; without it nobody is spawned and the squad starts
// without a leader.
void SquadController::Init(engine::Vec3 spawnPosition, Commander* squadCommander, engine::Quat targetRotation,
                           std::string /*Team*/) {
    Tmpmembers = SquadInfo ? SquadInfo->Members : std::vector<engine::TemplateRef>{};
    leadRadius = kLeadRadius;
    // leadRadius has to be set by now, since ISNewAI scatters the soldiers within it.
    for (const engine::TemplateRef& member : Tmpmembers) ISNewAI(member, spawnPosition, targetRotation, "");
    commander            = squadCommander ? squadCommander->ref<Commander>() : nullptr;
    currentFormationTime = engine::random::range(0.0f, kFirstFormationMax);
    currentMoveTime      = engine::random::range(kMoveTimeMin, moveTime);
    CmdAssignLeader();
    ready = true;
    for (contracts::CapturePoint* flag : world().findAll<contracts::CapturePoint>())
        if (std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag->ref<contracts::CapturePoint>());
    AttackPoint = !flags.empty() && engine::random::rangeExclusive(0, 10) < kAttackPointChance;

    nlohmann::json names = nlohmann::json::array();
    for (const auto& m : Members)
        if (const SoldierBehavior* b = m.get()) names.push_back(b->object().name());
    engine::events::emit("squad_spawn", {{"squad", object().name()},
                                         {"side", Relationship},
                                         {"members", names},
                                         {"position", engine::events::point(spawnPosition)}});
}

// SetLeader runs on each member in turn, so each may schedule the move line. With members A, B and
// C, C stays leader and is the one announced. Vanished members are dropped first because the loop
// uses the references unchecked.
void SquadController::CmdAssignLeader() {
    std::erase_if(Members, [](const engine::Ref<SoldierBehavior>& m) { return !m; });
    Leader = nullptr;
    for (const auto& member : Members) {
        Leader = member;
        member->SetLeader();
    }
    if (!Members.empty()) announceLeader();
}

// A dead man's object stays for some seconds, so a valid reference is not enough and Alive
// decides.
SoldierBehavior* SquadController::livingLeader() const {
    SoldierBehavior* leader = Leader.get();
    if (!leader) return nullptr;
    const SoldierHealth* health = leader->object().getComponent<SoldierHealth>();
    return health && health->Alive ? leader : nullptr;
}

// Matches by object, as Members holds behaviours and the caller passes a health component.
// Somebody no longer listed is ignored, so a repeated call orders no second replacement.
void SquadController::CmdKillMember(SoldierHealth* member) {
    if (!member) return;
    const engine::Object* body = &member->object();
    const auto            it   = std::find_if(Members.begin(), Members.end(),
                                              [body](const engine::Ref<SoldierBehavior>& m) { return m && &m->object() == body; });
    if (it == Members.end()) return;
    // Must come before CmdAssignLeader, which could otherwise make the dead man leader again.
    Members.erase(it);
    startRoutine(NewGroupUser(body->name()), "NewGroupUser");
    if (Leader && &Leader->object() == body) CmdAssignLeader();
    if (Members.empty()) {
        // Only the last time the squad empties counts: it is removed 10 s after its last death.
        stopRoutine("CkSpawn");
        startRoutine(CkSpawn(), "CkSpawn");
    }
}

engine::Routine SquadController::NewGroupUser(std::string name) {
    co_await engine::WaitSeconds(kReplacementDelay);
    Commander*      c     = commander.get();
    engine::Object* spawn = c ? c->GetSpawnPos() : nullptr;
    // Also covers a missing commander, so `c` is valid once a spawn point is found.
    if (!spawn) {
        engine::log::info("squad '" + object().name() + "': no spawn point left, so " + name + " is not replaced");
        co_return;
    }
    if (Tmpmembers.empty()) co_return;
    engine::Object* soldier = ISNewAI(Tmpmembers.front(), spawn->transform().position(), c->startRotation, name);
    if (!soldier) co_return;
    // The name the dead soldier gives back a few seconds after his death is carried again.
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance(); holder && !name.empty())
        contracts::claimName(holder->usedname, name);
    engine::events::emit("squad_replace", {{"squad", object().name()},
                                           {"name", soldier->name()},
                                           {"position", engine::events::point(soldier->transform().position())}});
    // Under a living leader the newcomer just joins. Otherwise he takes over directly, without
    // CmdAssignLeader, so the other members get no SetLeader call, and he is sent to the current
    // objective.
    if (livingLeader()) co_return;
    SoldierBehavior* behavior = soldier->getComponent<SoldierBehavior>();
    Leader                    = behavior->ref<SoldierBehavior>();
    behavior->SetLeader();
    behavior->OrderMove(targetPosition);
    announceLeader();
}

// The wait outlasts the 3 s replacement delay: a squad emptied at 0 s and refilled at 3 s has
// members at 10 s and stays.
engine::Routine SquadController::CkSpawn() {
    co_await engine::WaitSeconds(kEmptySquadLife);
    std::erase_if(Members, [](const engine::Ref<SoldierBehavior>& m) { return !m; });
    if (!Members.empty()) co_return;
    if (Commander* c = commander.get()) c->RemoveSquad(this);
    engine::events::emit("squad_removed", {{"squad", object().name()}, {"side", Relationship}});
    world().destroy(object());
}

void SquadController::announceLeader() {
    if (const SoldierBehavior* leader = Leader.get())
        engine::events::emit("squad_leader", {{"squad", object().name()}, {"name", leader->object().name()}});
}

} // namespace infantry
