#include "engine/anim/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

/// The gradient at lattice point `i`, in -1..1, from an integer hash (a fixed, well-mixed function).
float gradientAt(int32_t i) {
    uint32_t h = uint32_t(i) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return float(h) / 2147483648.0f - 1.0f;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

/// 1D gradient noise peaks at half the gradient size; this brings it to -1..1.
constexpr float kScale = 2.0f;

} // namespace

float gradientNoise(float x) {
    const float   cell = std::floor(x);
    const int32_t i    = int32_t(cell);
    const float   f    = x - cell;
    const float   a    = gradientAt(i) * f;
    const float   b    = gradientAt(i + 1) * (f - 1.0f);
    return std::clamp((a + (b - a) * fade(f)) * kScale, -1.0f, 1.0f);
}

} // namespace engine
