#pragma once
// What the rest of the player's soldier reads of its weapon handling: the action flags, the
// movement and look input of this frame, the cameras and the weapons, and the animation events
// the arms animator sends. `Character` implements it; `playerCharacter()` finds the scene's one.

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

namespace engine::render {
class Camera;
}

namespace soldier {

class Inventory;

class CharacterBehaviour : public engine::Component {
    BOCAGE_COMPONENT(CharacterBehaviour)
public:
    virtual int                     GetShotsFired() const      = 0;
    virtual engine::render::Camera* GetCameraWorld() const     = 0;
    virtual engine::render::Camera* GetCameraDepth() const     = 0;
    virtual Inventory*              GetInventory() const       = 0;
    virtual int                     GetGrenadesCurrent() const = 0;
    virtual int                     GetGrenadesTotal() const   = 0;
    virtual bool                    IsRunning() const          = 0;
    virtual bool                    IsHolstered() const        = 0;
    virtual bool                    IsCrouching() const        = 0;
    virtual bool                    IsReloading() const        = 0;
    virtual bool                    IsThrowingGrenade() const  = 0;
    virtual bool                    IsMeleeing() const         = 0;
    virtual bool                    IsAiming() const           = 0;
    virtual bool                    IsCursorLocked() const     = 0;
    virtual bool                    IsTutorialTextVisible() const = 0;
    /// Movement input of this frame: x sideways, y forward, each -1..1.
    virtual engine::Vec2            GetInputMovement() const   = 0;
    /// Look input of this frame in degrees: x yaw, y pitch.
    virtual engine::Vec2            GetInputLook() const       = 0;
    virtual const engine::ClipList& GetAudioClipsGrenadeThrow() const = 0;
    virtual const engine::ClipList& GetAudioClipsMelee() const = 0;
    virtual bool                    IsInspecting() const       = 0;
    virtual bool                    IsHoldingButtonFire() const = 0;

    // Animation events of the arms animator.
    virtual void EjectCasing()                 = 0;
    virtual void FillAmmunition(int amount)    = 0;
    virtual void Grenade()                     = 0;
    virtual void SetActiveMagazine(int active) = 0;
    virtual void AnimationEndedBolt()          = 0;
    virtual void AnimationEndedReload()        = 0;
    virtual void AnimationEndedGrenadeThrow()  = 0;
    virtual void AnimationEndedMelee()         = 0;
    virtual void AnimationEndedInspect()       = 0;
    virtual void AnimationEndedHolster()       = 0;
    virtual void SetSlideBack(int back)        = 0;
    virtual void SetActiveKnife(int active)    = 0;
};

/// The scene's player character, found on first use and cached; null when there is none.
CharacterBehaviour* playerCharacter();

} // namespace soldier
