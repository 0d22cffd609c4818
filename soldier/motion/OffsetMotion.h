#pragma once
// Where the equipped weapon sits in view: its stance pose (running, aiming with the scope's own
// offsets, crouching or standing), moved toward its action pose by the arms' "Alpha Action
// Offset", plus the feel state's offset.

#include "soldier/motion/Motion.h"

namespace soldier {

class OffsetMotion : public Motion {
    BOCAGE_COMPONENT(OffsetMotion)
public:
    void Tick() override;
};

} // namespace soldier
