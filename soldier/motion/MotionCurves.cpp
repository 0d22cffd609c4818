/*
 * Samples curve triples and refuses spring settings the integrator cannot use.
 */
#include "soldier/motion/MotionCurves.h"

#include "engine/core/LoadContext.h"

#include <algorithm>

namespace soldier {

engine::Vec3 evaluateCurves(const CurveTriple& curves, float t) {
    if (curves.size() != 3) return engine::Vec3(0.0f);
    return {curves[0].evaluate(t), curves[1].evaluate(t), curves[2].evaluate(t)};
}

int maxKeyCount(const CurveTriple& curves) {
    int most = 0;
    for (const engine::AnimationCurve& c : curves) most = std::max(most, c.keyCount());
    return most;
}

void checkRecord(const SpringSettings& r, engine::LoadContext& ctx) {
    // Mass divides the spring's acceleration, so zero must not pass; the negated test also refuses
    // NaN. A speed of 0 is allowed and holds the spring still.
    if (!(r.mass > 0)) ctx.fail("a spring's mass must be above 0");
    if (!(r.speed >= 0)) ctx.fail("a spring's speed must not be negative");
}

} // namespace soldier
