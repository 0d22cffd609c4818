#include "engine/core/Random.h"

namespace engine::random {

namespace {
// xoshiro256**: small, fast and identical everywhere.
uint64_t gState[4];

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z          = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z          = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Seeder {
    Seeder() { seed(0); }
} gSeeder;

/// Uniform whole number in [0, n) without modulo bias.
uint64_t below(uint64_t n) {
    uint64_t limit = ~0ull - (~0ull % n);
    uint64_t x;
    do x = nextBits();
    while (x >= limit);
    return x % n;
}
} // namespace

void seed(uint64_t s) {
    for (auto& word : gState) word = splitmix(s);
}

uint64_t nextBits() {
    uint64_t result = rotl(gState[1] * 5, 7) * 9;
    uint64_t t      = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = rotl(gState[3], 45);
    return result;
}

int rangeInclusive(int a, int b) {
    if (b < a) return a;
    return int(int64_t(a) + int64_t(below(uint64_t(int64_t(b) - int64_t(a)) + 1)));
}

int rangeExclusive(int a, int b) {
    if (b <= a) return a;
    return int(int64_t(a) + int64_t(below(uint64_t(int64_t(b) - int64_t(a)))));
}

// 24 random bits over 2^24 - 1 steps, so both ends of the closed range can come up.
float value() { return float(nextBits() >> 40) / float((1u << 24) - 1); }

float range(float a, float b) { return a + (b - a) * value(); }

} // namespace engine::random
