#include "soldier/PlayerController.h"

#include "soldier/Character.h"
#include "soldier/movement/MovementBehaviour.h"

#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"
#include "contracts/StoreKeys.h"
#include "world/AudioMgr.h"

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/ProcessStore.h"

namespace soldier {

BOCAGE_REGISTER(PlayerController, contracts::PlayerVictim) {
    t.setting("MyHP", &PlayerController::MyHP);
    t.setting("MyMaxHP", &PlayerController::MyMaxHP);
    t.setting("PlayerMNv", &PlayerController::PlayerMNv);
    t.setting("character", &PlayerController::character);
    t.setting("RootNode", &PlayerController::RootNode);
    t.setting("RainObj", &PlayerController::RainObj);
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
constexpr float       kNightAmbient    = 0.12f; ///< Ambient light intensity of a night battle.
constexpr int         kRain            = 1;     ///< Stored weather of a rainy battle.
constexpr int         kNight           = 1;     ///< Stored time of day of a night battle.
/// Metres above the soldier's feet the death camera starts, so its body begins clear of the
/// ground he stood on (a body starting inside a heightfield falls through it).
constexpr float       kDeathCameraLift = 0.5f;

int storedInt(std::string_view key) { return engine::store::instance().getInt(key, 0); }

/// Whether `attacker` of `side` fights on the player's side; the player himself (his own blast,
/// the self-destroy button) is no team-mate.
bool teamMate(const contracts::BattleManager* holder, const std::string& attacker, int side) {
    return holder && side == holder->PlayerRelationship && attacker != kPlayerName;
}

/// One of the player's own side's voices on the manager's hit source, the player's side choosing the list.
void teamVoice(const contracts::BattleManager* holder, world::VoiceLine line) {
    const world::AudioMgr* voices = world::AudioMgr::Instance();
    if (holder && voices) voices->Say(line, holder->PlayerRelationship, holder->hitEf.get());
}

} // namespace

void PlayerController::OnEnable() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    object().setName(kPlayerName);
    if (transform().parent()) transform().setParent(nullptr);
    if (holder) holder->playerCtr = ref<PlayerController>();
    if (engine::Object* rain = RainObj.get(); rain && storedInt(contracts::keys::kWeather) == kRain) rain->setActive(true);
    if (holder) holder->UpdateHP(float(MyHP), float(MyMaxHP), contracts::kSoldierIcon);
    applyNight();
    invoke("Wrun", kHudDelay);
    const char* tag = holder && holder->PlayerRelationship == 1 ? "RU" : "US";
    if (engine::Object* aim = PlayerAim.get()) aim->setTag(tag);
    if (engine::Object* aim = TankAim.get()) aim->setTag(tag);
    if (holder) holder->PlayerAim = PlayerAim;
}

void PlayerController::OnDisable() {
    // Torn down with its scene, the soldier leaves the scene's light and the manager alone.
    if (world().isUnloading()) return;
    applyNight();
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->rpgRed = false;
}

void PlayerController::OnDestroy() {
    // A scene that unloads has no loadout screen to come back to.
    if (world().isUnloading()) return;
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return;
    holder->rpgRed = false;
    // A fallen soldier's removal counts his death and brings the loadout back; a living one only
    // goes with its scene.
    if (MyHP > 0) return;
    ++holder->MyD;
    holder->OnRespawn();
}

void PlayerController::applyNight() {
    if (storedInt(contracts::keys::kTime) != kNight) return;
    // The camera's night-vision effect (PlayerMNv) is switched off here once the soldier's
    // camera carries one; the day-and-night work brings it.
    engine::render::RenderSettings::ofScene(world()).ambientIntensity = kNightAmbient;
}

void PlayerController::Wrun() {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (engine::Object* hud = holder ? holder->FPSUI.get() : nullptr) hud->setActive(true);
}

void PlayerController::AddDamage(int d, std::string Owner, bool isCD, int Relationship, std::string WpID, std::string ext) {
    // A blast or a shell going with its unloading scene hurts no one.
    if (world().isUnloading()) return;
    if (object().name().find("Die") != std::string::npos || MyHP <= 0 || Owner.empty()) return;
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    MyHP -= d;
    if (holder) isCD ? holder->hitCDEfShow() : holder->hitEfShow();
    const bool dead = MyHP <= 0;
    if (dead) {
        MyHP = 0;
        die(Owner, Relationship, WpID, ext);
    } else if (holder) {
        if (teamMate(holder, Owner, Relationship)) teamVoice(holder, world::VoiceLine::FriendlyFire);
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
    applyNight();
    if (engine::Object* view = PlayerMNv.get()) view->setActive(false);
    if (engine::Object* body = RootNode.get()) body->setActive(false);
    startRoutine(Removal(), "Removal");
}

void PlayerController::die(const std::string& killer, int killerSide, const std::string& weapon, const std::string& ext) {
    if (auto* movement = object().getComponent<MovementBehaviour>()) movement->setEnabled(false);
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const int ownSide                 = holder ? holder->PlayerRelationship : 0;
    // The feed line, the badge of a self-kill and the score, as every victim reports them.
    contracts::CreateKillMsg(killer, killerSide, kPlayerName, ownSide, weapon, ext);
    if (holder) holder->Fdg = 0;
    if (teamMate(holder, killer, killerSide)) teamVoice(holder, world::VoiceLine::Sorry);
    if (!cCtr)
        if (auto* capsule = object().getComponent<engine::CharacterController>())
            cCtr = capsule->ref<engine::CharacterController>();
    if (engine::CharacterController* capsule = cCtr.get()) capsule->setEnabled(false);
    applyNight();
    if (holder)
        if (engine::AudioSource* source = holder->hitEf.get()) source->playOneShot(holder->GetDeathSound());
    dropDeathCamera();
    // The death is counted when the fallen soldier is removed; this one is among them.
    engine::events::emit("player_death",
                         {{"killer", killer}, {"weapon", weapon}, {"deaths", holder ? holder->MyD + 1 : 1}});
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
