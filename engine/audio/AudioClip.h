#pragma once
// A sound as 16-bit PCM samples in memory, loaded from content/audio/<id>.wav or made in code.

#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string id, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& id() const { return mId; }
    int                sampleRate() const { return mSampleRate; } ///< Frames per second.
    int                channels() const { return mChannels; }     ///< 1 (mono) or 2 (stereo).
    /// Interleaved samples, channels() per frame.
    const std::vector<int16_t>& samples() const { return mSamples; }
    int64_t                     frameCount() const { return int64_t(mSamples.size()) / mChannels; }
    /// Seconds of sound at pitch 1: exactly frameCount() / sampleRate().
    double length() const { return double(frameCount()) / mSampleRate; }

private:
    std::string          mId;
    int                  mSampleRate;
    int                  mChannels;
    std::vector<int16_t> mSamples;
};

/// Clips load from content/audio/<id>.wav (16-bit PCM, mono or stereo).
template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> load(std::string_view id, std::string& error);
};

} // namespace engine
