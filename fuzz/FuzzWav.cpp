// WAV files: a broken one is refused with the reason; one that decodes encodes back to the
// same samples.

#include "engine/audio/WavFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavData wav;
    std::string     error;
    if (!engine::parseWav({data, size}, wav, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    engine::WavData again;
    if (!engine::parseWav(engine::encodeWav(wav), again, error) || again.samples != wav.samples ||
        again.sampleRate != wav.sampleRate || again.channels != wav.channels)
        __builtin_trap();
    return 0;
}
