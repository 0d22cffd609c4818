#pragma once
// The camera shake of a burst nearby: the same for a soldier's own camera and for every camera an
// artillery shell reaches.

#include "engine/anim/CameraShaker.h"

namespace infantry {

/// Shakes `shaker` once as a burst does, scaled by the battle's `ShakeMultiplier`.
inline void shakeForBurst(engine::CameraShaker& shaker, float shakeMultiplier) {
    constexpr float kMagnitudePerMultiplier = 5.0f;
    constexpr float kRoughness              = 1.0f;
    constexpr float kFadeIn                 = 0.01f; ///< Seconds.
    constexpr float kFadeOut                = 0.5f;  ///< Seconds.
    shaker.shakeOnce(shakeMultiplier * kMagnitudePerMultiplier, kRoughness, kFadeIn, kFadeOut);
}

} // namespace infantry
