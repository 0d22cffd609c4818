/*
 * Registers the settings and by-name methods of the weapon handling, runs its life cycle and keeps
 * the references the other actions read. Awake initialises the inventory and then calls
 * RefreshWeaponAttachments, which caches the equipped weapon, scope and magazine. That refresh has
 * to run again after each weapon change, because aiming, spread and the magazine event read the
 * cached references. OnEnable and OnDisable pair the input subscription, and OnDisable also drops
 * the action flags and their watches. Sounds play from short-lived objects made by a routine.
 */
#include "soldier/Character.h"

#include "soldier/CharacterInputHooks.h"
#include "soldier/Inventory.h"
#include "soldier/movement/MovementBehaviour.h"
#include "soldier/weapons/WeaponAttachments.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace soldier {

BOCAGE_REGISTER(Character, CharacterBehaviour) {
    using C = Character;
    t.setting("inventory", &C::inventory).setting("grenadesUnlimited", &C::grenadesUnlimited);
    t.setting("grenadeTotal", &C::grenadeTotal, engine::SettingRange{0, 1000});
    t.setting("grenadeSpawnOffset", &C::grenadeSpawnOffset).setting("knife", &C::knife);
    t.setting("cameraWorld", &C::cameraWorld).setting("cameraDepth", &C::cameraDepth);
    t.setting("dampTimeTurning", &C::dampTimeTurning).setting("dampTimeLocomotion", &C::dampTimeLocomotion);
    t.setting("dampTimeAiming", &C::dampTimeAiming).setting("runningInterpolationSpeed", &C::runningInterpolationSpeed);
    t.setting("aimingSpeedMultiplier", &C::aimingSpeedMultiplier).setting("characterAnimator", &C::characterAnimator);
    // Stays inside 0 to 180 degrees, the open interval in which a perspective projection is
    // defined.
    t.setting("fieldOfView", &C::fieldOfView, engine::SettingRange{1, 179});
    t.setting("fieldOfViewRunningMultiplier", &C::fieldOfViewRunningMultiplier);
    t.setting("audioClipsMelee", &C::audioClipsMelee).setting("audioClipsGrenadeThrow", &C::audioClipsGrenadeThrow);
    t.setting("holdToRun", &C::holdToRun).setting("holdToAim", &C::holdToAim).setting("runMove", &C::runMove);
    t.setting("mouseLookSensitivity", &C::mouseLookSensitivity);
    t.setting("stickLookSpeed", &C::stickLookSpeed);

    // Callable by name: Fire schedules UnLk through this string, so the name here and the one
    // there have to match.
    t.method("OnTryInventoryForIndex", &C::OnTryInventoryForIndex).method("SetGd", &C::SetGd);
    t.method("SetAim", &C::SetAim).method("UnLk", &C::UnLk);
    t.method("EjectCasing", &C::EjectCasing).method("FillAmmunition", &C::FillAmmunition);
    t.method("Grenade", &C::Grenade).method("SetActiveMagazine", &C::SetActiveMagazine);
    t.method("SetSlideBack", &C::SetSlideBack).method("SetActiveKnife", &C::SetActiveKnife);
    t.method("AnimationEndedBolt", &C::AnimationEndedBolt).method("AnimationEndedReload", &C::AnimationEndedReload);
    t.method("AnimationEndedGrenadeThrow", &C::AnimationEndedGrenadeThrow);
    t.method("AnimationEndedMelee", &C::AnimationEndedMelee).method("AnimationEndedInspect", &C::AnimationEndedInspect);
    t.method("AnimationEndedHolster", &C::AnimationEndedHolster);
}

namespace {
constexpr const char* kLayerOverlay = "Layer Overlay";
constexpr const char* kLayerHolster = "Layer Holster";
constexpr const char* kLayerActions = "Layer Actions";
} // namespace

Character::Character()  = default;
Character::~Character() = default;

// Init comes before the refresh, which asks the inventory for its equipped weapon. Without a
// battle manager, Init gets 0.
void Character::Awake() {
    if (auto* movement = object().getComponent<MovementBehaviour>()) mMovement = movement->ref<MovementBehaviour>();
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (Inventory* weapons = inventory.get()) weapons->Init(holder ? holder->MainWid : 0);
    RefreshWeaponAttachments();
}

// The layers are looked up here as well, because the refresh in Awake does so only when it swaps
// the arms controller.
void Character::Start() {
    grenadeCount = grenadeTotal;
    if (engine::Object* blade = knife.get()) blade->setActive(false);
    findLayers();
}

// Layer indices belong to the running controller, so a swap makes the old ones stale and calls for
// a new lookup. Without an animator they are -1.
void Character::findLayers() {
    engine::Animator* arms = animator();
    layerOverlay           = arms ? arms->getLayerIndex(kLayerOverlay) : -1;
    layerHolster           = arms ? arms->getLayerIndex(kLayerHolster) : -1;
    layerActions           = arms ? arms->getLayerIndex(kLayerActions) : -1;
}

void Character::OnEnable() { subscribeInput(); }

void Character::OnDisable() {
    unsubscribeInput();
    // The routines ended with the deactivation; their flags would otherwise outlive them. A
    // weapon change cut short while putting the weapon away leaves it drawn.
    if (holstering) holstered = false;
    // Cleared only after the test above, which needs the old value of holstering.
    holstering = reloading = inspecting = throwingGrenade = meleeing = bolting = false;
    holdingButtonFire = holdingButtonAim = holdingButtonRun = false;
    // The watches go with their flags, so none from before the deactivation acts on an action
    // started after the next enable.
    mWatch.clear();
}

void Character::OnDestroy() { unsubscribeInput(); }

void Character::LateUpdate() { mWatch.check(animator()); }

engine::Animator* Character::animator() const { return characterAnimator.get(); }

// With an inventory its answer stands, even when that is null; the cached weapon serves only when
// there is no inventory.
WeaponBehaviour* Character::equippedWeapon() const {
    const Inventory* weapons = inventory.get();
    return weapons ? weapons->GetEquipped() : mWeapon.get();
}

bool Character::IsCrouching() const {
    const MovementBehaviour* movement = mMovement.get();
    return movement && movement->IsCrouching();
}

// Without an equipped weapon it returns at once and leaves the cached references as they were.
void Character::RefreshWeaponAttachments() {
    const Inventory* weapons = inventory.get();
    WeaponBehaviour* weapon  = weapons ? weapons->GetEquipped() : nullptr;
    if (!weapon) return;
    mWeapon = weapon->ref<WeaponBehaviour>();
    // The controller is set only when it differs from the running one, since setting it restarts
    // the animator and would cut off what the arms are playing.
    if (engine::Animator* arms = animator())
        if (auto controller = weapon->GetAnimatorController(); controller && controller != arms->controller.asset) {
            arms->setController(std::move(controller));
            findLayers();
        }
    WeaponAttachmentManager* attachments = weapon->GetAttachmentManager();
    if (!attachments) return;
    mAttachments = attachments->ref<WeaponAttachmentManager>();
    Scope* equippedScope = attachments->GetEquippedScope();
    // A weapon without a scope gets an empty reference, so the previous weapon's scope no longer
    // affects spread, look speed or aim effects.
    mScope               = equippedScope ? equippedScope->ref<Scope>() : engine::Ref<Scope>();
    Magazine* magazine   = attachments->GetEquippedMagazine();
    mMagazine            = magazine ? magazine->ref<Magazine>() : engine::Ref<Magazine>();
}

void Character::SetGd() { grenadeCount = grenadeTotal; }

void Character::SetAim(int) {
    if (Scope* s = scope()) s->OnAimStop();
}

void Character::UnLk() {
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->rpgRed = false;
}

// A null clip is ignored, so callers may pass an unset one.
void Character::PlaySound(std::shared_ptr<engine::AudioClip> clip, float delay) {
    if (clip) startRoutine(PlaySoundAfter(std::move(clip), delay), "PlaySound");
}

// The clip is taken by value so that the routine shares its ownership across the wait. A delay of
// 0 or less plays at once; a deactivation during the wait ends the routine and the sound is not
// played.
engine::Routine Character::PlaySoundAfter(std::shared_ptr<engine::AudioClip> clip, float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // A temporary source, heard the same everywhere, removed once the clip has played.
    engine::Object* holder = world().createObject("Character sound", &transform());
    auto*           source = holder->addComponent<engine::AudioSource>();
    source->playOnAwake    = false;
    source->spatialBlend   = 0;
    source->volume         = 1;
    source->playOneShot(clip, 1.0f);
    // The extra 0.1 s keeps the source alive past the clip's end: a 1.5 s clip has its object
    // removed after 1.6 s.
    world().destroy(*holder, float(clip->length()) + 0.1f);
}

} // namespace soldier
