// The player soldier as the game builds him, played through the game's input actions: the crouch
// button lowers his capsule and with it the eye height on his camera, the jump button lifts him,
// and his footsteps sound through the source on his root with the committed loops.

#include "MovementFixture.h"

#include "soldier/movement/FootstepPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

#include <optional>

namespace soldier_movement_test {
namespace {

using MovementTemplate = MovementFixture;

TEST_F(MovementTemplate, CrouchAndJumpButtonsMoveHimAndTheCameraAndHisStepsAreLoops) {
    engine::Object* player = world.instantiate(engine::templateById("player_soldier"), Vec3(0, 0.1f, 0), engine::kIdentityRotation);
    player->setActive(true);
    frames(30);
    engine::Object* camera = player->findChild("PlayerCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->transform().localPosition().y, kStandingHeight * 0.9f, 1e-3f);

    auto* movement = player->getComponent<soldier::Movement>();
    auto  tap      = [&](const char* action) {
        world.system<engine::input::InputSystem>().scripted().setAction(action, Vec2(1, 0));
        frame();
        world.system<engine::input::InputSystem>().scripted().setAction(action, std::nullopt);
        frame();
    };
    tap("Player/Crouch");
    EXPECT_TRUE(movement->IsCrouching());
    frames(60);
    EXPECT_NEAR(camera->transform().localPosition().y, movement->crouchHeight * 0.9f, 1e-3f);
    tap("Player/Crouch");
    EXPECT_FALSE(movement->IsCrouching()) << "the crouch button toggles";

    const float ground = player->transform().position().y;
    tap("Player/Jump");
    frames(10);
    EXPECT_GT(player->transform().position().y, ground + 0.3f) << "in the air";
    frames(60);
    EXPECT_NEAR(player->transform().position().y, ground, 0.1f) << "landed";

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
