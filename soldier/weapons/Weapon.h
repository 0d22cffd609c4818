#pragma once
// A weapon of the player's soldier, a child object of the soldier's inventory: its magazine and
// reserve, its shot (one round spent, `shotCount` projectiles launched from the soldier's eye
// with a random spread), its side of a reload, and the casing it ejects.

#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

namespace soldier {

class Scope;
class Magazine;
class Muzzle;
class Laser;
class Grip;
class CharacterBehaviour;

class Weapon : public WeaponBehaviour {
    BOCAGE_COMPONENT(Weapon)
public:
    // Settings.
    float                       multiplierMovementSpeed     = 1.0f;
    bool                        automatic                   = false; ///< Fires while the button is held.
    bool                        boltAction                  = false; ///< Each shot is followed by working the bolt.
    int                         shotCount                   = 1;     ///< Projectiles per shot.
    float                       spread                      = 0.25f; ///< Degrees of random deviation per shot (before the multiplier).
    float                       projectileImpulse           = 400.0f; ///< Launch speed, m/s.
    int                         roundsPerMinutes            = 200;   ///< 0: the weapon cannot fire.
    bool                        cycledReload                = false; ///< Rounds are inserted one by one.
    bool                        canReloadWhenFull           = false;
    bool                        automaticReloadOnEmpty      = false;
    float                       automaticReloadOnEmptyDelay = 0.25f; ///< Seconds.
    engine::Ref<engine::Object> socketEjection;                      ///< Where casings appear.
    bool                        canReloadAimed              = true;
    engine::TemplateRef         prefabCasing;
    engine::TemplateRef         prefabProjectile;
    engine::AssetRef<engine::AnimatorController> controller; ///< The arms animator controller while equipped.
    engine::AssetRef<engine::ui::Sprite>         spriteBody;
    engine::AssetRef<engine::AudioClip> audioClipHolster, audioClipUnholster, audioClipReload, audioClipReloadEmpty,
        audioClipReloadOpen, audioClipReloadInsert, audioClipReloadClose, audioClipFireEmpty, audioClipBoltAction,
        audioClipFire;

    // State.
    engine::Ref<engine::Animator>          animator;          ///< The weapon's own, found on its object.
    engine::Ref<WeaponAttachmentManager>   attachmentManager; ///< Found on the object or below it.
    int                                    ammunitionCurrent = 0;
    engine::Ref<Scope>                     scope;
    engine::Ref<Magazine>                  magazine;
    engine::Ref<Muzzle>                    muzzle;
    engine::Ref<Laser>                     laser;
    engine::Ref<Grip>                      grip;
    engine::Ref<engine::Object>            playerCamera;      ///< Where projectiles leave from.
    engine::Ref<engine::Animator>          characterAnimator; ///< The arms animator of the last reload.

    void Awake() override;
    void Start() override;

    std::shared_ptr<engine::ui::Sprite> GetSpriteBody() const override { return spriteBody.asset; }
    float GetMultiplierMovementSpeed() const override { return multiplierMovementSpeed; }
    Clip  GetAudioClipHolster() const override { return audioClipHolster.asset; }
    Clip  GetAudioClipUnholster() const override { return audioClipUnholster.asset; }
    Clip  GetAudioClipReload() const override { return audioClipReload.asset; }
    Clip  GetAudioClipReloadEmpty() const override { return audioClipReloadEmpty.asset; }
    Clip  GetAudioClipReloadOpen() const override { return audioClipReloadOpen.asset; }
    Clip  GetAudioClipReloadInsert() const override { return audioClipReloadInsert.asset; }
    Clip  GetAudioClipReloadClose() const override { return audioClipReloadClose.asset; }
    Clip  GetAudioClipFireEmpty() const override { return audioClipFireEmpty.asset; }
    Clip  GetAudioClipBoltAction() const override { return audioClipBoltAction.asset; }
    Clip  GetAudioClipFire() const override { return audioClipFire.asset; }
    int   GetAmmunitionCurrent() const override { return ammunitionCurrent; }
    /// The magazine's capacity; 0 without a magazine.
    int   GetAmmunitionTotal() const override;
    int   GetMagazineTotal() const override;
    bool  HasCycledReload() const override { return cycledReload; }
    engine::Animator* GetAnimator() const override { return animator.get(); }
    bool  CanReloadAimed() const override { return canReloadAimed; }
    bool  IsAutomatic() const override { return automatic; }
    bool  HasAmmunition() const override { return ammunitionCurrent > 0; }
    bool  IsFull() const override { return ammunitionCurrent >= GetAmmunitionTotal(); }
    bool  IsBoltAction() const override { return boltAction; }
    bool  GetAutomaticallyReloadOnEmpty() const override { return automaticReloadOnEmpty; }
    float GetAutomaticallyReloadOnEmptyDelay() const override { return automaticReloadOnEmptyDelay; }
    bool  CanReloadWhenFull() const override { return canReloadWhenFull; }
    /// Rounds per minute. A weapon of 0 never fires: callers must not divide by it, and Fire
    /// itself does nothing for such a weapon.
    int   GetRateOfFire() const override { return roundsPerMinutes; }
    float GetFieldOfViewMultiplierAim() const override;
    float GetFieldOfViewMultiplierAimWeapon() const override;
    std::shared_ptr<engine::AnimatorController> GetAnimatorController() const override { return controller.asset; }
    WeaponAttachmentManager* GetAttachmentManager() const override { return attachmentManager.get(); }

    void Fire(float spreadMultiplier = 1.0f) override;
    void Reload(engine::Animator* characterAnimator) override;
    /// `amount` ≥ 1 inserts that many rounds (a cycled reload's one); `amount` ≤ 0 fills the
    /// magazine. Either way no more than the magazine lacks nor more than the reserve holds.
    void FillAmmunition(int amount) override;
    void SetSlideBack(int back) override;
    void EjectCasing() override;

private:
    /// The weapon's own animator and its attachment manager, where not found yet.
    void findOwnParts();
    void takeAttachments();
    void findPlayerCamera();
    /// Hands the shooter, damage and weapon name to every projectile component of `shot`.
    void armProjectiles(engine::Object& shot) const;
};

} // namespace soldier
