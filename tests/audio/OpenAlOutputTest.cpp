// Sound through OpenAL Soft. The tests select OpenAL's null output driver, which mixes like a
// real device without sound hardware, so they run the same on any machine.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Checks that the sound device follows the audio system's voices and that a failed open leaves the
// system usable without a device. The environment variable is set before the first test because
// OpenAL will not look at it again. The log sink captures the fixture, so it is removed in
// teardown before the captured lines are destroyed. Voices and pauses reach the device through
// world steps, so the tests step before they count what is playing.
class OpenAlOutputTest : public ::testing::Test {
protected:
    // OpenAL reads its driver list once, at its first use in the process.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        log::setSink([this](log::Level, std::string_view line) { mLog.emplace_back(line); });
    }
    void TearDown() override { log::setSink(nullptr); }

    World                    world;
    std::vector<std::string> mLog;
};

TEST_F(OpenAlOutputTest, NoDeviceFallsBackToSilenceWithALogLine) {
    AudioSystem& audio = world.system<AudioSystem>();
    EXPECT_FALSE(audio.useDeviceBackend("No Such Sound Card"));
    EXPECT_EQ(audio.device(), nullptr);
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_NE(mLog[0].find("device 'No Such Sound Card' did not open"), std::string::npos) << mLog[0];
}

TEST_F(OpenAlOutputTest, DeviceMirrorsVoicesAndPauses) {
    AudioSystem& audio = world.system<AudioSystem>();
    ASSERT_TRUE(audio.useDeviceBackend());
    ASSERT_NE(audio.device(), nullptr);

    Object* camera = world.createObject("Camera");
    camera->addComponent<AudioListener>();
    Object* tank = world.createObject("Tank");
    tank->transform().setPosition({5, 0, 10});
    auto* engine         = tank->addComponent<AudioSource>();
    engine->playOnAwake  = false;
    engine->loop         = true;
    engine->spatialBlend = 1;
    // 22050 samples at 22050 Hz in one channel make a clip of exactly 1 s. Looping keeps the voice
    // from running out between the counts.
    engine->clip         = {"hum", std::make_shared<AudioClip>("hum", 22050, 1, std::vector<int16_t>(22050, 1000))};
    engine->play();
    world.step(0.02f);
    EXPECT_EQ(audio.device()->playingCount(), 1);

    AudioListener::setPaused(true);
    world.step(0.02f);
    EXPECT_EQ(audio.device()->playingCount(), 0) << "paused on the device too";
    AudioListener::setPaused(false);
    world.step(0.02f);
    EXPECT_EQ(audio.device()->playingCount(), 1);

    // Unlike the pause, the stop is expected on the device at once, with no step in between.
    // Pausing and resuming must not have added a second play record either.
    engine->stop();
    EXPECT_EQ(audio.device()->playingCount(), 0);
    EXPECT_EQ(audio.played().size(), 1u) << "the record is kept with a device as without";
}

} // namespace
} // namespace engine
