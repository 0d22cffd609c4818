// The player soldier as the game builds him: the eye height on his camera follows his own
// capsule, and his footsteps sound through the source on his root with the committed loops.

#include "MovementFixture.h"

#include "soldier/movement/FootstepPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Object.h"

namespace soldier_movement_test {
namespace {

using MovementTemplate = MovementFixture;

TEST_F(MovementTemplate, TheCameraSinksToTheCrouchedEyeHeightAndTheStepsAreLoops) {
    engine::Object* player = world.instantiate(engine::templateById("player_soldier"), Vec3(0, 0.1f, 0), engine::kIdentityRotation);
    player->setActive(true);
    frames(30);
    engine::Object* camera = player->findChild("PlayerCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform().localPosition().y, kStandingHeight * 0.9f, 1e-3f);

    player->getComponent<soldier::Movement>()->Crouch(true);
    frames(60);
    EXPECT_NEAR(camera->transform().localPosition().y, player->getComponent<soldier::Movement>()->crouchHeight * 0.9f, 1e-3f);
    EXPECT_NEAR(player->transform().position().y, 0.1f, 0.2f) << "the soldier himself did not move";

    const auto* steps  = player->getComponent<soldier::FootstepPlayer>();
    const auto* source = player->getComponent<engine::AudioSource>();
    ASSERT_TRUE(steps && source);
    EXPECT_TRUE(source->loop);
    for (const engine::AssetRef<engine::AudioClip>* clip : {&steps->audioClipWalking, &steps->audioClipRunning}) {
        ASSERT_TRUE(*clip) << clip->id;
        EXPECT_GT(clip->asset->length(), 0.5) << clip->id << ": two steps, left and right";
    }
}

} // namespace
} // namespace soldier_movement_test
