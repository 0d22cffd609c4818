#pragma once
// Building blocks of the clip generator: a seeded noise source, one-pole filters and
// envelopes, all working on float samples in -1..1 at a given sample rate.

#include <cstdint>
#include <vector>

namespace engine::synth {

/// White noise in -1..1 from a 32-bit xorshift generator; the same seed gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed ? seed : 1u) {}
    float next();
    /// True with probability `chance` (0..1).
    bool chance(float chance) { return (next() * 0.5f + 0.5f) < chance; }

private:
    uint32_t mState;
};

/// One-pole low-pass filter with its cutoff in Hz.
class LowPass {
public:
    LowPass(float cutoffHz, int sampleRate);
    float process(float x) { return mY += mA * (x - mY); }

private:
    float mA;
    float mY = 0;
};

/// One-pole high-pass filter: the input less its low-passed part.
class HighPass {
public:
    HighPass(float cutoffHz, int sampleRate) : mLow(cutoffHz, sampleRate) {}
    float process(float x) { return x - mLow.process(x); }

private:
    LowPass mLow;
};

/// Linear rise over `attack` seconds, then exponential fall with time constant `decay` seconds.
float strike(float t, float attack, float decay);

/// Scales so that the loudest sample is `peak` (0..1); silence stays silent.
void normalize(std::vector<float>& samples, float peak);
/// Fades the last `seconds` linearly to zero so the clip ends without a click.
void fadeOutTail(std::vector<float>& samples, float seconds, int sampleRate);
/// 16-bit samples, clipped to the representable range.
std::vector<int16_t> toPcm16(const std::vector<float>& samples);

} // namespace engine::synth
