// The battle's sound services on the real audio system: the pooled impact players, the crow
// call, footsteps, the voice library, the tank gun's fire sound and the sound re-enabler.

#include "support/WorldFixture.h"

#include "battle/manager/CombatAssetHolder.h"
#include "touch/qx_TouchHelper.h"
#include "world/AudioMgr.h"
#include "world/AudoEnable.h"
#include "world/EnvironmentAudioController.h"
#include "world/FootStepEmitter.h"
#include "world/ShootHitEfLib.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace world_test {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayRecord;

// These tests run the battle's sound components in a test world and judge them mostly by the play
// records the audio system keeps: clip, object, position, volume, pitch and start time. The base
// fixture supplies committed clips, sources that stay quiet until told, and a filter over the
// records by object name. The derived fixtures add an impact sound pool woken with its template
// already set, and a voice library built from JSON. In each test the components get their clips
// and sources before the frame, activation or call that uses them, and the records are read
// afterwards.
class AudioServices : public testing_support::WorldFixture {
protected:
    AudioServices() {
        engine::store::instance().openInMemory();
        // A fixed seed makes engine::random give the same draws on each run, so checks on spread
        // and frequency do not pass one time and fail the next.
        engine::random::seed(20240611);
    }

    engine::AudioSystem& audio() { return world.system<engine::AudioSystem>(); }

    /// A committed clip, loaded as the scenes load it.
    static engine::AssetRef<AudioClip> clip(const std::string& id) {
        std::string error;
        auto        loaded = engine::AssetCache<AudioClip>::get(id, error);
        // This is EXPECT because gtest's ASSERT macros return void and cannot stand in a function
        // that returns a value. After a failed load the test goes on with a reference whose asset
        // is null.
        EXPECT_TRUE(loaded) << error;
        return {id, loaded};
    }
    static engine::ClipList clips(std::initializer_list<const char*> ids) {
        engine::ClipList out;
        for (const char* id : ids) out.push_back(clip(id));
        return out;
    }

    /// A silent-until-told source on a new object.
    AudioSource* source(const std::string& name) {
        auto* s        = spawn<AudioSource>(name);
        // Switched off so that the source adds no record of its own on waking; many tests compare
        // exact record counts.
        s->playOnAwake = false;
        return s;
    }

    /// What the audio system played from sources on objects named `object`.
    std::vector<PlayRecord> playedBy(const std::string& object) {
        // Records are copied, so the result stays valid when later sounds are added. The name must
        // match in full, which keeps "Ambience1" apart from "Ambience10", but objects that share a
        // name are lumped together.
        std::vector<PlayRecord> out;
        for (const PlayRecord& r : audio().played())
            if (r.object == object) out.push_back(r);
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// The impact sound pool of the battle manager.

class ImpactPool : public AudioServices {
protected:
    battle::CombatAssetHolder* holder = nullptr;

    ImpactPool() {
        engine::Object* manager = world.createObject("BattleManager");
        // The manager stays off while it is put together, so the holder already has its player
        // template when setActive(true) wakes it.
        manager->setActive(false);
        holder                   = manager->addComponent<battle::CombatAssetHolder>();
        holder->AIJetGunHitADObj = engine::TemplateRef{"battle_impact_sound", &engine::templateById("battle_impact_sound")};
        manager->setActive(true);
        frame();
    }

    /// Takes every player of the pool.
    std::vector<battle::AudioSourceLib*> takeAll() {
        // The loop ends because getAD marks each player as taken when it hands it out and returns
        // null once none is free. Nothing is given back here, so the pool stays empty until the
        // caller plays the players and their clips run out.
        std::vector<battle::AudioSourceLib*> taken;
        while (battle::AudioSourceLib* lib = holder->getAD()) taken.push_back(lib);
        return taken;
    }
};

TEST_F(ImpactPool, WithEveryPlayerBusyAnImpactIsSkippedUntilTheShortestClipIsOver) {
    const auto shortClip = clip("steps/step_2");
    const auto longClip  = clip("ambient/crows");
    // Guards the timing below. Every player is held for its clip plus the same 0.2 s, so a gap of
    // over 0.3 s between the clips leaves the long ones busy when the short one is checked.
    ASSERT_LT(shortClip->length() + 0.3, longClip->length());
    std::vector<battle::AudioSourceLib*> players = takeAll();
    ASSERT_EQ(players.size(), size_t(battle::kAircraftImpactSounds));
    // Index 3 is not the first in the list, so getting this player back later shows that the pool
    // looks for a free one and does not just return its first.
    players[3]->PlayerEF({10.0f, 0.0f, 5.0f}, shortClip.asset);
    for (battle::AudioSourceLib* p : players)
        if (p != players[3]) p->PlayerEF({0.0f, 0.0f, 0.0f}, longClip.asset);
    const size_t playedBefore = audio().played().size();
    ASSERT_EQ(playedBefore, players.size());
    const auto shortPlays = std::count_if(audio().played().begin(), audio().played().end(), [](const PlayRecord& r) {
        return r.clip == "steps/step_2" && r.position == engine::Vec3(10.0f, 0.0f, 5.0f);
    });
    EXPECT_EQ(shortPlays, 1) << "a player sounds where it was sent";

    EXPECT_EQ(holder->getAD(), nullptr) << "a seventh impact finds every player busy: its sound is skipped";

    // For a clip of 0.25 s this gives 0.45 s. The two checks lie on either side of that moment:
    // the first two frames before it, the second one frame after, which allows for a release that
    // is noticed only on the next frame.
    const float freeAt = float(shortClip->length()) + 0.2f;
    seconds(freeAt - 2 * kFrame);
    EXPECT_EQ(holder->getAD(), nullptr) << "still taken until 0.2 s after its clip";
    seconds(3 * kFrame);
    battle::AudioSourceLib* next = holder->getAD();
    ASSERT_EQ(next, players[3]) << "the player of the shortest clip is free first";
    next->PlayerEF({-4.0f, 1.0f, 2.0f}, shortClip.asset);
    EXPECT_EQ(audio().played().size(), playedBefore + 1);
    // The second use has its own position, so a player that kept the place of its first impact
    // would fail here.
    EXPECT_EQ(audio().played().back().position, engine::Vec3(-4.0f, 1.0f, 2.0f));
}

TEST_F(ImpactPool, APlayerGivenNothingToPlayGoesBackToThePoolAtOnce) {
    // One made by hand with no source to play on, beside the pooled ones.
    engine::Object* bare = world.createObject("BareImpact");
    auto*           lib  = bare->addComponent<battle::AudioSourceLib>();
    struct Case {
        const char*                what;
        battle::AudioSourceLib*    player;
        std::shared_ptr<AudioClip> sound;
    };
    battle::AudioSourceLib* pooled = holder->getAD();
    ASSERT_NE(pooled, nullptr);
    const Case cases[] = {
        {"no clip", pooled, nullptr},
        {"no source", lib, clip("steps/step_1").asset},
    };
    for (const Case& c : cases) {
        const size_t playedBefore = audio().played().size();
        // Puts the player in the state it has after being handed out; the handmade one never went
        // through getAD. No frame runs before the check, so PlayerEF itself must clear the flag. A
        // player left in use here would have no clip whose end could free it.
        c.player->isUse           = true;
        c.player->PlayerEF({1.0f, 2.0f, 3.0f}, c.sound);
        EXPECT_FALSE(c.player->isUse) << c.what;
        EXPECT_EQ(audio().played().size(), playedBefore) << c.what;
    }
    // The other pooled players are free too, so this relies on getAD choosing in the same order as
    // before, as well as on the release.
    EXPECT_EQ(holder->getAD(), pooled) << "the pool hands the released player out again";
}

// ---------------------------------------------------------------------------------------------
// The crow call.

TEST_F(AudioServices, CrowsCallOnceBetweenTwoAndSixtySecondsAfterTheStart) {
    // One controller shows only one random moment; 24 of them give enough draws to judge the
    // spread.
    constexpr int   kCallers = 24;
    constexpr float kStep    = 0.05f;
    const auto      crows    = clip("ambient/crows");
    for (int i = 0; i < kCallers; ++i) {
        auto* ambience  = spawn<world::EnvironmentAudioController>("Ambience" + std::to_string(i));
        ambience->crows = crows;
        // The source sits on a second object with the controller's name. Records carry the name of
        // the source's object, so playedBy finds the call under the name used here.
        ambience->sorsa = source("Ambience" + std::to_string(i))->ref<AudioSource>();
    }
    // Half-configured controllers stay silent and harmless.
    spawn<world::EnvironmentAudioController>("NoSource")->crows = crows;
    auto* noClip  = spawn<world::EnvironmentAudioController>("NoClip");
    noClip->sorsa = source("NoClip")->ref<AudioSource>();

    // Runs 2400 frames, to twice the latest start named in the test's title, so a controller that
    // called again would have time to be caught.
    seconds(120.0f, kStep);
    std::vector<double> starts;
    for (int i = 0; i < kCallers; ++i) {
        const auto calls = playedBy("Ambience" + std::to_string(i));
        ASSERT_EQ(calls.size(), 1u) << "caller " << i << " calls exactly once";
        const PlayRecord& call = calls.front();
        EXPECT_EQ(call.clip, "ambient/crows");
        EXPECT_GE(call.startTime, world::kCrowsEarliest) << "caller " << i;
        EXPECT_LE(call.startTime, world::kCrowsLatest + kStep) << "caller " << i << " (within one frame)";
        EXPECT_GE(call.pitch, 0.9f);
        EXPECT_LE(call.pitch, 1.1f);
        EXPECT_GE(call.volume, 0.2f);
        EXPECT_LE(call.volume, 1.0f);
        starts.push_back(call.startTime);
    }
    // For an even draw from 2 to 60 s, one call comes before 15 s with a chance of 13/58, about
    // 0.22. That all 24 miss it happens for roughly one seed in 400, so a change in the order of
    // random draws is unlikely to break this.
    EXPECT_LT(*std::min_element(starts.begin(), starts.end()), 15.0) << "the moment is drawn over the whole range";
    EXPECT_GT(*std::max_element(starts.begin(), starts.end()), 45.0) << "the moment is drawn over the whole range";
    // Only NoClip can be looked up by name. NoSource has nothing to play on, so for it the test is
    // that two minutes pass without trouble.
    EXPECT_TRUE(playedBy("NoClip").empty());
}

// ---------------------------------------------------------------------------------------------
// Footsteps, called by name as the walk animation's events call them.

TEST_F(AudioServices, FootstepsPlayARandomStepClipAtThreeQuartersToFullVolume) {
    auto* steps       = spawn<world::FootStepEmitter>("Body");
    steps->stepSounds = clips({"steps/step_1", "steps/step_2", "steps/step_3", "steps/step_4"});
    steps->AdS        = source("Body")->ref<AudioSource>();
    frame();
    constexpr int kSteps = 200;
    // The call goes by name, so the compiler would not notice a renamed handler; the expected 1
    // does. All 200 steps fall in the same frame, so a step must not wait for the one before it to
    // end.
    for (int i = 0; i < kSteps; ++i) ASSERT_EQ(steps->object().sendMessage("OnFootStep"), 1);

    const auto played = playedBy("Body");
    ASSERT_EQ(played.size(), size_t(kSteps));
    std::map<std::string, int> uses;
    for (const PlayRecord& r : played) {
        ++uses[r.clip];
        EXPECT_TRUE(r.oneShot);
        EXPECT_GE(r.volume, 0.75f);
        EXPECT_LE(r.volume, 1.0f);
    }
    EXPECT_EQ(uses.size(), 4u) << "every step clip comes up";
    // An even pick gives each clip about 50 of the 200 steps. The limit of 25 is half of that,
    // some four standard deviations below, so chance alone hardly reaches it.
    for (const auto& [id, n] : uses) EXPECT_GT(n, kSteps / 8) << id << " is picked about as often as the others";
}

TEST_F(AudioServices, FootstepsWithoutClipsOrSourceAreSilent) {
    auto* noClips = spawn<world::FootStepEmitter>("NoClips");
    noClips->AdS  = source("NoClips")->ref<AudioSource>();
    auto* noSource       = spawn<world::FootStepEmitter>("NoSource");
    noSource->stepSounds = clips({"steps/step_1"});
    frame();
    noClips->OnFootStep();
    noSource->OnFootStep();
    // Looks at all records, since an emitter without a source has no object name to filter by.
    EXPECT_TRUE(audio().played().empty());
}

// ---------------------------------------------------------------------------------------------
// The voice library, filled from scene data as a battle scene fills it.

class Voices : public AudioServices {
protected:
    /// The side-0 and side-1 list of each occasion, by their setting names.
    struct Occasion {
        world::VoiceLine line;
        const char*      us;
        const char*      jp;
    };
    // Eight occasions with two sides make the 16 lists that AudioClipsTest counts. The spelling
    // matters, capitals included, because each name serves both as the setting's key in the JSON
    // and as part of the clip's id.
    static constexpr Occasion kOccasions[] = {
        {world::VoiceLine::FindJet, "us_find_jet", "jp_find_jet"},
        {world::VoiceLine::FindTank, "us_find_Tank", "jp_find_Tank"},
        {world::VoiceLine::FriendlyFire, "us_friendlyfire", "jp_friendlyfire"},
        {world::VoiceLine::Sorry, "us_say_sorry", "jp_say_sorry"},
        {world::VoiceLine::Thanks, "us_say_thx", "jp_say_thx"},
        {world::VoiceLine::Medic, "us_say_medic", "jp_say_medic"},
        {world::VoiceLine::Ammo, "us_say_ammo", "jp_say_ammo"},
        {world::VoiceLine::Move, "us_say_move", "jp_say_move"},
    };

    /// An audio manager whose lists are given by setting name, as in a scene file.
    world::AudioMgr* library(const nlohmann::json& lists) {
        nlohmann::json component = lists;
        component["type"]        = "AudioMgr";
        // The counter gives each library built within one test its own template id.
        const std::string id     = "test_voices_" + std::to_string(++mLibraries);
        world.instantiate(engine::defineTemplate(id, {{"name", "Voices"}, {"components", nlohmann::json::array({component})}}));
        return world::AudioMgr::Instance();
    }

private:
    int mLibraries = 0;
};

TEST_F(Voices, EachOccasionSpeaksFromTheListOfTheSpeakersSide) {
    nlohmann::json lists;
    // Each list holds one clip named after the list itself, such as "voice/us_say_medic_1" in
    // us_say_medic, so a mix-up of occasion or side shows in the id.
    for (const Occasion& o : kOccasions)
        for (const char* name : {o.us, o.jp}) lists[name] = {std::string("voice/") + name + "_1"};
    world::AudioMgr* voices = library(lists);
    ASSERT_NE(voices, nullptr);
    for (const Occasion& o : kOccasions) {
        for (const auto& [side, name] : {std::pair{0, o.us}, std::pair{1, o.jp}}) {
            const world::AudioMgr::Clips* list = voices->ListFor(o.line, side);
            ASSERT_NE(list, nullptr) << name;
            ASSERT_EQ(list->size(), 1u) << name;
            EXPECT_EQ(list->front().id, std::string("voice/") + name + "_1");
            EXPECT_TRUE(list->front()) << name << " loads";
        }
        // An unknown side yields null and not an empty list, so callers must check the pointer
        // before they use it.
        EXPECT_EQ(voices->ListFor(o.line, -1), nullptr) << "no side has no voice";
        EXPECT_EQ(voices->ListFor(o.line, 2), nullptr);
    }
}

TEST_F(Voices, SayPlaysOneClipOfTheListOnTheSpeakerOrNothing) {
    // Only the medic lists are filled. The Move lists are left out of the JSON and stay empty,
    // which the "an empty list" case below needs.
    world::AudioMgr* voices = library({{"us_say_medic", {"voice/us_say_medic_1", "voice/us_say_medic_2", "voice/us_say_medic_3"}},
                                       {"jp_say_medic", {"voice/jp_say_medic_2"}}});
    ASSERT_NE(voices, nullptr);
    AudioSource* speaker = source("Rifleman");
    struct Case {
        const char*           what;
        world::VoiceLine      line;
        int                   side;
        AudioSource*          on;
        std::set<std::string> from; ///< Clips it may play; empty: it plays nothing.
    };
    const Case cases[] = {
        {"side 0", world::VoiceLine::Medic, 0, speaker, {"voice/us_say_medic_1", "voice/us_say_medic_2", "voice/us_say_medic_3"}},
        {"side 1", world::VoiceLine::Medic, 1, speaker, {"voice/jp_say_medic_2"}},
        {"no side", world::VoiceLine::Medic, -1, speaker, {}},
        {"an empty list", world::VoiceLine::Move, 0, speaker, {}},
        {"no speaker", world::VoiceLine::Medic, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        const size_t before = audio().played().size();
        EXPECT_EQ(voices->Say(c.line, c.side, c.on), !c.from.empty()) << c.what;
        // Must stop the test on a mismatch: back() below is this call's record only if exactly one
        // was added, and it may not be called on an empty list.
        ASSERT_EQ(audio().played().size(), before + (c.from.empty() ? 0 : 1)) << c.what;
        if (c.from.empty()) continue;
        const PlayRecord& said = audio().played().back();
        EXPECT_EQ(said.object, "Rifleman") << c.what;
        EXPECT_TRUE(said.oneShot) << c.what;
        EXPECT_TRUE(c.from.count(said.clip)) << c.what << " played " << said.clip;
    }
}

// ---------------------------------------------------------------------------------------------
// The tank gun's fire sound and the re-enabler.

TEST_F(AudioServices, TankGunSoundTakesTheFirstFireClipOfTheHudWhenItWakes) {
    // The gun is given no reference to the HUD and has to find it by itself, so the HUD is awake
    // before the first gun wakes.
    engine::Object* hudObject = world.createObject("MobileCanvas");
    hudObject->setActive(false);
    auto* hud = hudObject->addComponent<touch::qx_TouchHelper>();
    hudObject->setActive(true);
    const auto kept = clip("rifle_shot");
    struct Case {
        const char*      what;
        engine::ClipList fire;
        std::string      clip; ///< The gun source's clip after waking.
    };
    const Case cases[] = {
        {"the first of the list", clips({"explosion", "mg_shot"}), "explosion"},
        {"an empty list leaves the gun's own clip", {}, "rifle_shot"},
    };
    for (const Case& c : cases) {
        hud->TankFireEfs = c.fire;
        engine::Object* gun = world.createObject("Gun");
        // Built while off, so that the source, its own clip and the Ef reference are all in place
        // when the gun wakes and picks its sound.
        gun->setActive(false);
        auto* sound = gun->addComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->clip        = kept;
        gun->addComponent<world::ShootHitEfLib>()->Ef = sound->ref<AudioSource>();
        gun->setActive(true);
        // No frame has run since the activation, so the clip must be exchanged during the waking
        // itself.
        EXPECT_EQ(sound->clip.id, c.clip) << c.what;
        EXPECT_TRUE(sound->clip) << c.what;
        world.destroyImmediate(*gun);
    }
}

TEST_F(AudioServices, ReEnablerActivatesItsSwitchedOffObjectsWheneverItIsEnabled) {
    engine::Object* off      = world.createObject("EngineSound");
    engine::Object* on       = world.createObject("GunSound");
    engine::Object* gone     = world.createObject("OldSound");
    engine::Object* holderOf = world.createObject("Plane");
    holderOf->setActive(false);
    auto* enabler = holderOf->addComponent<world::AudoEnable>();
    // Covers the four states an entry can have: switched off, already on, destroyed and never set.
    // The reference to the third object is taken while it still exists and goes stale below;
    // enabling must pass over it and the empty one.
    enabler->objs = {off->ref(), on->ref(), gone->ref(), {}};
    off->setActive(false);
    world.destroyImmediate(*gone);

    // Activating the object is the first way to enable the component; setEnabled further down is
    // the second, with the object staying active throughout.
    holderOf->setActive(true);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());

    off->setActive(false);
    enabler->setEnabled(false);
    EXPECT_FALSE(off->activeSelf()) << "disabling does nothing";
    enabler->setEnabled(true);
    EXPECT_TRUE(off->activeSelf()) << "every enabling switches them on again";
}

} // namespace
} // namespace world_test
