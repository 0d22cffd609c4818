#include "soldier/PlayerController.h"

#include "soldier/Character.h"

#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace soldier {

BOCAGE_REGISTER(PlayerController, engine::Component) {
    t.setting("MyHP", &PlayerController::MyHP);
    t.setting("MyMaxHP", &PlayerController::MyMaxHP);
    t.setting("PlayerMNv", &PlayerController::PlayerMNv);
    t.setting("character", &PlayerController::character);
    t.setting("RootNode", &PlayerController::RootNode);
    t.setting("PlayerAim", &PlayerController::PlayerAim);
    t.setting("TankAim", &PlayerController::TankAim);
    t.setting("cCtr", &PlayerController::cCtr);
    t.method("Wrun", &PlayerController::Wrun);
}

namespace {

constexpr const char* kPlayerName      = "Player";
constexpr const char* kDeadSuffix      = " (Die)";
constexpr float       kHudDelay        = 0.5f;  ///< Seconds after enabling before the soldier HUD shows.
constexpr float       kRemovalDelay    = 6.0f;  ///< Seconds from death to the soldier's removal.
constexpr float       kDeathCameraSpin = 5.0f;  ///< N·m of the death camera's tumble.
/// Metres above the soldier's feet the death camera starts, so its body begins clear of the
/// ground he stood on (a body starting inside a heightfield falls through it).
constexpr float       kDeathCameraLift = 0.5f;

} // namespace

void PlayerController::OnEnable() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    object().setName(kPlayerName);
    if (transform().parent()) transform().setParent(nullptr);
    if (holder) {
        holder->playerCtr = ref<PlayerController>();
        holder->UpdateHP(float(MyHP), float(MyMaxHP), contracts::kSoldierIcon);
    }
    // Rain and night lighting from the stored weather and time of day come with the battle
    // environment work.
    invoke("Wrun", kHudDelay);
    const char* tag = holder && holder->PlayerRelationship == 1 ? "RU" : "US";
    if (engine::Object* aim = PlayerAim.get()) aim->setTag(tag);
    if (engine::Object* aim = TankAim.get()) aim->setTag(tag);
    if (holder) holder->PlayerAim = PlayerAim;
}

void PlayerController::OnDisable() {
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->rpgRed = false;
}

void PlayerController::OnDestroy() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return;
    holder->rpgRed = false;
    // A fallen soldier's removal brings the loadout back; a living one only goes with its scene.
    if (MyHP <= 0) holder->OnRespawn();
}

void PlayerController::Wrun() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (engine::Object* hud = holder ? holder->FPSUI.get() : nullptr) hud->setActive(true);
}

void PlayerController::AddDamage(int d, std::string Owner, bool isCD, int Relationship, std::string WpID, std::string ext) {
    if (object().name().find("Die") != std::string::npos || MyHP <= 0 || Owner.empty()) return;
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    MyHP -= d;
    if (holder) isCD ? holder->hitCDEfShow() : holder->hitEfShow();
    const bool dead = MyHP <= 0;
    if (dead) {
        MyHP = 0;
        die(Owner, Relationship, WpID, ext);
    } else if (holder) {
        // The friendly-fire voice of a team-mate's hit comes with the audio services.
        if (engine::AudioSource* source = holder->hitEf.get()) source->playOneShot(holder->GetDgSound());
    }
    if (holder) holder->UpdateHP(float(MyHP), float(MyMaxHP), contracts::kSoldierIcon);
    if (!dead) return;
    object().setName(object().name() + kDeadSuffix);
    if (holder) {
        if (engine::Object* hud = holder->FPSUI.get()) {
            hud->setActive(false);
            world().destroy(*hud);
        }
        holder->FPSUI = nullptr;
    }
    if (engine::Object* view = PlayerMNv.get()) view->setActive(false);
    if (engine::Object* body = RootNode.get()) body->setActive(false);
    startRoutine(Removal(), "Removal");
}

void PlayerController::die(const std::string& killer, int killerSide, const std::string& weapon, const std::string& ext) {
    // The movement component stops here once the soldier's movement exists.
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const int ownSide                 = holder ? holder->PlayerRelationship : 0;
    if (holder) {
        holder->Fdg = 0;
        ++holder->MyD;
    }
    // The feed line, the badge of a self-kill and the score, as every victim reports them.
    contracts::CreateKillMsg(killer, killerSide, kPlayerName, ownSide, weapon, ext);
    // A team-mate's apology voice comes with the audio services.
    if (!cCtr)
        if (auto* capsule = object().getComponent<engine::CharacterController>())
            cCtr = capsule->ref<engine::CharacterController>();
    if (engine::CharacterController* capsule = cCtr.get()) capsule->setEnabled(false);
    if (holder)
        if (engine::AudioSource* source = holder->hitEf.get()) source->playOneShot(holder->GetDeathSound());
    dropDeathCamera();
    engine::events::emit("player_death",
                         {{"killer", killer}, {"weapon", weapon}, {"deaths", holder ? holder->MyD : 0}});
}

void PlayerController::dropDeathCamera() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    engine::render::Camera*    camera = holder ? holder->defCam.get() : nullptr;
    if (!camera) return;
    engine::Object& root = camera->transform().root().object();
    if (root.activeSelf()) return;
    root.transform().setPositionAndRotation(transform().position() + engine::axis::kUp * kDeathCameraLift,
                                            transform().rotation());
    root.transform().setParent(nullptr);
    root.setActive(true);
    holder->SetDefCam(1, 1);
    auto* body = root.getComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 spins[] = {engine::axis::kForward * kDeathCameraSpin, engine::axis::kRight * kDeathCameraSpin,
                                  -engine::axis::kRight * kDeathCameraSpin, -engine::axis::kForward * kDeathCameraSpin};
    body->addRelativeTorque(spins[engine::random::rangeInclusive(0, 3)]);
}

engine::Routine PlayerController::Removal() {
    co_await engine::WaitSeconds(kRemovalDelay);
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->ShowMyDieUI();
    world().destroy(object());
}

PlayerController* deployedPlayer(const contracts::BattleManager* manager) {
    return manager ? static_cast<PlayerController*>(manager->playerCtr.get()) : nullptr;
}

} // namespace soldier
