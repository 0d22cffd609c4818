#pragma once
// The kick of the equipped weapon's shots: its recoil curves (the camera's or the weapon's set,
// by motion type; standing or aiming) are played at the number of shots fired since the fire
// button went down, so an automatic walks them one unit per shot and releasing fire, which
// resets the count, lets the springs return to rest. A semi-automatic's count is back at 0
// before the view moves (the character clears it every frame the button stays down), so a
// round leaving its magazine plays the curves at one shot for that frame: a kick of one frame
// that the springs carry out and back.

#include "soldier/motion/Motion.h"

namespace soldier {

class RecoilMotion : public Motion {
    BOCAGE_COMPONENT(RecoilMotion)
public:
    /// The curves' rotation values are tenths of degrees.
    static constexpr float kRotationScale = 0.1f;

    void Tick() override;

private:
    /// Shots to play this frame: the character's count, or one for a round that just left.
    int shotsNow(const CharacterBehaviour& character);

    engine::Ref<WeaponBehaviour> mWeapon; ///< The weapon whose rounds mRounds counts.
    int                          mRounds = 0;
};

} // namespace soldier
