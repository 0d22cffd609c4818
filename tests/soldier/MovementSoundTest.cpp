// The player's footsteps: a loop of walking or running steps while he moves on the ground.

#include "MovementFixture.h"

#include "soldier/movement/FootstepPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace soldier_movement_test {
namespace {

engine::AssetRef<engine::AudioClip> testClip(const std::string& id) {
    return {id, std::make_shared<engine::AudioClip>(id, 22050, 1, std::vector<int16_t>(22050, 1000))};
}

class MovementSound : public MovementFixture {
protected:
    MovementSound() {
        s      = soldierAt({0, 0, 0});
        source = s.root->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        arms = world.createObject("Arms", &s.root->transform())->addComponent<engine::Animator>();
        arms->setController(controllerWith("arms", nlohmann::json::array({{{"name", "Running"}, {"type", "bool"}}})));
        steps                   = s.root->addComponent<soldier::FootstepPlayer>();
        steps->audioClipWalking = walking;
        steps->audioClipRunning = running;
        frames(10);
    }
    const engine::AudioClip* playing() const { return source->isPlaying() ? source->clip.get() : nullptr; }

    engine::AssetRef<engine::AudioClip> walking = testClip("walking"), running = testClip("running");
    TestSoldier                         s;
    engine::AudioSource*                source = nullptr;
    engine::Animator*                   arms   = nullptr;
    soldier::FootstepPlayer*            steps  = nullptr;
};

TEST_F(MovementSound, StepsLoopWhileHeMovesAndPauseWhenHeStopsOrLeavesTheGround) {
    EXPECT_EQ(playing(), nullptr) << "standing";
    EXPECT_TRUE(source->loop) << "the clips are loops of steps";

    s.character->move = {0, 1};
    frames(3); // past 1 m/s
    EXPECT_EQ(playing(), walking.get());

    s.character->running = true;
    arms->setBool("Running", true);
    frame();
    EXPECT_EQ(playing(), running.get()) << "the run switches the clip at once";

    s.character->move    = {0, 0};
    s.character->running = false;
    arms->setBool("Running", false);
    frames(30);
    EXPECT_EQ(playing(), nullptr) << "paused once he stopped";

    s.character->move = {0, 1};
    frames(3);
    EXPECT_EQ(playing(), walking.get()) << "walking again";

    s.movement->Jump();
    frames(2);
    EXPECT_EQ(playing(), nullptr) << "paused in the air";
    frames(60);
    ASSERT_TRUE(s.movement->IsGrounded());
    EXPECT_EQ(playing(), walking.get()) << "landed, still walking: the same clip resumes";
}

TEST_F(MovementSound, AMinimumSpeedBelowWhichNoStepsSound) {
    s.movement->speedWalking = 0.9f; // 0.81 m²/s², under the minimum of 1
    s.character->move        = {0, 1};
    frames(120);
    EXPECT_EQ(playing(), nullptr);
    s.movement->speedWalking = 1.1f;
    frames(60);
    EXPECT_EQ(playing(), walking.get());
}

} // namespace
} // namespace soldier_movement_test
