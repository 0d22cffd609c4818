#pragma once
// Reading and writing RIFF/WAVE files of 16-bit PCM samples, mono or stereo.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Decoded contents of a WAV file.
struct WavData {
    int                  sampleRate = 0; ///< Frames per second.
    int                  channels   = 0; ///< 1 or 2.
    std::vector<int16_t> samples;        ///< Interleaved, channels per frame.
};

/// Decodes a whole file's bytes; on failure sets `error` to what is wrong and at which byte.
bool parseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error);
/// Reads and decodes `path`; errors start with the path.
bool readWavFile(const std::string& path, WavData& out, std::string& error);

/// The bytes of a canonical 44-byte-header PCM WAV file.
std::vector<uint8_t> encodeWav(const WavData& wav);
/// Writes `wav` to `path`, creating missing folders; errors start with the path.
bool writeWavFile(const std::string& path, const WavData& wav, std::string& error);

} // namespace engine
