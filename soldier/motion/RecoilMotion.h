#pragma once
// The kick of the equipped weapon's shots: its recoil curves (the camera's or the weapon's set,
// by motion type; standing or aiming) are played at the number of shots fired since the fire
// button went down, so an automatic walks them one unit per shot and releasing fire, which
// resets the count, lets the springs return to rest.

#include "soldier/motion/Motion.h"

namespace soldier {

class RecoilMotion : public Motion {
    BOCAGE_COMPONENT(RecoilMotion)
public:
    /// The curves' rotation values are tenths of degrees.
    static constexpr float kRotationScale = 0.1f;

    void Tick() override;
};

} // namespace soldier
