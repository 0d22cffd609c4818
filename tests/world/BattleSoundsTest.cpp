// Each battlefield as the menu loads it carries the battle's sound services filled with clips that
// load: the battle manager's sound lists, the voice library of both sides and the crow call; and
// its HUD carries the frame-rate counter that the menu's hidden switch turns on.

#include "battle/manager/CombatAssetHolder.h"
#include "contracts/StoreKeys.h"
#include "frontend/FPS_Counter_CS.h"
#include "world/AudioMgr.h"
#include "world/EnvironmentAudioController.h"

#include "support/TempDir.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/store/ProcessStore.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace world_test {
namespace {

using battle::CombatAssetHolder;

struct Battlefield {
    const char* scene;
    int         buildIndex;
};
const Battlefield kBattlefields[] = {{"Farmland", 1}, {"Village", 2}};

void PrintTo(const Battlefield& b, std::ostream* os) { *os << b.scene; }
std::string nameOf(const testing::TestParamInfo<Battlefield>& p) { return p.param.scene; }

/// Every sound list of the battle manager, by its setting name.
struct HolderList {
    const char*                           name;
    engine::ClipList CombatAssetHolder::* list;
};
const HolderList kHolderLists[] = {
    {"hitBulletEfs", &CombatAssetHolder::hitBulletEfs},
    {"hitCDEfs", &CombatAssetHolder::hitCDEfs},
    {"DeathSounds", &CombatAssetHolder::DeathSounds},
    {"DgSounds", &CombatAssetHolder::DgSounds},
    {"cdSay_us", &CombatAssetHolder::cdSay_us},
    {"cdSay_jp", &CombatAssetHolder::cdSay_jp},
    {"T0_Gun", &CombatAssetHolder::T0_Gun},
    {"T1_Gun", &CombatAssetHolder::T1_Gun},
    {"TreeDown", &CombatAssetHolder::TreeDown},
    {"ArtilleryExplosionSounds", &CombatAssetHolder::ArtilleryExplosionSounds},
    {"ArtilleryIncomingSounds", &CombatAssetHolder::ArtilleryIncomingSounds},
};

/// "name" when the list is empty or one of its clips did not load.
void noteUnfilled(const std::string& name, const engine::ClipList& clips, std::vector<std::string>& unfilled) {
    bool loaded = !clips.empty();
    for (const auto& clip : clips) loaded = loaded && clip.asset;
    if (!loaded) unfilled.push_back(name);
}

/// The clips of a list written as its ids, each loaded (null when it does not load).
engine::ClipList clipsNamed(const nlohmann::json& ids) {
    engine::ClipList clips;
    for (const nlohmann::json& id : ids) {
        std::string error;
        clips.push_back({id.get<std::string>(), engine::AssetCache<engine::AudioClip>::get(id.get<std::string>(), error)});
    }
    return clips;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// The battle scene as the menu loads it: a 1280 x 720 screen and the settings store as given.
class BattleScene : public ::testing::TestWithParam<Battlefield> {
protected:
    BattleScene() {
        engine::screen::set(1280, 720);
        engine::store::instance().openInMemory();
        world.system<engine::nav::NavigationSystem>().setCacheDirectory(testing_support::freshTempDir("battle-sounds"));
    }

    void load() {
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
        world.scenes().loadScene(GetParam().buildIndex);
        world.step(kFrame);
        ASSERT_EQ(world.scenes().activeSceneName(), GetParam().scene);
    }

    static constexpr float kFrame = 1.0f / 30.0f;
    engine::World world;
};

TEST_P(BattleScene, EverySoundListIsFilledWithClipsThatLoad) {
    ASSERT_NO_FATAL_FAILURE(load());
    std::vector<std::string> unfilled;

    const CombatAssetHolder* holder = world.findFirst<CombatAssetHolder>(true);
    ASSERT_NE(holder, nullptr);
    for (const HolderList& l : kHolderLists) noteUnfilled(std::string("CombatAssetHolder.") + l.name, holder->*l.list, unfilled);
    if (!holder->AIJetHitEf) unfilled.push_back("CombatAssetHolder.AIJetHitEf");
    if (!holder->hitEf) unfilled.push_back("CombatAssetHolder.hitEf (source)");
    if (!holder->ArtilleryIncomingAudioSource) unfilled.push_back("CombatAssetHolder.ArtilleryIncomingAudioSource");

    // The voice library: every one of its settings is the list of one occasion for one side.
    const world::AudioMgr* voices = world.findFirst<world::AudioMgr>(true);
    if (!voices) unfilled.push_back("AudioMgr (missing)");
    else
        for (const engine::SettingDecl* s : world::AudioMgr::StaticType().allSettings()) {
            nlohmann::json ids;
            s->write(*voices, ids);
            noteUnfilled("AudioMgr." + s->name, clipsNamed(ids), unfilled);
        }

    const world::EnvironmentAudioController* ambience = world.findFirst<world::EnvironmentAudioController>(true);
    if (!ambience) unfilled.push_back("EnvironmentAudioController (missing)");
    else {
        if (!ambience->sorsa) unfilled.push_back("EnvironmentAudioController.sorsa");
        if (!ambience->crows) unfilled.push_back("EnvironmentAudioController.crows");
    }

    EXPECT_TRUE(unfilled.empty()) << GetParam().scene << " has no sound in: " << joined(unfilled);
}

/// The stored switch as the menu leaves it, and whether the counter shows.
struct SwitchCase {
    int  showF;
    bool shown;
};

class FrameRateInBattle : public BattleScene {};

TEST_P(FrameRateInBattle, TheStoredSwitchShowsOrHidesTheCounter) {
    for (const SwitchCase c : {SwitchCase{1, true}, SwitchCase{0, false}}) {
        SCOPED_TRACE("ShowF " + std::to_string(c.showF));
        engine::store::instance().setInt(contracts::keys::kShowFps, c.showF);
        ASSERT_NO_FATAL_FAILURE(load());
        frontend::FPS_Counter_CS* counter = world.findFirst<frontend::FPS_Counter_CS>(true);
        ASSERT_NE(counter, nullptr) << "no frame-rate counter in the HUD";
        const auto* text = counter->object().getComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        world.run(1.0f, kFrame);
        EXPECT_TRUE(counter->object().activeInHierarchy());
        EXPECT_EQ(counter->enabled(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(text->text, "");
            continue;
        }
        // Frames step at a fixed 1/30 s of real time: the reading is 30, or 29 where the
        // elapsed time rounds up past half a second.
        int fps = 0;
        ASSERT_EQ(std::sscanf(text->text.c_str(), "%d FPS", &fps), 1) << text->text;
        EXPECT_EQ(text->text, std::to_string(fps) + " FPS");
        EXPECT_GE(fps, 29);
        EXPECT_LE(fps, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Battlefields, BattleScene, ::testing::ValuesIn(kBattlefields), nameOf);
INSTANTIATE_TEST_SUITE_P(Battlefields, FrameRateInBattle, ::testing::ValuesIn(kBattlefields), nameOf);

} // namespace
} // namespace world_test
