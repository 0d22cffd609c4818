#pragma once
// The holder trails the look and movement input: each input axis, clamped to length 1, picks
// offsets from its sway curves, scaled by the equipped scope's sway multiplier.

#include "soldier/motion/Motion.h"

namespace soldier {

class SwayMotion : public Motion {
    BOCAGE_COMPONENT(SwayMotion)
public:
    void Tick() override;
};

} // namespace soldier
