/*
 * Converts between the bytes of a RIFF/WAVE file and a WavData of 16-bit samples. Reading goes
 * from the file to a byte vector to parseWav, which walks the chunks, has readFormat check the
 * format, and decodes the samples only once every check has passed. Writing runs the other way:
 * encodeWav builds the whole file in memory and writeWavFile stores it. Failures come back as
 * false plus a message, to which the file functions prepend the path.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int      kMaxSampleRate     = 192000;
constexpr uint16_t kFormatPcm         = 1;
constexpr uint16_t kFormatExtensible  = 0xFFFE;
constexpr size_t   kRiffHeaderSize    = 12;
constexpr size_t   kChunkHeaderSize   = 8;
constexpr size_t   kPcmFormatSize     = 16;
constexpr size_t   kExtensibleFmtSize = 40;
constexpr size_t   kSubFormatOffset   = 24; ///< Inside an extensible fmt chunk: the sub-format GUID.

// Bytes are combined low one first, whatever the host's byte order: 0x22 0x56 gives 0x5622, which
// is 22050.
uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
bool     tagIs(const uint8_t* p, const char* tag) { return std::equal(p, p + 4, tag); }

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low half first, so 22050 is written as 22 56 00 00 and read32 gets it back.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// The caller has already checked that `size` bytes are readable at `p`; `offset` serves only the
// error text.
bool readFormat(const uint8_t* p, size_t size, size_t offset, WavData& out, std::string& error) {
    const std::string where = "fmt chunk at byte " + std::to_string(offset);
    if (size < kPcmFormatSize) {
        error = where + ": " + std::to_string(size) + " bytes, needs at least 16";
        return false;
    }
    uint16_t format = read16(p);
    if (format == kFormatExtensible) {
        // The size test must come first, since it keeps the read at offset 24 inside the chunk.
        // The first two bytes of the sub-format hold the actual format code.
        if (size < kExtensibleFmtSize || read16(p + kSubFormatOffset) != kFormatPcm) {
            error = where + ": extensible format that is not PCM";
            return false;
        }
    } else if (format != kFormatPcm) {
        error = where + ": format " + std::to_string(format) + " is not PCM (1)";
        return false;
    }
    out.channels   = read16(p + 2);
    out.sampleRate = int(read32(p + 4));
    int bits       = read16(p + 14);
    if (out.channels != 1 && out.channels != 2) {
        error = where + ": " + std::to_string(out.channels) + " channels; only mono and stereo are supported";
        return false;
    }
    // A stored rate above the int range turns negative in the cast, so the lower bound rejects it
    // too.
    if (out.sampleRate <= 0 || out.sampleRate > kMaxSampleRate) {
        error = where + ": sample rate " + std::to_string(out.sampleRate) + " is out of range";
        return false;
    }
    if (bits != 16) {
        error = where + ": " + std::to_string(bits) + "-bit samples; only 16-bit PCM is supported";
        return false;
    }
    return true;
}

} // namespace

// On failure `out` may already hold the channels and rate, but never samples.
bool parseWav(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    out = {};
    if (bytes.size() < kRiffHeaderSize || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool            haveFormat = false;
    const uint8_t*  data       = nullptr;
    size_t          dataSize   = 0;
    size_t          dataOffset = 0;
    size_t          pos        = kRiffHeaderSize;
    // Requiring a full chunk header keeps `avail` from wrapping below zero; fewer than 8 trailing
    // bytes are ignored.
    while (pos + kChunkHeaderSize <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t         size  = read32(chunk + 4);
        size_t         avail = bytes.size() - pos - kChunkHeaderSize;
        std::string    name(reinterpret_cast<const char*>(chunk), 4);
        // Past this check the whole chunk body lies inside `bytes`, which readFormat and the
        // sample loop rely on.
        if (size > avail) {
            error = "'" + name + "' chunk at byte " + std::to_string(pos) + " claims " + std::to_string(size) +
                    " bytes but only " + std::to_string(avail) + " remain (truncated file?)";
            return false;
        }
        // Other chunks are skipped, fmt and data may come in either order, and a repeated one
        // replaces the earlier.
        if (tagIs(chunk, "fmt ")) {
            if (!readFormat(chunk + kChunkHeaderSize, size, pos, out, error)) return false;
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            data       = chunk + kChunkHeaderSize;
            dataSize   = size;
            dataOffset = pos;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes. If the last pad byte is absent, `pos` just
        // passes the end and the loop stops.
        pos += kChunkHeaderSize + size + (size & 1); // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    // readFormat allowed only 1 or 2 channels, so the divisor is 2 or 4, never zero. Ten bytes of
    // stereo data leave a remainder of 2 and are refused.
    const size_t frameBytes = size_t(out.channels) * 2;
    if (dataSize == 0 || dataSize % frameBytes != 0) {
        error = "data chunk at byte " + std::to_string(dataOffset) + ": " + std::to_string(dataSize) +
                " bytes is not a whole, non-zero number of " + std::to_string(frameBytes) + "-byte frames";
        return false;
    }
    out.samples.resize(dataSize / 2);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(read16(data + 2 * i));
    return true;
}

bool readWavFile(const std::string& path, WavData& out, std::string& error) {
    // A folder opens as an empty stream, which would read as "not a RIFF/WAVE file".
    std::error_code kind;
    // With an error code this does not throw; a missing path gives false and is reported by the
    // failed open below.
    if (std::filesystem::is_directory(path, kind)) {
        error = path + ": is a folder, not a WAV file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!parseWav(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::vector<uint8_t> encodeWav(const WavData& wav) {
    const uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. A hundred mono samples give 200 data bytes, a RIFF size of 236 and
    // a 244-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, uint32_t(kPcmFormatSize));
    put16(out, kFormatPcm);
    put16(out, uint16_t(wav.channels));
    put32(out, uint32_t(wav.sampleRate));
    // Bytes per second, then bytes per frame: 44100 and 2 for mono at 22050.
    put32(out, uint32_t(wav.sampleRate * wav.channels * 2));
    put16(out, uint16_t(wav.channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : wav.samples) put16(out, uint16_t(s));
    return out;
}

bool writeWavFile(const std::string& path, const WavData& wav, std::string& error) {
    std::error_code ec;
    auto            folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create. If creating one fails, the open below fails
    // and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    auto          bytes = encodeWav(wav);
    if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace engine
