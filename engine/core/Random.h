#pragma once
// The one seeded random source of a run. The same seed gives the same draws on every machine:
// the generator and the mapping to ranges are our own, not the standard library's.

#include <cstdint>

namespace engine::random {

void     seed(uint64_t s);
uint64_t nextBits();
/// Whole number from `a` to `b`, both ends included.
int rangeInclusive(int a, int b);
/// Whole number from `a` up to, not including, `b` (returns `a` when b <= a).
int rangeExclusive(int a, int b);
/// Real uniform over [a, b].
float range(float a, float b);
/// Real uniform over [0, 1].
float value();

} // namespace engine::random
