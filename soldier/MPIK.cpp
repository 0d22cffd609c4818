/*
 * Decides when a soldier's contact sets off the bayonet attack on the player, and shows or hides
 * the get-in button at doors. Start locks the trigger and schedules UnLK; the first entry that
 * passes the tests in OnTriggerEnter locks it again. The battle manager supplies the player's side
 * and the count of hurt team-mates.
 */
#include "soldier/MPIK.h"

#include "contracts/BattleManager.h"
#include "contracts/BayonetFighter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

#include <string>

namespace soldier {

BOCAGE_REGISTER(MPIK, engine::Component) {
    t.setting("PlayerAnimNode", &MPIK::PlayerAnimNode);
    t.setting("DieObjInit", &MPIK::DieObjInit);
    t.method("UnLK", &MPIK::UnLK);
}

namespace {

constexpr float       kLockSeconds        = 3.0f; ///< After the soldier starts, no one attacks him.
constexpr int         kFriendlyHitsToTurn = 3;    ///< Team-mates the player hurt before his own side attacks him.
constexpr const char* kDoorTag            = "IsDoor";
constexpr const char* kDeadNamePart       = "Die";
constexpr int         kGetInButtonOn      = 1;
constexpr int         kGetInButtonOff     = 0;

bool dead(const engine::Object& o) { return o.name().find(kDeadNamePart) != std::string::npos; }

/// Standing, unhurt and alive: crouched, hurt and dying soldiers do not charge.
bool standingReady(engine::Animator* body) {
    // A soldier without an animator counts as ready, as there is no pose to read.
    return !body || (!body->getBool("Crouch") && body->getFloat("Die") <= 0 && body->getFloat("Hited") <= 0);
}

} // namespace

void MPIK::Start() {
    canPIK = false;
    invoke("UnLK", kLockSeconds);
}

void MPIK::UnLK() { canPIK = true; }

void MPIK::OnTriggerEnter(engine::Collider& other) {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    // Doors are handled before canPIK is looked at, so the button also shows during the lock and
    // after the attack is spent.
    if (other.object().compareTag(kDoorTag)) {
        if (holder) holder->ShowPC(kGetInButtonOn);
        return;
    }
    if (!canPIK || other.object().layer() != engine::layer::kMorale || dead(transform().root().object())) return;
    engine::Object&            root    = other.transform().root().object();
    contracts::BayonetFighter* soldier = root.getComponent<contracts::BayonetFighter>();
    if (!soldier || dead(root)) return;
    const int playerSide   = holder ? holder->PlayerRelationship : 0;
    const int friendlyHits = holder ? holder->Fdg : 0;
    // With a count of 2 a soldier of the player's side is turned away here; with 3 he goes on to
    // the next test.
    if (soldier->Relationship == playerSide && friendlyHits < kFriendlyHitsToTurn) return;
    if (!standingReady(soldier->aminaattori.get())) return;
    // Cleared before the calls below, so a further entry is refused from here on, even when
    // DieObjInit is unset and no attack follows.
    canPIK = false;
    soldier->SetBan();
    if (DieObjInit) soldier->RunPIK(PlayerAnimNode.get());
}

void MPIK::OnTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag(kDoorTag)) return;
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->ShowPC(kGetInButtonOff);
}

} // namespace soldier
