/*
 * Runs a weapon's ammunition, shots and reload. Start gathers the attachments and the camera, then
 * derives the loaded rounds and the reserve from the magazine. Fire spends a round, shows the
 * effects and sends out projectiles along the camera's view, each carrying the shooter, damage and
 * weapon name. Reload only starts animation and sound; the rounds move when FillAmmunition is
 * called, and that call also ends the reload animation state once the reserve is gone.
 */
#include "soldier/weapons/Weapon.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/PlayerController.h"
#include "soldier/projectiles/Projectile.h"
#include "soldier/weapons/WeaponAttachments.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace soldier {

// Attachments, camera and animators are not settings: Awake, Start and Reload fill them.
BOCAGE_REGISTER(Weapon, WeaponBehaviour) {
    t.setting("multiplierMovementSpeed", &Weapon::multiplierMovementSpeed, engine::SettingRange{0, 10});
    t.setting("automatic", &Weapon::automatic);
    t.setting("boltAction", &Weapon::boltAction);
    t.setting("shotCount", &Weapon::shotCount, engine::SettingRange{0, 100});
    t.setting("spread", &Weapon::spread, engine::SettingRange{0, 90});
    t.setting("projectileImpulse", &Weapon::projectileImpulse, engine::SettingRange{0, 1e4});
    t.setting("roundsPerMinutes", &Weapon::roundsPerMinutes, engine::SettingRange{0, 1e5});
    t.setting("cycledReload", &Weapon::cycledReload);
    t.setting("canReloadWhenFull", &Weapon::canReloadWhenFull);
    t.setting("automaticReloadOnEmpty", &Weapon::automaticReloadOnEmpty);
    t.setting("automaticReloadOnEmptyDelay", &Weapon::automaticReloadOnEmptyDelay, engine::SettingRange{0, 60});
    t.setting("socketEjection", &Weapon::socketEjection);
    t.setting("canReloadAimed", &Weapon::canReloadAimed);
    t.setting("prefabCasing", &Weapon::prefabCasing);
    t.setting("prefabProjectile", &Weapon::prefabProjectile);
    t.setting("controller", &Weapon::controller);
    t.setting("spriteBody", &Weapon::spriteBody);
    t.setting("audioClipHolster", &Weapon::audioClipHolster);
    t.setting("audioClipUnholster", &Weapon::audioClipUnholster);
    t.setting("audioClipReload", &Weapon::audioClipReload);
    t.setting("audioClipReloadEmpty", &Weapon::audioClipReloadEmpty);
    t.setting("audioClipReloadOpen", &Weapon::audioClipReloadOpen);
    t.setting("audioClipReloadInsert", &Weapon::audioClipReloadInsert);
    t.setting("audioClipReloadClose", &Weapon::audioClipReloadClose);
    t.setting("audioClipFireEmpty", &Weapon::audioClipFireEmpty);
    t.setting("audioClipBoltAction", &Weapon::audioClipBoltAction);
    t.setting("audioClipFire", &Weapon::audioClipFire);
}

namespace {

constexpr const char* kWeaponReloadingBool = "Reloading";
constexpr const char* kWeaponSlideBackBool = "Slide Back";

/// A uniform random point inside the unit sphere, drawn by rejection from the run's one
/// random source so a seed repeats the same spread.
engine::Vec3 spreadPointInUnitSphere() {
    // Points are drawn from the enclosing cube and kept about half the time, so a call takes a
    // varying number of draws from the shared random source. Changing that number shifts every
    // later random result of a seeded run.
    for (;;) {
        const engine::Vec3 p(engine::random::range(-1, 1), engine::random::range(-1, 1), engine::random::range(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

/// The Euler angles of one shot: a random point in the unit sphere with x and y scaled by
/// `spreadScale` (degrees) and z dropped, added to the origin's angles, so the shot turns in
/// pitch and yaw alike whatever the heading.
engine::Vec3 shotEulerAngles(const engine::Vec3& originEuler, float spreadScale) {
    // With a scale of 0.5, a point of (0.6, -0.4, z) adds 0.3 degrees to the x angle and takes 0.2
    // from the y angle. Neither can change by more than the scale.
    engine::Vec3 deviation = spreadPointInUnitSphere();
    deviation.x *= spreadScale;
    deviation.y *= spreadScale;
    deviation.z = 0;
    return originEuler + deviation;
}

/// Plays `clip` once at full volume, heard the same everywhere (the soldier's own hands), from a
/// temporary source removed when it ends; a missing clip plays nothing.
void playWeaponSoundFlat(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    engine::World&  world  = engine::World::current();
    engine::Object* holder = world.createObject("Weapon sound");
    auto*           source = holder->addComponent<engine::AudioSource>();
    source->playOnAwake    = false;
    source->spatialBlend   = 0;
    source->playOneShot(clip, 1.0f);
    // Removal is delayed by the clip's length, because destroying the holder at once would cut the
    // sound off.
    world.destroy(*holder, float(clip->length()));
}

} // namespace

void Weapon::Awake() { findOwnParts(); }

// The order matters: findOwnParts supplies the manager, takeAttachments reads the magazine from
// it, and the totals read the magazine. A magazine of 30 rounds with MagazineTotal 3 gives 30
// loaded and 90 in reserve, replacing any GetAllTotal from the settings. Without a magazine both
// are 0.
void Weapon::Start() {
    findOwnParts(); // those added after this weapon woke
    findPlayerCamera();
    takeAttachments();
    ammunitionCurrent = GetAmmunitionTotal();
    GetAllTotal       = GetAmmunitionTotal() * GetMagazineTotal();
}

// Only empty references are searched for, so the second call from Start keeps what Awake found.
void Weapon::findOwnParts() {
    if (!animator)
        if (auto* a = object().getComponent<engine::Animator>()) animator = a->ref<engine::Animator>();
    if (!attachmentManager)
        if (auto* m = object().getComponentInChildren<WeaponAttachmentManager>(true)) attachmentManager = m->ref<WeaponAttachmentManager>();
}

void Weapon::findPlayerCamera() {
    // The controller's PlayerMNv takes precedence over the character's world camera. If neither
    // exists, playerCamera is not set here, and Fire does nothing while it is empty.
    if (auto* pc = transform().root().object().getComponent<PlayerController>(); pc && pc->PlayerMNv) {
        playerCamera = pc->PlayerMNv;
        return;
    }
    if (CharacterBehaviour* character = playerCharacter())
        if (engine::render::Camera* camera = character->GetCameraWorld()) playerCamera = camera->object().ref();
}

// These are copies: an attachment changed in the manager later does not reach the weapon until
// this runs again.
void Weapon::takeAttachments() {
    WeaponAttachmentManager* m = attachmentManager.get();
    if (!m) return;
    scope    = m->scope;
    magazine = m->magazine;
    muzzle   = m->muzzle;
    laser    = m->laser;
    grip     = m->grip;
}

int Weapon::GetAmmunitionTotal() const { return magazine ? magazine->ammunitionTotal : 0; }
int Weapon::GetMagazineTotal() const { return magazine ? magazine->MagazineTotal : 0; }

float Weapon::GetFieldOfViewMultiplierAim() const { return scope ? scope->fieldOfViewMultiplierAim : 1.0f; }
float Weapon::GetFieldOfViewMultiplierAimWeapon() const { return scope ? scope->fieldOfViewMultiplierAimWeapon : 1.0f; }

void Weapon::Fire(float spreadMultiplier) {
    Muzzle*         mz     = muzzle.get();
    engine::Object* origin = playerCamera.get();
    // Checked before anything changes, so a weapon that cannot fire spends no round and shows no
    // flash.
    if (!mz || !origin || roundsPerMinutes <= 0) return;

    if (engine::Animator* a = animator.get()) a->play("Fire", 0, 0);
    // The count stops at 0. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp requires.
    ammunitionCurrent = std::clamp(ammunitionCurrent - 1, 0, std::max(0, GetAmmunitionTotal()));
    if (ammunitionCurrent == 0) SetSlideBack(1);
    mz->Effect();

    // Without a projectile prefab the round is still spent and the flash still shows.
    if (!prefabProjectile) return;
    const engine::Transform& from = origin->transform();
    for (int i = 0; i < shotCount; ++i) {
        // The deviation is drawn anew for each projectile, so the pellets of one shot scatter. A
        // spread of 0.25 with a multiplier of 2 allows up to 0.5 degrees on each axis.
        const engine::Quat rotation = engine::eulerToQuat(shotEulerAngles(from.eulerAngles(), spread * spreadMultiplier));
        engine::Object*    shot     = world().instantiate(*prefabProjectile.target, from.position(), rotation);
        if (!shot) continue;
        // The projectile's own forward axis already includes its deviation; the camera's would
        // send all of them down the same line.
        if (auto* body = shot->getComponent<engine::Rigidbody>()) body->setVelocity(shot->transform().forward() * projectileImpulse);
        armProjectiles(*shot);
    }
}

// The shooter is the root object above the weapon, not the weapon itself. Damage is not divided: a
// prefab with several projectile components gives each the full amount.
void Weapon::armProjectiles(engine::Object& shot) const {
    const engine::Ref<engine::Object> shooter = transform().root().object().ref();
    for (Projectile* p : shot.getComponentsInChildren<Projectile>(true)) {
        p->AttackerActor = shooter;
        p->Damage        = Damage;
        p->WpID          = weaponName;
    }
}

void Weapon::Reload(engine::Animator* arms) {
    engine::Animator* own = animator.get();
    if (!own || !own->isActiveAndEnabled()) return;
    // Kept so that FillAmmunition can end the arms' reload too. A null argument clears it, so the
    // animator of an earlier reload is not touched.
    characterAnimator = arms ? arms->ref<engine::Animator>() : engine::Ref<engine::Animator>();
    own->setBool(kWeaponReloadingBool, true);
    // The choice depends on the rounds left before the refill, so it must be made before
    // FillAmmunition runs.
    playWeaponSoundFlat(HasAmmunition() ? audioClipReload.asset : audioClipReloadEmpty.asset);
    own->play(cycledReload ? "Reload Open" : "Reload", 0, 0);
}

// With a capacity of 30, 12 loaded and 10 in reserve, an amount of 0 finds 18 missing but adds 10,
// leaving 22 and 0. An amount of 1 adds one round, leaving 13 and 9.
void Weapon::FillAmmunition(int amount) {
    const int missing = std::max(0, GetAmmunitionTotal() - ammunitionCurrent);
    const int wanted  = amount >= 1 ? std::min(amount, missing) : missing;
    const int added   = std::clamp(wanted, 0, std::max(0, GetAllTotal));
    ammunitionCurrent += added;
    GetAllTotal -= added;
    // While reserve rounds remain, the Reloading flags are left set here. Once the reserve is
    // empty both are cleared, so a round-by-round reload does not go on with nothing to insert.
    if (GetAllTotal > 0) return;
    GetAllTotal = 0;
    if (engine::Animator* own = animator.get()) own->setBool(kWeaponReloadingBool, false);
    if (engine::Animator* arms = characterAnimator.get()) arms->setBool(kWeaponReloadingBool, false);
}

// Any non-zero value holds the slide back. Fire sets it on the last round; FillAmmunition does not
// release it.
void Weapon::SetSlideBack(int back) {
    if (engine::Animator* a = animator.get()) a->setBool(kWeaponSlideBackBool, back != 0);
}

// Fire does not call this; ejection needs its own call. Without a prefab or a socket nothing
// appears.
void Weapon::EjectCasing() {
    engine::Object* socket = socketEjection.get();
    if (!prefabCasing || !socket) return;
    world().instantiate(*prefabCasing.target, socket->transform().position(), socket->transform().rotation());
}

} // namespace soldier
