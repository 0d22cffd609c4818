// The generated sound effects: the committed files are the generator's output, and each clip
// has the shape its use needs (a sharp attack that dies away, or a seamless loop).

#include "engine/audio/ClipGenerator.h"
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace engine {
namespace {

/// Root mean square of samples [from, to) relative to full scale.
double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

int largestStep(const std::vector<int16_t>& s) {
    int step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

struct ClipCase {
    const char* id;
    double      seconds;
    bool        loops;
};

const ClipCase kClips[] = {
    {"rifle_shot", 0.7, false}, {"mg_shot", 0.3, false}, {"explosion", 2.5, false},
    {"tank_engine_loop", 1.0, true}, {"footstep", 0.2, false},
};

TEST(ClipGenerator, MakesEveryClipItListsAndNothingElse) {
    std::vector<std::string> ids;
    for (const auto& c : kClips) ids.emplace_back(c.id);
    EXPECT_EQ(clipgen::clipIds(), ids);
    WavData wav;
    EXPECT_FALSE(clipgen::generate("bagpipes", wav));
}

TEST(ClipGenerator, CommittedFilesAreTheGeneratorsOutput) {
    for (const auto& c : kClips) {
        WavData made, committed;
        std::string error;
        ASSERT_TRUE(clipgen::generate(c.id, made));
        ASSERT_TRUE(readWavFile(contentPath(std::string("audio/") + c.id + ".wav"), committed, error)) << error;
        ASSERT_EQ(made.samples.size(), committed.samples.size()) << c.id << ": run `bocage clips` and commit";
        // One step of rounding apart at most: libm may differ in the last bit between machines.
        int worst = 0;
        for (size_t i = 0; i < made.samples.size(); ++i) worst = std::max(worst, std::abs(made.samples[i] - committed.samples[i]));
        EXPECT_LE(worst, 1) << c.id << ": run `bocage clips` and commit";
    }
}

TEST(ClipGenerator, ClipsHaveTheShapeTheGameExpects) {
    const size_t fiftyMs = clipgen::kSampleRate / 20;
    for (const auto& c : kClips) {
        WavData w;
        ASSERT_TRUE(clipgen::generate(c.id, w));
        const auto& s = w.samples;
        EXPECT_EQ(w.sampleRate, clipgen::kSampleRate);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(s.size(), size_t(std::lround(c.seconds * clipgen::kSampleRate))) << c.id;
        int peak = 0;
        for (int16_t x : s) peak = std::max(peak, std::abs(int(x)));
        EXPECT_NEAR(peak, 0.89 * 32767, 2) << c.id << " is normalised";

        if (c.loops) {
            // The seam from the last sample back to the first is no jump the clip does not make anyway.
            EXPECT_LE(std::abs(s.back() - s.front()), largestStep(s)) << c.id;
            EXPECT_GT(rms(s, s.size() - fiftyMs, s.size()), 0.5 * rms(s, 0, fiftyMs)) << c.id << " sounds throughout";
        } else {
            EXPECT_GT(rms(s, 0, fiftyMs), 8 * rms(s, s.size() - fiftyMs, s.size())) << c.id << " dies away";
            EXPECT_LE(std::abs(s.back()), 1) << c.id << " ends without a click";
        }
    }
}

TEST(ClipGenerator, WritesFilesAndNamesTheOneItCannotWrite) {
    const auto dir = std::filesystem::temp_directory_path() / ("bocage-clipgen-test-" + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(clipgen::writeAll(dir.string(), error)) << error;
    for (const auto& c : kClips) EXPECT_TRUE(std::filesystem::exists(dir / (std::string(c.id) + ".wav"))) << c.id;
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(clipgen::writeAll("/proc/bocage-no-such-place", error));
    EXPECT_EQ(error, "/proc/bocage-no-such-place/rifle_shot.wav: cannot be written");
}

} // namespace
} // namespace engine
