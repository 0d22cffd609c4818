// Headless playback: the silent backend still runs the clock, so what played, when, how loud
// and for how long can be read back from the audio system.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

// A frame is far coarser than the tolerances below, so sounds often end in the middle of one, and
// the recorded durations must still be exact.
constexpr float  kFrame = 0.02f;
constexpr double kTight = 1e-6;

/// A clip of exactly `seconds` at 1000 frames per second.
std::shared_ptr<AudioClip> silentClip(const std::string& id, double seconds) {
    // One sample stands for one millisecond and the cast drops any fraction, so lengths should be
    // whole milliseconds: 0.3 s gives 300 samples.
    return std::make_shared<AudioClip>(id, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

class AudioPlaybackTest : public ::testing::Test {
protected:
    AudioSource* makeSource(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop = false) {
        Object* o           = world.createObject(name);
        auto*   source      = o->addComponent<AudioSource>();
        // Nothing may start by itself, as the tests count the entries in played() and rely on
        // their order.
        source->playOnAwake = false;
        source->loop        = loop;
        // The reference holds both the id and the loaded clip, so no file is looked up. The clip
        // must not be null, because its id is read here.
        source->clip        = {clip->id(), clip};
        return source;
    }
    /// Steps whole frames adding up to `seconds`.
    void run(float seconds) {
        // Rounds to the nearest whole frame, so the time that passes can differ from the request:
        // 0.68 gives 34 frames, while 2.03 gives 102 frames, or 2.04 s.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) world.step(kFrame);
    }
    AudioSystem& audio() { return world.system<AudioSystem>(); }

    World world;
};

TEST_F(AudioPlaybackTest, PlayIsRecordedWithClipStartVolumeAndDuration) {
    std::string error;
    auto        rifle = AssetCache<AudioClip>::get("rifle_shot", error);
    ASSERT_TRUE(rifle) << error;
    AudioSource* gun = makeSource("Rifleman", rifle);
    gun->volume      = 0.6f;
    // Five frames pass first, so that the start time in the record is 0.1 and cannot be mistaken
    // for a default of zero.
    run(0.1f);
    gun->play();

    run(0.68f);
    EXPECT_TRUE(gun->isPlaying());
    EXPECT_NEAR(gun->time(), 0.68, 1e-4);
    // Playback has now been stepped for 0.72 s, past the clip's end at 0.7. The record must say
    // 0.7, so the end is placed inside the frame and not at its border.
    run(0.04f);
    EXPECT_FALSE(gun->isPlaying());

    ASSERT_EQ(audio().played().size(), 1u);
    const PlayRecord& r = audio().played().front();
    EXPECT_EQ(r.clip, "rifle_shot");
    EXPECT_EQ(r.object, "Rifleman");
    EXPECT_NEAR(r.startTime, 0.1, kTight);
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    // There is no listener in this world, so nothing weakens the sound and the gain equals the
    // volume.
    EXPECT_FLOAT_EQ(r.gain, 0.6f);
    EXPECT_TRUE(r.finished);
    EXPECT_NEAR(r.duration, 0.7, kTight) << "the duration is the clip's, not a whole number of frames";
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioPlaybackTest, LoopKeepsPlayingUntilStopped) {
    AudioSource* engine = makeSource("Tank", silentClip("idle_loop", 0.5), true);
    engine->play();
    // This runs 102 frames, or 2.04 s: four passes of 0.5 s and 0.04 s of the fifth.
    run(2.03f);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_NEAR(engine->time(), 0.04, 1e-4) << "four passes and a bit";
    EXPECT_FALSE(audio().played().back().finished);

    // A loop never finishes by itself, so it is the stop that closes the record. The duration is
    // then everything that was heard, 2.04 s, and not the 0.5 s of the clip, while the source's
    // own position goes back to zero.
    engine->stop();
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(engine->time(), 0.0f);
    const PlayRecord& r = audio().played().back();
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.loop);
    EXPECT_NEAR(r.duration, 2.04, 1e-4);
}

TEST_F(AudioPlaybackTest, ListenerPauseHoldsEverySourceThatHonoursIt) {
    AudioSource* battle = makeSource("Battle", silentClip("shell", 1.0));
    AudioSource* menu   = makeSource("MenuClick", silentClip("click", 1.0));
    menu->ignoreListenerPause = true;
    battle->play();
    menu->play();
    run(0.2f);

    // Both sources stand at 0.2 s here. Half a second later the one that ignores the pause is at
    // 0.7 and the other has not moved.
    AudioListener::setPaused(true);
    run(0.5f);
    EXPECT_NEAR(battle->time(), 0.2, 1e-4) << "paused sources do not advance";
    EXPECT_TRUE(battle->isPlaying()) << "a listener pause is not a stop";
    EXPECT_NEAR(menu->time(), 0.7, 1e-4);

    AudioListener::setPaused(false);
    // The held source has 0.8 s left, so one second is enough to finish it. Its record is index 0
    // because it was played first.
    run(1.0f);
    EXPECT_FALSE(battle->isPlaying());
    EXPECT_NEAR(audio().played()[0].duration, 1.0, kTight) << "the paused half second is not heard";
}

TEST_F(AudioPlaybackTest, SourcePauseAndTimeScale) {
    AudioSource* voice = makeSource("Sergeant", silentClip("order", 1.0));
    voice->play();
    run(0.3f);
    voice->pause();
    run(0.3f);
    // Pausing the source itself makes isPlaying() false, whereas a pause of the listener leaves it
    // true. In both cases the position is kept.
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.3, 1e-4);
    voice->unPause();
    // The position goes from 0.3 to 0.6 while the game clock stands still, so playback must
    // advance by unscaled time.
    world.time().timeScale = 0; // a frozen game clock does not stop sound
    run(0.3f);
    EXPECT_NEAR(voice->time(), 0.6, 1e-4);
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(AudioPlaybackTest, OneShotsOverlapAndPitchShortensPlayback) {
    AudioSource* mg    = makeSource("MG42", silentClip("burst", 0.3));
    auto         round = silentClip("round", 0.1);
    mg->volume         = 0.5f;
    // The pitch also applies to the one-shots: the 0.3 s burst lasts 0.15 s and each 0.1 s round
    // lasts 0.05 s.
    mg->pitch          = 2.0f;
    mg->play();
    mg->playOneShot(round, 0.8f);
    run(0.04f);
    // Only 0.04 s have passed, so the first round, which lasts 0.05 s, is still sounding. With the
    // burst and this second round that makes three voices at once.
    mg->playOneShot(round, 2.0f);
    EXPECT_EQ(audio().voiceCount(), 3);
    run(0.5f);
    EXPECT_FALSE(mg->isPlaying());

    const auto& played = audio().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_NEAR(played[0].duration, 0.15, kTight) << "pitch 2 plays twice as fast";
    EXPECT_TRUE(played[1].oneShot);
    // A one-shot's volume is the source's volume times its own scale: 0.5 * 0.8 = 0.4 here and 0.5
    // * 2.0 = 1.0 for the second round.
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_NEAR(played[1].duration, 0.05, kTight);
    EXPECT_FLOAT_EQ(played[2].volume, 1.0f) << "volume is capped at full";
    EXPECT_NEAR(played[2].startTime, 0.04, 1e-5);
}

TEST_F(AudioPlaybackTest, ClipAtPointIsHeardByDistanceAndRemovedAfterItsLength) {
    Object* camera = world.createObject("Camera");
    camera->addComponent<AudioListener>();
    camera->transform().setPosition({0, 2, 0});
    auto shell = silentClip("shell_burst", 0.5);

    AudioSource* near = AudioSource::playClipAtPoint(shell, {0, 2, 0.5f}, 0.9f);
    AudioSource* far  = AudioSource::playClipAtPoint(shell, {0, 2, 40}, 0.9f);
    ASSERT_TRUE(near && far);
    // The gains are read before any step, so they must be worked out when the sound starts. The
    // listener is 0.5 away from the near sound, which keeps its full 0.9, and 40 away from the far
    // one, which is left with 0.9 / 40 = 0.0225.
    EXPECT_FLOAT_EQ(audio().played()[0].gain, 0.9f) << "inside the minimum distance";
    EXPECT_NEAR(audio().played()[1].gain, 0.9 / 40, 1e-6) << "1/distance beyond it";
    EXPECT_EQ(audio().played()[1].position, Vec3(0, 2, 40));

    // After 24 frames, at 0.48 s, the clips still have 0.02 s to go. Two more frames pass the end,
    // and the lookup then finds neither helper object, so near and far must not be used from there
    // on. The play records outlive the objects.
    run(0.48f);
    EXPECT_NE(world.find("One shot audio"), nullptr);
    run(0.04f);
    EXPECT_EQ(world.find("One shot audio"), nullptr);
    EXPECT_TRUE(audio().played()[0].finished);
}

TEST_F(AudioPlaybackTest, PlayOnAwakeFromSceneSettingsAndBadClipIsNamed) {
    using nlohmann::json;
    Object* o = buildObject(world,
                            json{{"name", "Engine"},
                                 {"components", json::array({json{{"type", "AudioSource"},
                                                                  {"clip", "tank_engine_loop"},
                                                                  {"loop", true},
                                                                  {"volume", 0.25}}})}},
                            "test scene", nullptr);
    // No call to play() follows. The single record below exists because a source loaded from a
    // scene starts by itself unless told otherwise.
    world.adoptLoaded({o});
    run(0.1f);
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_EQ(audio().played()[0].clip, "tank_engine_loop");
    EXPECT_FLOAT_EQ(audio().played()[0].volume, 0.25f);

    json broken{{"name", "Radio"}, {"components", json::array({json{{"type", "AudioSource"}, {"clip", "no_such_clip"}}})}};
    try {
        // The error must be thrown while the object is being built, before it is handed to the
        // world. Its message has to hold both the clip and the object's name, so that the faulty
        // scene entry can be found.
        buildObject(world, broken, "test scene", nullptr);
        FAIL() << "a missing clip must not load";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("no_such_clip"), std::string::npos) << message;
        EXPECT_NE(message.find("Radio"), std::string::npos) << message;
    }
}

} // namespace
} // namespace engine
