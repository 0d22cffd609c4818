// The soldier's bayonet attack on the player who ran into him: the shout, the bayonet weapon in
// the right hand, the free camera framing the soldier from the player's eyes, the stab that
// kills the player, the death view, and the rifle back in both hands.

#include "infantry/SoldierBehavior.h"

#include "infantry/AimIKLite.h"
#include "infantry/IK.h"
#include "infantry/PIK.h"
#include "infantry/SoldierHealth.h"

#include "contracts/BattleManager.h"
#include "soldier/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/ClipList.h"
#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace infantry {

namespace {

constexpr const char* kIsBayonet     = "IsBayonet"; ///< Animator bool that plays the bayonet layer's thrust.
constexpr const char* kAttackRoutine = "ExitPIK";
constexpr const char* kCameraRoutine = "RTCamEf";
constexpr const char* kKnifeKey      = "CD"; ///< The feed's knife icon.
constexpr int         kStabDamage    = 101;  ///< More than the player's full health.
constexpr float       kStepSeconds   = 1.0f; ///< Between stab, death view and the end of the attack.
constexpr float       kCameraDistance = 3.0f; ///< Metres from the free camera to the soldier's aim point.
/// Degrees the soldier turns past facing the camera, so that the thrust, held off to his right,
/// comes at the lens.
constexpr float       kStrikeYaw     = 53.0f;

/// Turns `t` about the vertical to face `target`.
void faceHorizontally(engine::Transform& t, engine::Vec3 target) {
    target.y = t.position().y;
    if (target != t.position()) t.lookAt(target);
}

/// The default camera's root: the free camera the attack is seen through.
engine::Object* freeCamera(const contracts::BattleManager* holder) {
    engine::render::Camera* camera = holder ? holder->defCam.get() : nullptr;
    return camera ? &camera->transform().root().object() : nullptr;
}

void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (engine::Object* object = o.get()) object->setActive(active);
}

} // namespace

void SoldierBehavior::SetBan() {
    if (SoldierHealth* health = sHP.get()) health->SetBan();
}

void SoldierBehavior::RunPIK(engine::Object* PlayerAnimNode) {
    if (!ik || !pik || !Rgun || !Lgun || !PlayerAnimNode) return;
    CurrentEnemyTarget = nullptr;
    isCDPlayer         = true;
    if (engine::nav::NavMeshAgent* a = agent.get(); a && a->enabled()) a->setStopped(true);
    ik->ikActive = false;
    // The body squares up with the root, which the attack's camera routine turns.
    body().setLocalRotation(engine::kIdentityRotation);
    Rgun->setActive(false);
    Lgun->setActive(true);
    if (const contracts::BattleManager* holder = contracts::BattleManager::Instance()) {
        const engine::ClipList* shouts = Relationship == 0 ? &holder->cdSay_us : Relationship == 1 ? &holder->cdSay_jp : nullptr;
        engine::AudioSource*    voice  = sHP ? sHP->AdS.get() : nullptr;
        if (auto clip = shouts ? engine::randomClip(*shouts) : nullptr; clip && voice) voice->playOneShot(clip);
    }
    engine::events::emit("bayonet", {{"soldier", object().name()}, {"side", Relationship}});
    startRoutine(ExitPIK(PlayerAnimNode->ref()), kAttackRoutine);
    startRoutine(RTCamEf(), kCameraRoutine);
}

engine::Routine SoldierBehavior::ExitPIK(engine::Ref<engine::Object> PlayerAnimNode) {
    co_await engine::WaitEndOfFrame{};
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (PIK* bayonetHand = pik.get()) bayonetHand->setEnabled(true);
    setActive(PlayerAnimNode, false);
    engine::Object* aimPoint = aimIK ? aimIK->aimPos.get() : nullptr;
    if (engine::Object* camera = freeCamera(holder)) {
        if (engine::Object* eyes = holder->PlayerAim.get())
            camera->transform().setPositionAndRotation(eyes->transform().position(), eyes->transform().rotation());
        camera->setActive(true);
        if (aimPoint) faceHorizontally(camera->transform(), aimPoint->transform().position());
    }
    if (engine::Animator* body = pik ? pik->animator.get() : nullptr) body->setBool(kIsBayonet, true);
    co_await engine::WaitSeconds(kStepSeconds);

    if (holder) holder->ShowDgUI();
    if (soldier::PlayerController* player = soldier::deployedPlayer(holder)) {
        player->AddDamage(kStabDamage, object().name(), true, Relationship, weaponName(), kKnifeKey);
        if (auto* capsule = player->object().getComponent<engine::CharacterController>()) capsule->setEnabled(false);
    }
    co_await engine::WaitSeconds(kStepSeconds);

    if (holder) holder->SetDefCam(1, 1);
    co_await engine::WaitSeconds(kStepSeconds);

    if (engine::Animator* body = pik ? pik->animator.get() : nullptr) body->setBool(kIsBayonet, false);
    if (PIK* bayonetHand = pik.get()) bayonetHand->setEnabled(false);
    setActive(Lgun, false);
    setActive(Rgun, true);
    if (IK* hands = ik.get()) hands->ikActive = true;
    if (engine::nav::NavMeshAgent* a = agent.get(); a && a->enabled()) a->setStopped(false);
}

engine::Routine SoldierBehavior::RTCamEf() {
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    while (pik && pik->enabled()) {
        const contracts::BattleManager* holder   = contracts::BattleManager::Instance();
        engine::Object*                 camera   = freeCamera(holder);
        engine::Object*                 aimPoint = aimIK ? aimIK->aimPos.get() : nullptr;
        if (camera && aimPoint) {
            engine::Transform& root = transform().root();
            engine::Transform& view = camera->transform();
            faceHorizontally(root, view.position());
            root.rotate({0.0f, kStrikeYaw, 0.0f});
            const engine::Vec3 target = aimPoint->transform().position();
            view.setPosition(view.position() + view.forward() * (engine::math::distance(view.position(), target) - kCameraDistance));
            faceHorizontally(view, target);
        }
        co_await engine::WaitEndOfFrame{};
    }
}

} // namespace infantry
