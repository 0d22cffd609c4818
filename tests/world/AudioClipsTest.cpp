// The committed voice lines, knife shouts, hurt and death sounds, crow call, footsteps (single ones
// and the player's walking and running loops) and battle sounds (incoming shells, hits on the
// player, falling trees): every clip a scene can name loads as an asset in the shape the game
// plays, and the set stays small.

#include "world/AudioMgr.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace world_test {
namespace {

namespace fs = std::filesystem;

constexpr int       kRate          = 22050;
constexpr uintmax_t kSetBudget     = 2u * 1024u * 1024u; ///< Bytes all the clips below may take together.
constexpr int       kMinVariants   = 2;
constexpr int       kMaxVariants   = 3;
constexpr double    kAudibleRms    = 0.03; ///< Of full scale: not silent.
constexpr double    kVoiceShortest = 0.2, kVoiceLongest = 1.5; ///< Seconds.

/// A family of clips "<prefix>1", "<prefix>2", ... (or one clip when `count` is 0).
struct Family {
    const char* prefix;
    int         count;
    double      shortest, longest; ///< Seconds.
};

const Family kFamilies[] = {
    {"soldier/hurt_", 4, 0.15, 0.6},
    {"soldier/death_", 4, 0.4, 1.2},
    {"ambient/crows", 0, 0.6, 2.0},
    {"steps/step_", 4, 0.08, 0.3},
    {"steps/walking", 0, 0.6, 1.2}, // two steps: a loop of left and right foot
    {"steps/running", 0, 0.4, 0.9},
    {"voice/cdSay_us_", 3, kVoiceShortest, kVoiceLongest},
    {"voice/cdSay_jp_", 3, kVoiceShortest, kVoiceLongest},
    {"battle/incoming_", 2, 1.0, 1.6},
    {"battle/bullet_hit_", 2, 0.1, 0.3},
    {"battle/knife_hit_", 2, 0.15, 0.35},
    {"battle/tree_down_", 2, 2.0, 3.0},
};

std::string fileOf(const std::string& id) { return engine::contentPath("audio/" + id + ".wav"); }

/// Variants "<name>_1", "<name>_2", ... that exist, in order.
std::vector<std::string> variantsOf(const std::string& name) {
    std::vector<std::string> ids;
    for (int n = 1; fs::exists(fileOf(name + "_" + std::to_string(n))); ++n) ids.push_back(name + "_" + std::to_string(n));
    return ids;
}

/// Loads `id` through the asset cache and checks the format every game clip has.
void expectPlayableClip(const std::string& id, double shortest, double longest) {
    std::string error;
    auto        clip = engine::AssetCache<engine::AudioClip>::get(id, error);
    ASSERT_TRUE(clip) << id << ": " << error;
    EXPECT_EQ(clip->sampleRate(), kRate) << id;
    EXPECT_EQ(clip->channels(), 1) << id;
    EXPECT_GE(clip->length(), shortest) << id;
    EXPECT_LE(clip->length(), longest) << id;
    double sum = 0;
    for (int16_t s : clip->samples()) sum += double(s) * s;
    const double rms = std::sqrt(sum / double(clip->samples().size())) / 32768.0;
    EXPECT_GT(rms, kAudibleRms) << id << " is audible";
}

TEST(AudioClips, EveryVoiceListHasTwoOrThreeVariantsThatLoad) {
    int lists = 0;
    for (const engine::SettingDecl* s : world::AudioMgr::StaticType().allSettings()) {
        const std::string name = s->name;
        if (name.rfind("us_", 0) != 0 && name.rfind("jp_", 0) != 0) continue;
        ++lists;
        const auto ids = variantsOf("voice/" + name);
        EXPECT_GE(int(ids.size()), kMinVariants) << name;
        EXPECT_LE(int(ids.size()), kMaxVariants) << name;
        for (const std::string& id : ids) expectPlayableClip(id, kVoiceShortest, kVoiceLongest);
    }
    EXPECT_EQ(lists, 16);
}

TEST(AudioClips, ShoutHurtDeathCrowStepAndBattleClipsLoad) {
    for (const Family& f : kFamilies) {
        if (f.count == 0) {
            expectPlayableClip(f.prefix, f.shortest, f.longest);
            continue;
        }
        for (int n = 1; n <= f.count; ++n) expectPlayableClip(f.prefix + std::to_string(n), f.shortest, f.longest);
        EXPECT_FALSE(fs::exists(fileOf(f.prefix + std::to_string(f.count + 1)))) << f.prefix << ": more variants than listed";
    }
}

TEST(AudioClips, TheWholeSetStaysWithinItsBudget) {
    uintmax_t bytes = 0;
    for (const char* folder : {"voice", "soldier", "ambient", "steps", "battle"})
        for (const auto& entry : fs::directory_iterator(engine::contentPath(std::string("audio/") + folder)))
            if (entry.path().extension() == ".wav") bytes += entry.file_size();
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, kSetBudget);
}

} // namespace
} // namespace world_test
