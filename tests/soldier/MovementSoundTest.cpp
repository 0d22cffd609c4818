// The player's footsteps: a loop of walking or running steps while he moves on the ground.

#include "MovementFixture.h"

#include "soldier/movement/FootstepPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace soldier_movement_test {
namespace {

// Moves a soldier about and checks which footstep clip sounds, using the audio system's play
// records together with the state of the source on his root. Clips are built in memory, and their
// id is the text that playing returns. The fixture wires source, animator and clips before the
// first frame; a test then changes input, steps frames and asks playing what sounds or starts how
// often a clip began. A run is set on both the character and the animator.
engine::AssetRef<engine::AudioClip> testClip(const std::string& id) {
    return {id, std::make_shared<engine::AudioClip>(id, 22050, 1, std::vector<int16_t>(22050, 1000))};
}

class MovementSound : public MovementFixture {
protected:
    MovementSound() {
        s      = soldierAt({0, 0, 0});
        source = s.root->addComponent<engine::AudioSource>();
        // Keeps the source quiet until the footsteps start it, so starts counts nothing else.
        source->playOnAwake = false;
        arms = world.createObject("Arms", &s.root->transform())->addComponent<engine::Animator>();
        arms->setController(controllerWith("arms", nlohmann::json::array({{{"name", "Running"}, {"type", "bool"}}})));
        steps                   = s.root->addComponent<soldier::FootstepPlayer>();
        steps->audioClipWalking = walking;
        steps->audioClipRunning = running;
        frames(10);
    }
    /// The clip the soldier's source is sounding now; empty when it is silent or paused.
    std::string playing() {
        // The last record of this object wins, since earlier ones belong to clips he has already
        // left. The record alone is not enough: a paused clip is unfinished, so the source is
        // asked as well.
        const engine::PlayRecord* last = nullptr;
        for (const engine::PlayRecord& r : world.system<engine::AudioSystem>().played())
            if (r.object == "Player") last = &r;
        return source->isPlaying() && last && !last->finished ? last->clip : std::string();
    }
    /// Times the soldier's source started a clip.
    size_t starts() {
        size_t n = 0;
        for (const engine::PlayRecord& r : world.system<engine::AudioSystem>().played()) n += r.object == "Player";
        return n;
    }

    // Initialised before the constructor body runs, which assigns them to the steps.
    engine::AssetRef<engine::AudioClip> walking = testClip("walking"), running = testClip("running");
    TestSoldier                         s;
    engine::AudioSource*                source = nullptr;
    engine::Animator*                   arms   = nullptr;
    soldier::FootstepPlayer*            steps  = nullptr;
};

TEST_F(MovementSound, StepsLoopWhileHeMovesAndPauseWhenHeStopsOrLeavesTheGround) {
    EXPECT_EQ(playing(), "") << "standing";

    s.character->move = {0, 1};
    // Toward 4 m/s the speed is 0.60, 1.11 and 1.54 m/s after one, two and three frames.
    frames(3); // past 1 m/s
    EXPECT_EQ(playing(), "walking");
    frames(60);
    EXPECT_EQ(starts(), 1u) << "one loop of steps, not a clip started every frame";
    EXPECT_TRUE(world.system<engine::AudioSystem>().played().back().loop);

    s.character->running = true;
    arms->setBool("Running", true);
    frame();
    EXPECT_EQ(playing(), "running") << "the run switches the clip at once";

    s.character->move    = {0, 0};
    s.character->running = false;
    arms->setBool("Running", false);
    // He keeps 49/60 of his speed per frame, so about 4.4 m/s drops below 1 m/s by the eighth
    // frame; thirty leave a wide margin.
    frames(30);
    EXPECT_EQ(playing(), "") << "paused once he stopped";

    s.character->move = {0, 1};
    frames(3);
    EXPECT_EQ(playing(), "walking") << "walking again";

    // Forward input stays held through the jump, so only leaving the ground can silence the steps.
    s.movement->Jump();
    frames(2);
    EXPECT_EQ(playing(), "") << "paused in the air";
    frames(60);
    ASSERT_TRUE(s.movement->IsGrounded());
    EXPECT_EQ(playing(), "walking") << "landed, still walking: the same clip resumes";
}

TEST_F(MovementSound, AMinimumSpeedBelowWhichNoStepsSound) {
    s.movement->speedWalking = 0.9f; // 0.81 m²/s², under the minimum of 1
    s.character->move        = {0, 1};
    // Long enough to settle at 0.9 m/s, so the silence is not just that of a slow start.
    frames(120);
    EXPECT_EQ(playing(), "");
    // Now 1.21 m²/s² once settled; coming from 0.9 m/s he passes 1 m/s on the fifth frame.
    s.movement->speedWalking = 1.1f;
    frames(60);
    EXPECT_EQ(playing(), "walking");
}

} // namespace
} // namespace soldier_movement_test
