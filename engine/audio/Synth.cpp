/*
 * Building blocks for generated sounds: noise, a filter coefficient and an envelope shape the
 * samples, which are then faded, scaled to a peak and converted to 16 bits.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
}

// Xorshift: the same seed gives the same sequence, and a state of 0 would stay 0 forever.
float Noise::next() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return float(mState) / 2147483648.0f - 1.0f;
}

LowPass::LowPass(float cutoffHz, int sampleRate) : mA(1.0f - std::exp(-kTwoPi * cutoffHz / float(sampleRate))) {}

// Silent before 0, so passing `t - delay` starts a strike later. It rises linearly to 1, then
// falls to about 0.37 after each `decay` seconds.
float strike(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void fadeOutTail(std::vector<float>& samples, float seconds, int sampleRate) {
    const size_t n = std::min(samples.size(), size_t(seconds * float(sampleRate)));
    // Runs backwards from the last sample: with n = 4 the final four are scaled by 0.75, 0.5, 0.25
    // and 0.
    for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= float(i) / float(n);
}

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

} // namespace engine::synth
