/*
 * Makes clips from samples passed in or read from a WAV file chosen by id.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Content.h"

namespace engine {

AudioClip::AudioClip(std::string id, int sampleRate, int channels, std::vector<int16_t> samples)
    : mId(std::move(id)), mSampleRate(sampleRate), mChannels(channels), mSamples(std::move(samples)) {}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::load(std::string_view id, std::string& error) {
    // The id becomes part of a file path, so an empty one or one containing two dots in a row is
    // refused before reading.
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid clip id";
        return nullptr;
    }
    WavData wav;
    if (!readWavFile(contentPath("audio/" + std::string(id) + ".wav"), wav, error)) return nullptr;
    return std::make_shared<AudioClip>(std::string(id), wav.sampleRate, wav.channels, std::move(wav.samples));
}

} // namespace engine
