#pragma once
// The weapon values of a soldier's class and its magazine: a rifleman, a machine gunner and an
// anti-tank soldier differ only in these numbers on their templates. The behaviour reads them.

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"

namespace infantry {

enum class WeaponTypes { SemiAuto = 0, FullAuto = 1 };

class ClassSetup : public engine::Component {
    BOCAGE_COMPONENT(ClassSetup)
public:
    int                                 MaxAmmo      = 5;     ///< Rounds per magazine.
    int                                 currentAmmo  = 0;     ///< Rounds left; MaxAmmo at start.
    float                               ReloadTime   = 3;     ///< Seconds a reload takes.
    float                               ShootTimeMin = 1;     ///< Pause before a shot or burst, from...
    float                               ShootTimeMax = 2;     ///< ...to (s).
    bool                                reloading    = false; ///< A reload is running.
    float                               AimingError  = 1;     ///< Base aiming error.
    float                               MaxRange     = 300;   ///< Shot ray length and engagement range (m).
    float                               BaseDamage   = 100;   ///< Kept on the templates; a rifle hit is always 100.
    float                               DamageVariation = 0.25f;
    WeaponTypes                         Type       = WeaponTypes::SemiAuto;
    float                               CycleTime  = 0.1f; ///< Seconds between the shots of a burst.
    int                                 MinBurst   = 3;    ///< Burst length from MinBurst...
    int                                 MaxBurst   = 6;    ///< ...to MaxBurst - 1.
    float                               Recoil             = 10;  ///< Added per shot.
    float                               RecoilCooldownRate = 100; ///< Wears off per second.
    float                               MaxRecoil          = 100;
    engine::AssetRef<engine::AudioClip> ReloadSound;
    float                               SoundRange  = 150; ///< Hearing radius of the class's shots (m).
    float                               ShakeAmount = 0;
    float                               ReocilMultiplierProne  = 1;    ///< Spread multiplier while crouched.
    float                               RecoilMultiplierCrouch = 1.5f; ///< Kept on the templates; unused.
    float                               RecoilMultiplierStand  = 2;    ///< Spread multiplier while standing.

    void Start() override;

    /// False while reloading; true with rounds left; an empty magazine starts a reload and answers false.
    bool CanShoot();
    /// Uses one round.
    void Shoot();
    /// Starts a reload unless one is running: ReloadTime later the magazine is full.
    void Reload();
    bool FullAmmo() const { return currentAmmo >= MaxAmmo; }
    bool GetReloading() const { return reloading; }

private:
    /// Waits ReloadTime, then fills the magazine.
    engine::Routine ReloadRoutine();
};

} // namespace infantry
