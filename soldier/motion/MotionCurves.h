#pragma once
// Curves the view motions play: a triple of curves gives an offset (x, y, z) at a time or an
// input value, and a curve set (`ACurves`) pairs a location and a rotation triple with their
// multipliers and spring settings. Both read from JSON like every motion record.

#include "soldier/motion/MotionRecord.h"
#include "soldier/motion/Spring.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CurveSetting.h"
#include "engine/core/Types.h"

#include <vector>

namespace soldier {

using CurveTriple = std::vector<engine::AnimationCurve>;

/// (curve0(t), curve1(t), curve2(t)); zero for a triple that does not hold exactly three curves.
engine::Vec3 evaluateCurves(const CurveTriple& curves, float t);
/// The most keys any curve of the triple has.
int maxKeyCount(const CurveTriple& curves);

struct ACurves {
    float          locationMultiplier = 1;
    SpringSettings locationSpring;
    CurveTriple    locationCurves;
    float          rotationMultiplier = 1;
    SpringSettings rotationSpring;
    CurveTriple    rotationCurves;
};

template <typename V>
void visitFields(SpringSettings& r, V&& v) {
    v("damping", r.damping);
    v("stiffness", r.stiffness);
    v("mass", r.mass);
    v("speed", r.speed);
}
/// A spring needs a positive mass and a frame time that does not run backwards.
void checkRecord(const SpringSettings& r, engine::LoadContext& ctx);

template <typename V>
void visitFields(ACurves& r, V&& v) {
    v("locationMultiplier", r.locationMultiplier);
    v("locationSpring", r.locationSpring);
    v("locationCurves", r.locationCurves);
    v("rotationMultiplier", r.rotationMultiplier);
    v("rotationSpring", r.rotationSpring);
    v("rotationCurves", r.rotationCurves);
}

} // namespace soldier
