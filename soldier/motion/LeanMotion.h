#pragma once
// Leaning's place among the motions: it shows through the arms animator alone, so this motion
// moves nothing.

#include "soldier/motion/Motion.h"

namespace soldier {

class LeanMotion : public Motion {
    BOCAGE_COMPONENT(LeanMotion)
public:
    void         Tick() override {}
    engine::Vec3 GetLocation() const override { return engine::Vec3(0.0f); }
    engine::Vec3 GetEulerAngles() const override { return engine::Vec3(0.0f); }
};

} // namespace soldier
