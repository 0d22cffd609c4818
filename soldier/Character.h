#pragma once
// The player soldier's weapon handling: turns the controls into aiming, running, firing,
// reloading, grenade throws, knife stabs and weapon changes, keeps the action flags that make
// those exclusive, drives the arms animator and sets the world camera's field of view.
// The frame step is in CharacterFrame.cpp, the actions in CharacterActions.cpp and
// CharacterThrowAndKnife.cpp, the permission tests in CharacterPermissions.cpp and the input
// actions in CharacterInput.cpp.

#include "soldier/CharacterBehaviour.h"
#include "soldier/animation/ActionFlagWatch.h"

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <memory>
#include <vector>

namespace touch {
class JoystickTool;
class qx_TouchPad;
} // namespace touch

namespace engine {
class Animator;
namespace input {
class Action;
}
} // namespace engine

namespace soldier {

class Inventory;
class MovementBehaviour;
class WeaponBehaviour;
class WeaponAttachmentManager;
class Scope;
class Magazine;
class ActionHooks;

class Character : public CharacterBehaviour {
    BOCAGE_COMPONENT(Character)
public:
    Character();
    ~Character() override;

    // Settings.
    engine::Ref<Inventory>              inventory;
    bool                                grenadesUnlimited  = false;
    int                                 grenadeTotal       = 10;
    float                               grenadeSpawnOffset = 1.0f;  ///< Metres in front of the camera a grenade appears.
    engine::Ref<engine::Object>         knife;                      ///< Shown only during a stab.
    engine::Ref<engine::render::Camera> cameraWorld, cameraDepth;
    float                               dampTimeTurning            = 0.4f;
    float                               dampTimeLocomotion         = 0.15f;
    float                               dampTimeAiming             = 0.3f;
    float                               runningInterpolationSpeed  = 12.0f;
    float                               aimingSpeedMultiplier      = 1.0f;
    engine::Ref<engine::Animator>       characterAnimator;          ///< The arms animator.
    float                               fieldOfView                = 100.0f;
    float                               fieldOfViewRunningMultiplier = 1.05f;
    engine::ClipList                    audioClipsMelee, audioClipsGrenadeThrow;
    bool                                holdToRun = true;
    bool                                holdToAim = true;
    engine::Vec2                        runMove{0.0f, 1.0f};        ///< Movement input while the run button is down.
    float                               mouseLookSensitivity = 0.1f;   ///< Degrees of look per pixel of mouse motion.
    float                               stickLookSpeed       = 160.0f; ///< Degrees a second of look at full gamepad stick.

    // State.
    bool         aiming = false, wasAiming = false, running = false, holstered = false, holstering = false;
    bool         reloading = false, inspecting = false, throwingGrenade = false, meleeing = false, bolting = false;
    double       lastShotTime = -1e9; ///< Game time of the last shot; long ago at first.
    int          shotsFired   = 0;
    int          grenadeCount = 0;
    bool         holdingButtonAim = false, holdingButtonRun = false, holdingButtonFire = false, tutorialTextVisible = false;
    engine::Vec2 axisLook{0.0f}, axisMovement{0.0f};
    float        aimingAlpha = 0, crouchingAlpha = 0, runningAlpha = 0;
    int          layerOverlay = -1, layerHolster = -1, layerActions = -1;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // CharacterBehaviour queries.
    int                     GetShotsFired() const override { return shotsFired; }
    engine::render::Camera* GetCameraWorld() const override { return cameraWorld.get(); }
    engine::render::Camera* GetCameraDepth() const override { return cameraDepth.get(); }
    Inventory*              GetInventory() const override { return inventory.get(); }
    int                     GetGrenadesCurrent() const override { return grenadeCount; }
    int                     GetGrenadesTotal() const override { return grenadeTotal; }
    bool                    IsRunning() const override { return running; }
    bool                    IsHolstered() const override { return holstered; }
    bool                    IsCrouching() const override;
    bool                    IsReloading() const override { return reloading; }
    bool                    IsThrowingGrenade() const override { return throwingGrenade; }
    bool                    IsMeleeing() const override { return meleeing; }
    bool                    IsAiming() const override { return aiming; }
    bool                    IsCursorLocked() const override { return true; }
    bool                    IsTutorialTextVisible() const override { return tutorialTextVisible; }
    engine::Vec2            GetInputMovement() const override { return axisMovement; }
    engine::Vec2            GetInputLook() const override { return axisLook; }
    const engine::ClipList& GetAudioClipsGrenadeThrow() const override { return audioClipsGrenadeThrow; }
    const engine::ClipList& GetAudioClipsMelee() const override { return audioClipsMelee; }
    bool                    IsInspecting() const override { return inspecting; }
    bool                    IsHoldingButtonFire() const override { return holdingButtonFire; }

    // Animation events.
    void EjectCasing() override;
    void FillAmmunition(int amount) override;
    void Grenade() override;
    void SetActiveMagazine(int active) override;
    void AnimationEndedBolt() override;
    void AnimationEndedReload() override;
    void AnimationEndedGrenadeThrow() override;
    void AnimationEndedMelee() override;
    void AnimationEndedInspect() override;
    void AnimationEndedHolster() override;
    void SetSlideBack(int back) override;
    void SetActiveKnife(int active) override;

    // Called by other components.
    /// Weapon buttons: equips inventory index `index` unless it is equipped or changes are blocked.
    void OnTryInventoryForIndex(int index);
    /// Refills the grenades.
    void SetGd();
    /// The equipped scope's aim effect stops; the argument is not used.
    void SetAim(int unused);
    /// Ends the launcher lock (called by name 3 s after a launcher shot).
    void UnLk();
    /// Plays `clip` once, heard the same everywhere, `delay` seconds from now.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float delay);
    WeaponBehaviour* equippedWeapon() const;

    // Permission tests.
    bool CanAim() const;
    bool CanRun() const;
    bool CanPlayAnimationFire() const;
    bool CanPlayAnimationReload() const;
    bool CanPlayAnimationGrenadeThrow() const;
    bool CanPlayAnimationMelee() const;
    bool CanPlayAnimationHolster() const;
    bool CanPlayAnimationInspect() const;
    /// False while an action runs or the launcher lock is set (the lock is logged).
    bool CanChangeWeapon() const;

    // Actions.
    void Fire();
    void FireEmpty();
    void PlayReloadAnimation();
    void Inspect();
    void PlayGrenadeThrow();
    void PlayMelee();
    void SetHolstered(bool value);
    void UpdateBolt(bool value);

    // Input actions, by phase.
    void OnTryFire(const engine::input::Action& a);
    void OnTryPlayReload(const engine::input::Action& a);
    void OnTryInspect(const engine::input::Action& a);
    void OnTryAiming(const engine::input::Action& a);
    void OnTryHolster(const engine::input::Action& a);
    void OnTryThrowGrenade(const engine::input::Action& a);
    void OnTryMelee(const engine::input::Action& a);
    void OnTryRun(const engine::input::Action& a);
    void OnTryJump(const engine::input::Action& a);
    void OnTryInventoryNext(const engine::input::Action& a);
    void OnTrySlot(int slot);
    void OnLockCursor() {}
    void OnMove(engine::Vec2 movement) { axisMovement = movement; }
    void OnUpdateTutorial(const engine::input::Action& a);

private:
    void            RefreshWeaponAttachments();
    /// The indices of the layers the actions play on, in the arms controller now running.
    void            findLayers();
    engine::Routine Equip(int index);
    engine::Routine TryReloadAutomatic();
    engine::Routine PlaySoundAfter(std::shared_ptr<engine::AudioClip> clip, float delay);
    bool            shotIntervalPassed() const;
    void            writeAnimatorParameters(float deltaTime);
    void            touchLookStep();
    /// Finds the on-screen stick and look pad, searching the scene for a missing one at most
    /// once a second (the HUD may come after the soldier, or not at all).
    void            findTouchControls();
    void            knifeStab();
    void            subscribeInput();
    void            unsubscribeInput();
    engine::Animator* animator() const;
    Scope*          scope() const { return mScope.get(); }

    engine::Ref<MovementBehaviour>       mMovement;
    engine::Ref<WeaponBehaviour>         mWeapon;
    engine::Ref<WeaponAttachmentManager> mAttachments;
    engine::Ref<Scope>                   mScope;
    engine::Ref<Magazine>                mMagazine;
    engine::Ref<touch::JoystickTool>     mStick;
    engine::Ref<touch::qx_TouchPad>      mPad;
    double                               mNextTouchLookup = 0; ///< Game time to look for a missing stick or pad again.
    ActionFlagWatch                      mWatch;
    std::unique_ptr<ActionHooks>         mHooks;
};

} // namespace soldier
