#pragma once
// The holder dips when the soldier lands: the stance's landing curves play from the frame he
// became grounded.

#include "soldier/motion/Motion.h"

namespace soldier {

class LandMotion : public Motion {
    BOCAGE_COMPONENT(LandMotion)
public:
    void Tick() override;

private:
    double mLandingTime = -1e9; ///< Game time of the last landing; long ago, so no landing plays at start.
};

} // namespace soldier
