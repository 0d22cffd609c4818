// Camera shake: the strength follows the fade-in and fade-out times exactly, the offset stays
// within it, the same seed shakes the same way, and the camera comes back to rest.

#include "engine/anim/CameraShaker.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kStep = 0.02f;

/// The strength of one shake `t` seconds in, by the fade times: up linearly, then down linearly.
float envelope(float t, float fadeIn, float fadeOut) {
    if (t < fadeIn) return t / fadeIn;
    return std::max(0.0f, 1.0f - (t - fadeIn) / fadeOut);
}

struct Shot {
    Vec3 position;
    Vec3 rotation;
};

/// Runs one shake in a fresh world seeded with `seed` and returns the offsets frame by frame.
std::vector<Shot> record(uint64_t seed, int frames) {
    random::seed(seed);
    World   world;
    auto*   shaker = world.createObject("Camera")->addComponent<CameraShaker>();
    shaker->shakeOnce(1.5f, 6.0f, 0.1f, 0.5f);
    std::vector<Shot> shots;
    for (int i = 0; i < frames; ++i) {
        world.step(kStep);
        shots.push_back({shaker->positionOffset(), shaker->rotationOffset()});
    }
    return shots;
}

TEST(CameraShaker, FadesInAndOutOverItsTimesAndReturnsToRest) {
    random::seed(7);
    World      world;
    Object*    camera = world.createObject("Camera");
    const Vec3 restPosition(1, 2, -3);
    const Quat restRotation = math::euler(10, 20, 0);
    camera->transform().setPosition(restPosition);
    camera->transform().setRotation(restRotation);
    auto* shaker = camera->addComponent<CameraShaker>();
    shaker->positionInfluence = Vec3(0.2f, 0.1f, 0.05f);
    shaker->rotationInfluence = Vec3(2, 2, 1);

    const float magnitude = 2, fadeIn = 0.5f, fadeOut = 1.0f;
    shaker->shakeOnce(magnitude, 8, fadeIn, fadeOut);
    float strongest = 0;
    for (int frame = 1; frame <= 74; ++frame) {
        world.step(kStep);
        const float expected = magnitude * envelope(frame * kStep, fadeIn, fadeOut);
        ASSERT_NEAR(shaker->amplitude(), expected, 1e-4f) << "frame " << frame;
        const Vec3 moved = glm::inverse(restRotation) * (camera->transform().position() - restPosition);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::fabs(moved[axis]), expected * shaker->positionInfluence[axis] + 1e-5f) << "frame " << frame;
            EXPECT_LE(std::fabs(shaker->rotationOffset()[axis]), expected * shaker->rotationInfluence[axis] + 1e-5f);
        }
        strongest = std::max(strongest, glm::length(moved));
    }
    EXPECT_GT(strongest, 0.05f) << "it did shake";

    for (int frame = 0; frame < 2; ++frame) world.step(kStep);
    EXPECT_EQ(shaker->shakeCount(), 0);
    EXPECT_EQ(shaker->amplitude(), 0);
    EXPECT_LT(math::distance(camera->transform().position(), restPosition), 1e-5f);
    EXPECT_LT(math::angle(camera->transform().rotation(), restRotation), 1e-3f);
}

TEST(CameraShaker, SameSeedSameShakeOtherSeedAnother) {
    const auto a = record(42, 30), b = record(42, 30), c = record(43, 30);
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << "frame " << i;
        EXPECT_EQ(a[i].rotation, b[i].rotation) << "frame " << i;
        differs = differs || a[i].position != c[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST(CameraShaker, KeepsWhereOtherCodeMovesTheCamera) {
    World   world;
    Object* camera = world.createObject("Camera");
    auto*   shaker = camera->addComponent<CameraShaker>();
    shaker->shakeOnce(1, 10, 0, 0.4f);
    world.step(kStep);
    camera->transform().setPosition({50, 3, 7}); // a follow camera placed it this frame
    for (int frame = 0; frame < 30; ++frame) world.step(kStep);
    EXPECT_LT(math::distance(camera->transform().position(), Vec3(50, 3, 7)), 1e-5f);
}

} // namespace
} // namespace engine
