#pragma once
// What the weapon handling and the view motions read of the soldier's movement: ground and jump
// state, the velocity, the crouch and the walking speed factors. `Movement` implements it.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

namespace soldier {

class MovementBehaviour : public engine::Component {
    BOCAGE_COMPONENT(MovementBehaviour)
public:
    /// Game time the soldier last left the ground; 0 once he landed.
    virtual float        GetLastJumpTime() const       = 0;
    virtual float        GetMultiplierForward() const  = 0;
    virtual float        GetMultiplierSideways() const = 0;
    virtual float        GetMultiplierBackwards() const = 0;
    /// The capsule's velocity, m/s.
    virtual engine::Vec3 GetVelocity() const           = 0;
    virtual bool         IsGrounded() const            = 0;
    virtual bool         WasGrounded() const           = 0;
    virtual bool         IsJumping() const             = 0;
    virtual bool         CanCrouch(bool newCrouching) const = 0;
    virtual bool         IsCrouching() const           = 0;
    virtual void         Jump()                        = 0;
    virtual void         Crouch(bool newCrouching)     = 0;
    virtual void         TryCrouch(bool value)         = 0;
    virtual void         TryToggleCrouch()             = 0;
};

} // namespace soldier
