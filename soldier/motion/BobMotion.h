#pragma once
// The stride's bob: the stance's bob curves are played over the distance walked on the ground,
// so each step dips and sways the holder once whatever the speed, and their size follows the
// ground speed up to `fullSpeed`, fading to rest when he stops or leaves the ground.

#include "soldier/motion/Motion.h"

namespace soldier {

class BobMotion : public Motion {
    BOCAGE_COMPONENT(BobMotion)
public:
    float fullSpeed = 4; ///< Ground speed, m/s, at which the curves play at their full size.

    void Tick() override;

private:
    double mDistance = 0; ///< Metres walked on the ground.
};

} // namespace soldier
