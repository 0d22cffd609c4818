#include "engine/audio/ClipGenerator.h"

#include "engine/audio/Synth.h"

#include <cmath>

namespace engine::clipgen {

namespace {

using synth::HighPass;
using synth::LowPass;
using synth::Noise;
using synth::strike;

constexpr float kPeak      = 0.89f;  ///< About -1 dBFS, leaving headroom for mixing.
constexpr float kTailFade  = 0.02f;  ///< Seconds faded out at the end of one-shot clips.
constexpr float kTwoPi     = 6.28318530717959f;
constexpr float kRate      = float(kSampleRate);

float timeOf(size_t i) { return float(i) / kRate; }

/// A gunshot: a bright supersonic crack, the muzzle blast and a low boom, with an optional
/// echo off the hedgerows `echoDelay` seconds later.
std::vector<float> gunshot(float seconds, uint32_t seed, float crackDecay, float blastDecay, float boomDecay,
                           float echoDelay, float echoGain) {
    Noise    noise(seed);
    HighPass crackFilter(2500, kSampleRate);
    LowPass  blastFilter(1400, kSampleRate);
    LowPass  boomFilter1(260, kSampleRate), boomFilter2(260, kSampleRate);
    LowPass  echoFilter(700, kSampleRate);
    std::vector<float> out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t     = timeOf(i);
        float n     = noise.next();
        float crack = crackFilter.process(n) * strike(t, 0.0004f, crackDecay);
        float blast = blastFilter.process(n) * strike(t, 0.001f, blastDecay) * 0.9f;
        float boom  = boomFilter2.process(boomFilter1.process(n)) * strike(t, 0.002f, boomDecay) * 3.5f;
        float echo  = echoFilter.process(noise.next()) * strike(t - echoDelay, 0.03f, 0.18f) * echoGain;
        out[i]      = crack + blast + boom + echo;
    }
    return out;
}

std::vector<float> rifleShot() { return gunshot(0.7f, 0x52494631u, 0.006f, 0.045f, 0.12f, 0.09f, 0.35f); }

/// One round of a machine gun; the gun repeats it at its rate of fire, so it is short and dry.
std::vector<float> machineGunShot() { return gunshot(0.3f, 0x4D473432u, 0.004f, 0.03f, 0.06f, 0.05f, 0.12f); }

/// A shell or grenade: sharp crack, a heavy body and a long low rumble with falling debris.
std::vector<float> explosion() {
    Noise    noise(0x45584C31u);
    HighPass crackFilter(1800, kSampleRate);
    LowPass  bodyFilter1(450, kSampleRate), bodyFilter2(450, kSampleRate);
    LowPass  rumbleFilter1(90, kSampleRate), rumbleFilter2(90, kSampleRate);
    HighPass debrisFilter(3000, kSampleRate);
    std::vector<float> out(size_t(2.5f * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t      = timeOf(i);
        float n      = noise.next();
        float crack  = crackFilter.process(n) * strike(t, 0.0005f, 0.012f);
        float body   = bodyFilter2.process(bodyFilter1.process(n)) * strike(t, 0.004f, 0.3f) * 4.0f;
        float rumble = rumbleFilter2.process(rumbleFilter1.process(n)) * strike(t, 0.04f, 0.8f) * 14.0f;
        float grain  = noise.chance(0.004f) ? noise.next() : 0.0f;
        float debris = debrisFilter.process(grain) * strike(t - 0.15f, 0.1f, 0.5f) * 1.5f;
        out[i]       = crack + body + rumble + debris;
    }
    return out;
}

/// A one-second tank engine loop: the firing pulse of a big petrol engine (harmonics of
/// 30 Hz, a whole number of cycles per loop) over low rumble and mechanical rattle. The noise
/// part is cross-faded across the seam so the loop repeats without a click.
std::vector<float> tankEngineLoop() {
    constexpr float  kFiring    = 30.0f;
    constexpr float  kLoop      = 1.0f;
    constexpr float  kCrossFade = 0.1f;
    const size_t     n          = size_t(kLoop * kRate);
    const size_t     fade       = size_t(kCrossFade * kRate);
    Noise            noise(0x54414E4Bu);
    LowPass          rumbleFilter1(220, kSampleRate), rumbleFilter2(220, kSampleRate);
    LowPass          rattleLow(2600, kSampleRate);
    HighPass         rattleHigh(900, kSampleRate);
    std::vector<float> noisy(n + fade);
    for (size_t i = 0; i < noisy.size(); ++i) {
        float t      = timeOf(i);
        float pulse  = std::pow(std::fabs(std::sin(kTwoPi * 0.5f * kFiring * t)), 4.0f);
        float x      = noise.next();
        float rumble = rumbleFilter2.process(rumbleFilter1.process(x)) * (0.4f + pulse) * 5.0f;
        float rattle = rattleHigh.process(rattleLow.process(noise.next())) * (0.3f + 0.7f * pulse) * 0.25f;
        noisy[i]     = rumble + rattle;
    }
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        float t     = timeOf(i);
        float tone  = 0;
        for (int h = 1; h <= 6; ++h) tone += std::sin(kTwoPi * kFiring * float(h) * t) / float(h);
        float noisePart = noisy[i];
        if (i < fade) { // equal-power blend of the continuation past the seam into the start
            float w   = float(i) / float(fade);
            noisePart = noisy[i] * std::sqrt(w) + noisy[n + i] * std::sqrt(1.0f - w);
        }
        out[i] = tone * 0.35f + noisePart;
    }
    return out;
}

/// A boot on packed earth: a dull thump and a short crunch of grit.
std::vector<float> footstep() {
    Noise    noise(0x53544550u);
    LowPass  thumpFilter1(180, kSampleRate), thumpFilter2(180, kSampleRate);
    LowPass  crunchLow(3500, kSampleRate);
    HighPass crunchHigh(900, kSampleRate);
    std::vector<float> out(size_t(0.2f * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        float t      = timeOf(i);
        float thump  = thumpFilter2.process(thumpFilter1.process(noise.next())) * strike(t, 0.003f, 0.03f) * 8.0f;
        float grain  = noise.chance(0.3f) ? noise.next() : 0.0f;
        float crunch = crunchHigh.process(crunchLow.process(grain)) * strike(t - 0.01f, 0.004f, 0.045f) * 0.8f;
        out[i]       = thump + crunch;
    }
    return out;
}

struct Recipe {
    const char* id;
    std::vector<float> (*make)();
    bool loops; ///< Loops keep their seam: no fade at the end.
};

constexpr Recipe kRecipes[] = {
    {"rifle_shot", rifleShot, false},
    {"mg_shot", machineGunShot, false},
    {"explosion", explosion, false},
    {"tank_engine_loop", tankEngineLoop, true},
    {"footstep", footstep, false},
};

} // namespace

std::vector<std::string> clipIds() {
    std::vector<std::string> ids;
    for (const Recipe& r : kRecipes) ids.emplace_back(r.id);
    return ids;
}

bool generate(std::string_view id, WavData& out) {
    for (const Recipe& r : kRecipes) {
        if (id != r.id) continue;
        std::vector<float> samples = r.make();
        if (!r.loops) synth::fadeOutTail(samples, kTailFade, kSampleRate);
        synth::normalize(samples, kPeak);
        out.sampleRate = kSampleRate;
        out.channels   = 1;
        out.samples    = synth::toPcm16(samples);
        return true;
    }
    return false;
}

bool writeAll(const std::string& folder, std::string& error) {
    for (const Recipe& r : kRecipes) {
        WavData wav;
        generate(r.id, wav);
        if (!writeWavFile(folder + "/" + r.id + ".wav", wav, error)) return false;
    }
    return true;
}

} // namespace engine::clipgen
