#pragma once
// The player soldier's locomotion: turns the character's movement input into a velocity at the
// walking, running, aiming or crouched speed, accelerates toward it on the ground, keeps its
// momentum in the air, jumps, falls, crouches and stands up, and moves the capsule by it.

#include "soldier/movement/MovementBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CharacterController;
}

namespace soldier {

class CharacterBehaviour;

class Movement : public MovementBehaviour {
    BOCAGE_COMPONENT(Movement)
public:
    // Rates are per second, speeds m/s, accelerations m/s², heights metres.
    float acceleration               = 9;    ///< Ground rate toward a non-zero target velocity.
    float accelerationInAir          = 3;    ///< Rate of the input's influence in the air.
    float deceleration               = 11;   ///< Ground rate toward a zero target velocity.
    float speedWalking               = 4;
    float speedAiming                = 3.2f;
    float speedCrouching             = 3.5f; ///< Before the crouch factor.
    float speedRunning               = 6.8f;
    float walkingMultiplierForward   = 1;
    float walkingMultiplierSideways  = 1;
    float walkingMultiplierBackwards = 1;
    float airControl                 = 0.8f; ///< Factor on accelerationInAir.
    float gravity                    = 1.1f; ///< Downward acceleration while falling.
    float jumpGravity                = 1;    ///< Downward acceleration while rising; also in the jump speed.
    float jumpForce                  = 100;  ///< Jump height: the jump speed is sqrt(2 × jumpForce × jumpGravity).
    float stickToGroundForce         = 0.03f; ///< Downward step each frame on the ground, metres.
    bool  canCrouch                  = true;
    bool  canCrouchWhileFalling      = false; ///< Crouch or stand up while not grounded.
    bool  canJumpWhileCrouching      = true;
    float crouchHeight               = 1;    ///< Capsule height while crouched.
    engine::LayerMask crouchOverlapsMask{0}; ///< Layers that block standing up.

    void Awake() override;
    void Start() override;
    void Update() override;

    float        GetLastJumpTime() const override { return lastJumpTime; }
    float        GetMultiplierForward() const override { return walkingMultiplierForward; }
    float        GetMultiplierSideways() const override { return walkingMultiplierSideways; }
    float        GetMultiplierBackwards() const override { return walkingMultiplierBackwards; }
    engine::Vec3 GetVelocity() const override;
    bool         IsGrounded() const override;
    bool         WasGrounded() const override { return wasGrounded; }
    bool         IsJumping() const override { return jumping; }
    bool         CanCrouch(bool newCrouching) const override;
    bool         IsCrouching() const override { return crouching; }
    /// Leaves the ground at sqrt(2 × jumpForce × jumpGravity) m/s; refused in the air, and while
    /// crouched unless canJumpWhileCrouching.
    void         Jump() override;
    void         Crouch(bool newCrouching) override;
    /// True crouches when allowed and drops a pending stand-up; false waits until there is room
    /// to stand and stands, one wait at a time.
    void         TryCrouch(bool value) override;
    /// Crouches when standing or waiting to stand up, otherwise tries to stand.
    void         TryToggleCrouch() override;

private:
    CharacterBehaviour* character();
    engine::Vec3        targetVelocity(CharacterBehaviour& input) const;
    /// No collider of crouchOverlapsMask but the soldier's own in the sphere at standing height.
    bool                roomToStand() const;
    bool                standUpPending() const { return standUp.running(); }
    engine::Routine     StandUp();

    engine::Ref<engine::CharacterController> controller;
    engine::Ref<CharacterBehaviour>          playerCharacter;
    float                                    standingHeight = 0;
    engine::Vec3                             velocity{0.0f}; ///< World space, m/s.
    bool                                     isGrounded   = false;
    bool                                     wasGrounded  = false;
    bool                                     jumping      = false;
    bool                                     crouching    = false;
    float                                    lastJumpTime = 0; ///< Game time.
    engine::RoutineHandle                    standUp;
};

} // namespace soldier
