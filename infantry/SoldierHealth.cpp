/*
 * Carries a computer soldier from his first hit to the removal of his body. TakeDamage passes a
 * hit to RPCDamage unless a ban is on; a survivor gets a hurt reaction and perhaps a voice line,
 * while a lethal hit posts the kill message and goes through CmdKill to RpcKill. RpcKill shuts
 * down the AI, marks the body and schedules WDC or WDC1, which lead to removal. Alive stops
 * further damage, and mDeathStarted keeps the death sequence to one run.
 */
#include "infantry/SoldierHealth.h"

#include "infantry/AimIKLite.h"
#include "infantry/AnimationController.h"
#include "infantry/ControlController.h"
#include "infantry/IK.h"
#include "infantry/LineOfSight.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/SquadController.h"
#include "infantry/TeamSetup.h"
#include "world/AudioMgr.h"

#include "infantry/GameController.h"
#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"

#include "engine/anim/Animator.h"
#include "engine/core/EventLog.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace infantry {

namespace {

/// Appended to a dead soldier's names; every "Die" test then skips him.
constexpr const char* kDeadMark     = "(Die)";
// Must stay a part of kDeadMark, because sayLine searches the soldier's name for it.
constexpr const char* kDeadNamePart = "Die"; ///< What every test for the dead looks for.
constexpr const char* kDeadTag      = "Finish";

constexpr int   kHurtReactions    = 3;  ///< Hurt animations 1..3.
constexpr int   kDeathAnimations  = 7;  ///< Death animations 1..7.
constexpr int   kHurtSoundAbove   = 5;  ///< A 0..9 draw above this plays a hurt sound (4 in 10).
constexpr float kBodyAfter        = 3;  ///< Seconds from death to the physics body.
constexpr float kRemovalAfterBody = 4;  ///< Seconds from the physics body to removal.
constexpr float kBanSeconds       = 3;
constexpr float kCorpseMass       = 80; ///< kg of the body a dead soldier becomes.

// The codes run from 1 without gaps, since SayVd subtracts kMedicLine to get a table index.
// SoldierBehavior::SetLeader passes its own constant 2, which has to match kMoveLine.
constexpr int kMedicLine        = 1;
constexpr int kMoveLine         = 2;
constexpr int kFriendlyFireLine = 3;

/// One voice-line code: the 0..9 draw that must be reached, the delay range and its call.
struct VoiceLine {
    // A threshold of 6 lets the draws 6 to 9 through, 4 chances in 10; a threshold of 4 gives 6 in
    // 10.
    int         threshold;
    int         minDelay, maxDelay; ///< Whole seconds, both included.
    const char* call;
};
// Rows stand in code order: code 3 reads row 3 - 1 = 2. The call texts must match method names
// registered below, as the delayed call goes by name.
constexpr VoiceLine kVoiceLines[] = {
    {6, 2, 3, "Wsay_1"}, // medic, after a hit the soldier survives
    {6, 3, 9, "Wsay_2"}, // move, as the new squad leader
    {4, 3, 5, "Wsay_3"}, // friendly fire
};

} // namespace

BOCAGE_REGISTER(SoldierHealth, contracts::SoldierVictim) {
    t.setting("Relationship", &SoldierHealth::Relationship);
    t.setting("morale", &SoldierHealth::morale);
    t.setting("aminaattori", &SoldierHealth::aminaattori);
    t.setting("agentti", &SoldierHealth::agentti);
    t.setting("behavior", &SoldierHealth::behavior);
    t.setting("los", &SoldierHealth::los);
    t.setting("AdS", &SoldierHealth::AdS);
    t.setting("animCtr", &SoldierHealth::animCtr);
    t.setting("control", &SoldierHealth::control);
    t.setting("FullHealth", &SoldierHealth::FullHealth);
    t.setting("RegeneratingSpeed", &SoldierHealth::RegeneratingSpeed);
    t.setting("minPinDeathRate", &SoldierHealth::minPinDeathRate);
    t.setting("maxPinDeathRate", &SoldierHealth::maxPinDeathRate);
    t.setting("minMuscleDeathRate", &SoldierHealth::minMuscleDeathRate);
    t.setting("maxMuscleDeathRate", &SoldierHealth::maxMuscleDeathRate);
    t.setting("muscleDeathRate", &SoldierHealth::muscleDeathRate);
    t.setting("ikCtr", &SoldierHealth::ikCtr);
    t.setting("aimIK", &SoldierHealth::aimIK);
    t.setting("capCod", &SoldierHealth::capCod);
    t.setting("isForceDamage", &SoldierHealth::isForceDamage);
    t.method("CmdKill", &SoldierHealth::CmdKill);
    t.method("RpcKill", &SoldierHealth::RpcKill);
    t.method("DamageAnimation", &SoldierHealth::DamageAnimation);
    t.method("SayVd", &SoldierHealth::SayVd);
    t.method("SetBan", &SoldierHealth::SetBan);
    t.method("UnBan", &SoldierHealth::UnBan);
    t.method("FreezeRagdoll", &SoldierHealth::FreezeRagdoll);
    t.method("Wsay_1", &SoldierHealth::Wsay_1);
    t.method("Wsay_2", &SoldierHealth::Wsay_2);
    t.method("Wsay_3", &SoldierHealth::Wsay_3);
    t.method("WDC", &SoldierHealth::WDC);
    t.method("WDC1", &SoldierHealth::WDC1);
}

// A component that is not found leaves its reference as it was, so one set on the template
// survives.
void SoldierHealth::Start() {
    engine::Object& root = object();
    if (auto* a = root.getComponentInChildren<engine::Animator>(true)) aminaattori = a->ref<engine::Animator>();
    if (auto* a = root.getComponent<engine::nav::NavMeshAgent>()) agentti = a->ref<engine::nav::NavMeshAgent>();
    if (auto* b = root.getComponent<SoldierBehavior>()) behavior = b->ref<SoldierBehavior>();
    if (auto* sight = root.getComponentInChildren<LineOfSight>(true)) los = sight->object().ref();
    if (auto* a = root.getComponentInChildren<AnimationController>(true)) animCtr = a->ref<AnimationController>();
    if (auto* c = root.getComponent<ControlController>()) control = c->ref<ControlController>();
    if (auto* team = root.getComponent<TeamSetup>()) Relationship = team->Relationship;
    health = FullHealth;
    if (engine::Object* eye = los.get()) eye->setActive(true);
    if (GameController* g = GameController::Instance()) gameController = g->ref<GameController>();
}

void SoldierHealth::TakeDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext) {
    if (isBan) return;
    RPCDamage(amount, std::move(cause), F_Relationship, std::move(wpName), std::move(ext));
}

void SoldierHealth::H_SetTarget(engine::Object* target) {
    if (SoldierBehavior* b = behavior.get()) b->H_SetTarget(target);
}

// Reaching exactly 0 kills: from 100, hits of 60 and 40 leave 0 and take the death branch. `cause`
// carries the attacker's name, which DamageAnimation compares with the player's.
void SoldierHealth::RPCDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext) {
    if (!Alive) return;
    health -= amount;
    if (health <= 0) {
        // Cleared before anything else runs, so no later hit, not even one made by what the kill
        // record sets off, can post a second death.
        Alive      = false;
        // Stored before CmdKill, because RpcKill receives only the cause and reads the rest for
        // its death event from here. A death that bypasses RPCDamage reports side -1 and empty
        // texts.
        mLethalHit = {F_Relationship, wpName, ext};
        contracts::CreateKillMsg(cause, F_Relationship, object().name(), Relationship, wpName, ext);
        CmdKill(cause);
        return;
    }
    engine::events::emit("soldier_hurt", {{"name", object().name()}, {"amount", amount}, {"cause", cause}});
    DamageAnimation(cause);
    // Comes on top of the medic line DamageAnimation may have scheduled, so one friendly hit can
    // queue two lines.
    if (F_Relationship == Relationship) SayVd(kFriendlyFireLine);
}

// The squad goes first: CmdKillMember copies the soldier's name for his replacement, and RpcKill
// then adds the dead mark to it. In the other order the replacement would carry "(Die)" and
// sayLine would keep him silent.
void SoldierHealth::CmdKill(std::string causeOfDeath) {
    if (SquadController* s = squad.get()) s->CmdKillMember(this);
    RpcKill(std::move(causeOfDeath));
}

void SoldierHealth::RpcKill(std::string causeOfDeath) {
    if (mDeathStarted) return;
    mDeathStarted = true;

    if (SoldierBehavior* b = behavior.get()) b->stopAllRoutines();
    if (engine::nav::NavMeshAgent* a = agentti.get()) a->setEnabled(false);
    // Already false after a lethal hit, but this method and CmdKill can also be called directly,
    // and RPCDamage and livingLeader rely on the flag.
    Alive = false;
    if (SoldierBehavior* b = behavior.get()) b->setEnabled(false);
    if (engine::Object* eye = los.get()) eye->setActive(false);
    if (engine::Object* m = morale.get()) m->setActive(false);
    if (IK* ik = ikCtr.get()) ik->setEnabled(false);
    if (AimIKLite* aim = aimIK.get()) aim->setEnabled(false);

    engine::Object&   root     = object();
    // Copied before the mark is added: the death event and DelName need the unmarked name.
    const std::string nickname = root.name();
    const engine::Vec3 at      = root.transform().position();
    engine::events::emit("soldier_death", {{"name", nickname},
                                           {"side", Relationship},
                                           {"squad", squad ? squad->object().name() : ""},
                                           {"cause", causeOfDeath},
                                           {"attacker_side", mLethalHit.attackerSide},
                                           {"weapon", mLethalHit.weapon},
                                           {"ext", mLethalHit.ext},
                                           {"position", {at.x, at.y, at.z}}});

    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (holder) holder->DelName(nickname);

    // The aiming IK sits on the root, so the root ends up carrying the mark twice.
    root.setName(nickname + kDeadMark);
    root.setTag(kDeadTag);
    if (AimIKLite* aim = aimIK.get()) {
        aim->object().setName(aim->object().name() + kDeadMark);
        aim->object().setTag(kDeadTag);
    }

    if (holder) playOnce(holder->GetDeathSound());
    if (engine::Animator* anim = aminaattori.get())
        anim->setFloat("Die", float(engine::random::rangeInclusive(1, kDeathAnimations)));

    // Has to run before enableCorpse, which puts the corpse collider's object back on the default
    // layer; afterwards, this loop would undo that for a collider on the soldier.
    for (engine::Collider* c : root.getComponentsInChildren<engine::Collider>(true)) c->object().setLayer(engine::layer::kIgnored);

    // With isForceDamage the body turns physical at once and the animator stops 3 s later in WDC1.
    // Otherwise both happen at 3 s in WDC. Either way removal follows 4 s after that, 7 s after
    // death.
    if (isForceDamage) {
        enableCorpse();
        addBody();
        invoke("WDC1", kBodyAfter);
    } else {
        invoke("WDC", kBodyAfter);
    }
}

// `s` is the attacker's name. A hit by the player asks for a sound without a draw; other hits need
// a 6 to 9. The medic line has its own draw in SayVd.
void SoldierHealth::DamageAnimation(std::string s) {
    const int reaction = engine::random::rangeInclusive(1, kHurtReactions);
    if (AnimationController* anim = animCtr.get()) anim->TriggerDamage(reaction);
    if (s == contracts::kPlayerAttackerName || engine::random::rangeInclusive(0, 9) > kHurtSoundAbove)
        if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) playOnce(holder->GetDgSound());
    SayVd(kMedicLine);
}

// Other codes are ignored. For code 2, a draw of 7 passes the threshold of 6 and Wsay_2 follows
// after 3 to 9 s; a draw of 5 schedules nothing.
void SoldierHealth::SayVd(int d) {
    if (d < kMedicLine || d > kFriendlyFireLine) return;
    const VoiceLine& line = kVoiceLines[d - kMedicLine];
    if (engine::random::rangeInclusive(0, 9) < line.threshold) return;
    invoke(line.call, float(engine::random::rangeInclusive(line.minDelay, line.maxDelay)));
}

void SoldierHealth::SetSquad(SquadController* s) { squad = s ? s->ref<SquadController>() : engine::Ref<SquadController>(); }

// While isCDPlayer is set, the behaviour's H_SetTarget refuses new targets; isBan makes TakeDamage
// drop hits.
void SoldierHealth::SetBan() {
    if (SoldierBehavior* b = behavior.get()) b->isCDPlayer = true;
    isBan = true;
    invoke("UnBan", kBanSeconds);
}

void SoldierHealth::UnBan() {
    if (SoldierBehavior* b = behavior.get()) b->isCDPlayer = false;
    isBan = false;
}

void SoldierHealth::FreezeRagdoll() { world().destroy(object(), kRemovalAfterBody); }

void SoldierHealth::Wsay_1() { sayLine(&world::AudioMgr::us_say_medic, &world::AudioMgr::jp_say_medic); }
void SoldierHealth::Wsay_2() { sayLine(&world::AudioMgr::us_say_move, &world::AudioMgr::jp_say_move); }
void SoldierHealth::Wsay_3() { sayLine(&world::AudioMgr::us_friendlyfire, &world::AudioMgr::jp_friendlyfire); }

// The animator goes off first, so it no longer drives the pose when the physics body takes over.
void SoldierHealth::WDC() {
    if (engine::Animator* anim = aminaattori.get(); anim && anim->enabled()) anim->setEnabled(false);
    enableCorpse();
    addBody();
    FreezeRagdoll();
}

// RpcKill has already added the collider and body on this path, so only the animator and the
// removal are left.
void SoldierHealth::WDC1() {
    if (engine::Animator* anim = aminaattori.get(); anim && anim->enabled()) anim->setEnabled(false);
    FreezeRagdoll();
}

void SoldierHealth::playOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = AdS.get(); source && clip) source->playOneShot(clip);
}

// The state is checked here and not in SayVd, because the line comes 2 to 9 s after it was
// scheduled and the soldier may have died since. Side 0 takes the first list and side 1 the
// second; other sides stay silent.
void SoldierHealth::sayLine(engine::ClipList world::AudioMgr::*usList, engine::ClipList world::AudioMgr::*jpList) {
    const engine::Object& root = object();
    if (root.isDestroying() || !root.activeInHierarchy() || root.name().find(kDeadNamePart) != std::string::npos) return;
    world::AudioMgr* voices = world::AudioMgr::Instance();
    if (!voices || (Relationship != 0 && Relationship != 1)) return;
    playOnce(engine::randomClip(Relationship == 0 ? voices->*usList : voices->*jpList));
}

void SoldierHealth::enableCorpse() {
    if (engine::BoxCollider* corpse = capCod.get()) {
        corpse->object().setLayer(engine::layer::kDefault);
        corpse->setEnabled(true);
    }
}

// A root that is already a physics body keeps it, with its mass unchanged.
void SoldierHealth::addBody() {
    engine::Object& root = object();
    if (root.getComponent<engine::Rigidbody>()) return;
    root.addComponent<engine::Rigidbody>()->mass = kCorpseMass;
}

} // namespace infantry
