// WAV decoding: real files written and read back, broken files rejected with the reason and
// the place, and clip lengths exact from the sample count.

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes WAV bytes into a temporary folder, reads them back through the codec and the clip loader,
// and compares samples, error texts and lengths. A generated stereo ramp is the common input: it
// is encoded whole for the round trip, or encoded and then damaged at fixed byte offsets for the
// rejection table. The loader tests go one step further and look clips up by id below the content
// folder, first with that folder pointed at the temporary one, then with the clips the game ships.
class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the run's seed are part of the folder name, so two tests of this
        // fixture running side by side do not delete each other's files in TearDown.
        mDir = fs::temp_directory_path() / ("bocage-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    std::string writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (mDir / name).string();
        // The stream is a temporary, so it is flushed and closed when this statement ends and the
        // path can be read at once. Binary mode keeps Windows from expanding newline bytes inside
        // the samples.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Interleaves left and right samples that differ in sign and slope, so swapped channels or
    // shifted samples show up. For 1000 frames the left side climbs from -30000 to -23007 and the
    // right falls from 0 to -2997. Up to 8967 frames fit in 16 bits without wrapping.
    static WavData stereoRamp(int frames) {
        WavData w{44100, 2, {}};
        for (int i = 0; i < frames; ++i) {
            w.samples.push_back(int16_t(i * 7 - 30000));
            w.samples.push_back(int16_t(-i * 3));
        }
        return w;
    }

    fs::path mDir;
};

TEST_F(WavFileTest, WrittenFileReadsBackSampleForSample) {
    const WavData original = stereoRamp(1000);
    std::string   error;
    const std::string path = (mDir / "sub/ramp.wav").string();
    ASSERT_TRUE(writeWavFile(path, original, error)) << error;
    WavData read;
    ASSERT_TRUE(readWavFile(path, read, error)) << error;
    EXPECT_EQ(read.sampleRate, 44100);
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.samples, original.samples);
}

TEST_F(WavFileTest, SkipsChunksItDoesNotUse) {
    // A LIST chunk of odd size (padded) between fmt and data, as some editors write.
    std::vector<uint8_t> bytes = encodeWav(stereoRamp(10));
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where the 12-byte RIFF header and the 24-byte fmt chunk end. The inserted chunk
    // states 3 bytes but occupies 4, so a parser that forgets the pad byte would look for the data
    // chunk one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    WavData     read;
    std::string error;
    ASSERT_TRUE(parseWav(bytes, read, error)) << error;
    EXPECT_EQ(read.samples, stereoRamp(10).samples);
}

TEST_F(WavFileTest, BrokenFilesAreRejectedWithTheReason) {
    struct Case {
        const char* what;
        void (*breakIt)(std::vector<uint8_t>&);
        const char* expected;
    };
    // The offsets assume the 44-byte header of encodeWav: format at 20, channels at 22, rate at
    // 24, bits at 34, data size at 40. Ten stereo frames make 40 data bytes, 84 in total; cutting
    // 10 leaves 74, of which 30 follow the header. In the last case 38 bytes are 9.5 frames of 4
    // bytes.
    const Case cases[] = {
        {"not a wav", [](std::vector<uint8_t>& b) { b.assign({'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}); }, "not a RIFF/WAVE file"},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "not a RIFF/WAVE file"},
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }, "'data' chunk at byte 36 claims 40 bytes but only 30 remain"},
        {"8-bit", [](std::vector<uint8_t>& b) { b[34] = 8; }, "fmt chunk at byte 12: 8-bit samples"},
        {"3 channels", [](std::vector<uint8_t>& b) { b[22] = 3; }, "3 channels"},
        {"float format", [](std::vector<uint8_t>& b) { b[20] = 3; }, "format 3 is not PCM"},
        {"no sample rate", [](std::vector<uint8_t>& b) { b[24] = b[25] = b[26] = b[27] = 0; }, "sample rate 0 is out of range"},
        {"no data chunk", [](std::vector<uint8_t>& b) { b.resize(36); }, "no data chunk"},
        {"no fmt chunk", [](std::vector<uint8_t>& b) { b.erase(b.begin() + 12, b.begin() + 36); }, "no fmt chunk"},
        {"half a frame", [](std::vector<uint8_t>& b) { b[40] = 38; b.resize(b.size() - 2); }, "not a whole, non-zero number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodeWav(stereoRamp(10));
        c.breakIt(bytes);
        const std::string path = writeBytes("broken.wav", bytes);
        WavData     read;
        std::string error;
        EXPECT_FALSE(readWavFile(path, read, error)) << c.what;
        // Searching backwards from position 0 can match at the start alone, so this checks that
        // the message begins with the file's path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(WavFileTest, ClipLengthIsExactlyFramesOverRate) {
    const std::string oldContent = contentDir();
    // The loader finds clips by id below the content folder, a setting that outlives this test. It
    // is put back at the end so that later tests find the shipped clips.
    setContentDir(mDir.string());
    std::string error;
    struct Case {
        const char* id;
        int         rate, channels, frames;
    };
    for (const Case& c : {Case{"odd_mono", 22050, 1, 12345}, Case{"stereo", 44100, 2, 44100}, Case{"one_frame", 8000, 1, 1}}) {
        WavData w{c.rate, c.channels, std::vector<int16_t>(size_t(c.frames * c.channels), 100)};
        ASSERT_TRUE(writeWavFile(contentPath(std::string("audio/") + c.id + ".wav"), w, error)) << error;
        auto clip = AssetLoader<AudioClip>::load(c.id, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->frameCount(), c.frames) << c.id;
        // Exact comparison is intended: dividing the whole frame count by the rate in double gives
        // the same bits on both sides, while a length kept as float or summed up would differ, for
        // example for 12345 / 22050.
        EXPECT_EQ(clip->length(), double(c.frames) / c.rate) << c.id;
        EXPECT_EQ(clip->id(), c.id);
    }
    EXPECT_FALSE(AssetLoader<AudioClip>::load("missing", error));
    EXPECT_EQ(error, contentPath("audio/missing.wav") + ": cannot be opened");
    // A folder bearing the clip's file name passes a plain existence check, so the loader has to
    // tell it apart from a missing file.
    fs::create_directories(mDir / "audio" / "folder.wav");
    EXPECT_FALSE(AssetLoader<AudioClip>::load("folder", error));
    EXPECT_EQ(error, contentPath("audio/folder.wav") + ": is a folder, not a WAV file");
    EXPECT_FALSE(AssetLoader<AudioClip>::load("../escape", error));
    EXPECT_NE(error.find("not a valid clip id"), std::string::npos) << error;
    setContentDir(oldContent);
}

TEST(ShippedClips, LoadWithTheirExactLengths) {
    struct Case {
        const char* id;
        int64_t     frames;
    };
    // At 22050 Hz these counts are 0.7, 0.3, 2.5, 1 and 0.2 seconds. Replacing a shipped clip with
    // one of another length means changing its count here.
    for (const Case& c : {Case{"rifle_shot", 15435}, Case{"mg_shot", 6615}, Case{"explosion", 55125},
                          Case{"tank_engine_loop", 22050}, Case{"footstep", 4410}}) {
        std::string error;
        auto        clip = AssetCache<AudioClip>::get(c.id, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate(), 22050) << c.id;
        EXPECT_EQ(clip->channels(), 1) << c.id;
        EXPECT_EQ(clip->frameCount(), c.frames) << c.id;
        EXPECT_EQ(clip->length(), double(c.frames) / 22050.0) << c.id;
    }
}

} // namespace
} // namespace engine
