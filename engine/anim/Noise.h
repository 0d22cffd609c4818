#pragma once
// Smooth one-dimensional gradient noise, the kind Perlin described: continuous, zero at every
// whole number, and within -1..1. A pure function, so the same input always gives the same value.

namespace engine {

/// Gradient noise at `x`, in -1..1, varying on a scale of about one unit.
float gradientNoise(float x);

} // namespace engine
