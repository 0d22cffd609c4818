#pragma once
// What every weapon of the player's soldier offers the weapon handling: its class, damage, name
// and reserve rounds, its pictures and sounds, its magazine state, its fire and reload. `Weapon`
// implements it.

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/NamedEnum.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Animator;
class AnimatorController;
} // namespace engine

namespace soldier {

class WeaponAttachmentManager;

/// Weapon class.
enum class WType : uint8_t { Primary, Handgun, RPG };
constexpr std::array<const char*, 3> enumNames(WType) { return {"Primary", "Handgun", "RPG"}; }

class WeaponBehaviour : public engine::Component {
    BOCAGE_COMPONENT(WeaponBehaviour)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    bool        CanUseCD    = true;           ///< The knife may be used while this weapon is held.
    WType       wpType      = WType::Primary;
    int         Damage      = 0;              ///< Damage handed to each projectile.
    std::string weaponName;                   ///< Shown in the kill feed and on the loadout screen.
    int         GetAllTotal = 0;              ///< Reserve rounds outside the magazine.

    /// The weapon's picture for the loadout screen and weapon buttons; null when it has none.
    virtual std::shared_ptr<engine::ui::Sprite> GetSpriteBody() const = 0;
    virtual float GetMultiplierMovementSpeed() const = 0;
    virtual Clip  GetAudioClipHolster() const       = 0;
    virtual Clip  GetAudioClipUnholster() const     = 0;
    virtual Clip  GetAudioClipReload() const        = 0;
    virtual Clip  GetAudioClipReloadEmpty() const   = 0;
    virtual Clip  GetAudioClipReloadOpen() const    = 0;
    virtual Clip  GetAudioClipReloadInsert() const  = 0;
    virtual Clip  GetAudioClipReloadClose() const   = 0;
    virtual Clip  GetAudioClipFireEmpty() const     = 0;
    virtual Clip  GetAudioClipBoltAction() const    = 0;
    virtual Clip  GetAudioClipFire() const          = 0;
    /// Rounds in the magazine.
    virtual int   GetAmmunitionCurrent() const      = 0;
    /// Rounds a full magazine holds.
    virtual int   GetAmmunitionTotal() const        = 0;
    /// Magazines carried.
    virtual int   GetMagazineTotal() const          = 0;
    virtual bool  HasCycledReload() const           = 0;
    /// The weapon's own animator; null when it has none.
    virtual engine::Animator* GetAnimator() const   = 0;
    virtual bool  CanReloadAimed() const            = 0;
    virtual bool  IsAutomatic() const               = 0;
    virtual bool  HasAmmunition() const             = 0;
    virtual bool  IsFull() const                    = 0;
    virtual bool  IsBoltAction() const              = 0;
    virtual bool  GetAutomaticallyReloadOnEmpty() const = 0;
    virtual float GetAutomaticallyReloadOnEmptyDelay() const = 0;
    virtual bool  CanReloadWhenFull() const         = 0;
    /// Rounds per minute; 0 means the weapon cannot fire.
    virtual int   GetRateOfFire() const             = 0;
    /// Field-of-view factors of the world and the weapon camera while aiming; 1 without a scope.
    virtual float GetFieldOfViewMultiplierAim() const = 0;
    virtual float GetFieldOfViewMultiplierAimWeapon() const = 0;
    /// The arms animator controller used while this weapon is equipped; null keeps the current one.
    virtual std::shared_ptr<engine::AnimatorController> GetAnimatorController() const = 0;
    virtual WeaponAttachmentManager* GetAttachmentManager() const = 0;

    /// One shot: spends a round and launches `shotCount` projectiles with the spread scaled by
    /// `spreadMultiplier`.
    virtual void Fire(float spreadMultiplier = 1.0f)   = 0;
    /// Starts the weapon's side of a reload; `characterAnimator` is the arms animator.
    virtual void Reload(engine::Animator* characterAnimator) = 0;
    /// Moves up to `amount` rounds from the reserve into the magazine (all it lacks when `amount` ≤ 0).
    virtual void FillAmmunition(int amount)            = 0;
    virtual void SetSlideBack(int back)                = 0;
    virtual void EjectCasing()                         = 0;
};

} // namespace soldier

namespace engine {
template <>
struct SettingCodec<soldier::WType> : NamedEnumCodec<soldier::WType> {};
} // namespace engine
