#pragma once
// A standing tree that falls: blasts wear its strength down, and at none left it topples as a
// physics body; a tank that drives into it fells it at once, with a falling-tree sound when the
// player is near. A fallen tree ("Die" in its name, on the fallen-tree layer) never stands again.

#include "engine/core/ComponentType.h"

namespace engine {
class Rigidbody;
}

namespace world {

class IsTree : public engine::Component {
    BOCAGE_COMPONENT(IsTree)
public:
    static constexpr float kStrength   = 2000; ///< A new tree's strength.
    static constexpr float kFallenMass = 200;  ///< kg of a falling tree.
    static constexpr float kFallDrag   = 0.2f;
    static constexpr float kBlastTorque = 2000; ///< Torque impulse that topples a blasted tree (N·m·s).
    static constexpr float kRamTorque   = 200;  ///< Per unit of the tank's forward axis (N·m·s).
    static constexpr float kHearFall    = 50;   ///< The player hears a tree fall within this (m).

    float th = kStrength; ///< Strength left; 0 once fallen.

    bool fallen() const { return th <= 0; }

    /// Blast damage `d`; the hit that uses the last strength up fells the tree.
    void AddDamage(float d);

    void OnCollisionEnter(const engine::Collision& c) override;

private:
    /// Marks the tree fallen and makes it a body of fallen-tree weight.
    engine::Rigidbody& fell();
};

} // namespace world
