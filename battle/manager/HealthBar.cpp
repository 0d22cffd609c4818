/*
 * Turns health and its maximum into a bar fraction; 150 of 100 gives 1.
 */
#include "battle/manager/HealthBar.h"

#include <algorithm>
#include <cmath>

namespace battle {

float healthFill(float h, float mh) {
    // The negated comparison also catches a maximum that is NaN.
    if (!(mh > 0.0f) || !std::isfinite(mh) || std::isnan(h)) return 0.0f;
    return std::clamp(h, 0.0f, mh) / mh;
}

} // namespace battle
