#pragma once
// Legs for a soldier built in code: their ground and jump state and velocity are whatever the
// test sets; left alone they stand still on the ground.

#include "soldier/movement/MovementBehaviour.h"

#include "engine/core/Types.h"

#include <type_traits>

namespace soldier_test_support {

class ScriptedLegs : public soldier::MovementBehaviour {
    BOCAGE_COMPONENT(ScriptedLegs)
public:
    bool         grounded = true, wasGrounded = true, jumping = false;
    float        lastJumpTime = 0;
    engine::Vec3 velocity{0.0f};

    float        GetLastJumpTime() const override { return lastJumpTime; }
    float        GetMultiplierForward() const override { return 1; }
    float        GetMultiplierSideways() const override { return 1; }
    float        GetMultiplierBackwards() const override { return 1; }
    engine::Vec3 GetVelocity() const override { return velocity; }
    bool         IsGrounded() const override { return grounded; }
    bool         WasGrounded() const override { return wasGrounded; }
    bool         IsJumping() const override { return jumping; }
    bool         CanCrouch(bool) const override { return true; }
    bool         IsCrouching() const override { return false; }
    void         Jump() override {}
    void         Crouch(bool) override {}
    void         TryCrouch(bool) override {}
    void         TryToggleCrouch() override {}
};
static_assert(!std::is_abstract_v<ScriptedLegs>, "the movement contract gained an operation to stand in for");

} // namespace soldier_test_support
