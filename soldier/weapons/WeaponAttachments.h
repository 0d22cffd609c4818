#pragma once
// The parts a weapon carries: its scope (aim effect, spread and look factors, field of view),
// its magazine (capacity, magazines carried), its muzzle (flash and light) and grip, and the
// manager that hands out the equipped ones with the laser (soldier/weapons/Laser).

#include "soldier/weapons/Laser.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <memory>

namespace engine::render {
class Material;
class MeshRenderer;
class ParticleSystem;
class Light;
} // namespace engine::render

namespace soldier {

class Scope : public engine::Component {
    BOCAGE_COMPONENT(Scope)
public:
    float multiplierMouseSensitivity     = 1.0f;
    float multiplierSpread               = 1.0f;
    float fieldOfViewMultiplierAim       = 1.0f;
    float fieldOfViewMultiplierAimWeapon = 1.0f;
    float swayMultiplier                 = 1.0f; ///< Factor on the view's sway while this scope is equipped.
    engine::Vec3 offsetAimingLocation{0.0f};     ///< Added to the weapon's aiming pose, to bring the sight to the eye.
    engine::Vec3 offsetAimingRotation{0.0f};
    int   materialIndex                  = -1; ///< Mesh material slot swapped while aiming; -1 none.
    bool  isJv  = false;                       ///< Skips the material swap (night-vision scopes).
    bool  isJDC = false;                       ///< Skips the material swap.
    engine::AssetRef<engine::render::Material> materialHidden; ///< Shown in the slot while not aiming.
    /// The night-vision effect shown while aiming; optional, content sets it on scopes that have one.
    engine::Ref<engine::Object> nightVision;

    // State.
    engine::Ref<engine::render::MeshRenderer>   meshRenderer;    ///< The scope mesh, among the children.
    std::shared_ptr<engine::render::Material>   materialDefault; ///< The slot's material at wake.

    void Awake() override;
    void Start() override;
    /// Aiming started: the scope's material shows, its night vision comes on.
    void OnAim();
    /// Aiming stopped: the scope's hidden material shows, its night vision goes off.
    void OnAimStop();

private:
    void showAim(bool aiming);
};

class Magazine : public engine::Component {
    BOCAGE_COMPONENT(Magazine)
public:
    int ammunitionTotal = 1; ///< Rounds a full magazine holds.
    int MagazineTotal   = 1; ///< Magazines carried.
};

class Muzzle : public engine::Component {
    BOCAGE_COMPONENT(Muzzle)
public:
    float flashLightDuration = 0.05f; ///< Seconds the flash light stays on after a shot.
    engine::Ref<engine::Object>                 socketMuzzle; ///< The barrel's end; the muzzle's own object when unset.
    engine::Ref<engine::render::ParticleSystem> particles;    ///< The flash; found below the muzzle when unset.
    engine::Ref<engine::render::Light>          flashLight;   ///< Found below the muzzle when unset; off between shots.

    void Awake() override;
    /// Where projectiles and the flash leave the barrel.
    engine::Transform& socket();
    /// The flash: the particle system plays and the light comes on for `flashLightDuration`.
    void Effect();
    /// Switches the flash light off after `flashLightDuration`.
    engine::Routine DisableLight();
};

class Grip : public engine::Component {
    BOCAGE_COMPONENT(Grip)
};

/// Hands out the equipped attachments of its weapon; any may be null.
class WeaponAttachmentManager : public engine::Component {
    BOCAGE_COMPONENT(WeaponAttachmentManager)
public:
    engine::Ref<Scope>    scope;
    engine::Ref<Magazine> magazine;
    engine::Ref<Muzzle>   muzzle;
    engine::Ref<Laser>    laser;
    engine::Ref<Grip>     grip;

    Scope*    GetEquippedScope() const { return scope.get(); }
    Magazine* GetEquippedMagazine() const { return magazine.get(); }
    Muzzle*   GetEquippedMuzzle() const { return muzzle.get(); }
    Laser*    GetEquippedLaser() const { return laser.get(); }
    Grip*     GetEquippedGrip() const { return grip.get(); }
};

} // namespace soldier
