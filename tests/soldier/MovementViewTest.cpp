// The first-person view: the look turns the body and tilts the camera within its pitch limits,
// and the eye height follows the capsule.

#include "MovementFixture.h"

#include "soldier/movement/CameraHeight.h"
#include "soldier/movement/CameraLook.h"

#include "engine/core/Object.h"

#include <cmath>
#include <vector>

namespace soldier_movement_test {
namespace {

// Feeds look input, in degrees per frame, to a soldier with a camera and measures the result from
// the forward vectors of body and camera. CameraLook turns the body for yaw and tilts the camera
// for pitch, while CameraHeight eases the camera's local y toward nine tenths of the capsule's
// height. Look input is applied again every frame until it is changed, so tests zero it before
// they let the view settle. The camera, look and height pointers belong to the soldier built last.
class MovementView : public MovementFixture {
protected:
    /// A settled soldier with his camera 1.62 m up, looking and following the capsule.
    TestSoldier viewingSoldier(bool smooth = false) {
        TestSoldier s = soldierAt({0, 0, 0});
        camera        = world.createObject("PlayerCamera", &s.root->transform());
        // Nine tenths of a 1.8 m capsule.
        camera->transform().setLocalPosition({0, 1.62f, 0});
        look         = camera->addComponent<soldier::CameraLook>();
        look->smooth = smooth;
        height       = camera->addComponent<soldier::CameraHeight>();
        frames(10);
        return s;
    }
    /// Degrees the camera looks above the horizon.
    float cameraPitch() const { return std::asin(engine::math::clamp(camera->transform().forward().y, -1.0f, 1.0f)) * engine::math::kRad2Deg; }
    /// Degrees the body faces to the right of +Z.
    static float yaw(const TestSoldier& s) {
        Vec3 f = s.root->transform().forward();
        // The angle runs from +Z toward +X: a forward of (1, 0, 0) gives 90 and (-1, 0, 0) gives
        // -90.
        return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
    }

    engine::Object*       camera = nullptr;
    soldier::CameraLook*  look   = nullptr;
    soldier::CameraHeight* height = nullptr;
};

TEST_F(MovementView, ThePitchNeverPassesSixtyDegreesWhateverTheLookInput) {
    struct Case {
        const char*        name;
        std::vector<float> pitchPerFrame; ///< Look input y, degrees per frame.
        float              finalPitch;    ///< NaN: only the limit is checked.
    };
    const float any = std::nanf("");
    // The third case shows that the limit applies to the stored aim: 50 + 50 stops at 60, and 10
    // back gives 50. A sum kept at 100 would come back to 90 and still show 60. The steady cases
    // ask for 200 degrees in total and reach the limit on the twelfth frame.
    const Case  cases[] = {
        {"steadily up", std::vector<float>(40, 5.0f), 60.0f},
        {"steadily down", std::vector<float>(40, -5.0f), -60.0f},
        {"up past the limit then back a little", {50, 50, -10}, 50.0f},
        {"a half turn at once", {180}, any},
        {"a half turn down at once", {-180}, any},
        {"huge flicks both ways", {1000, -2500, 719, 359, -181, 90000}, any},
    };
    for (bool smooth : {false, true}) {
        for (const Case& c : cases) {
            TestSoldier s = viewingSoldier(smooth);
            for (float pitch : c.pitchPerFrame) {
                s.character->look = {0, pitch};
                frame();
                // Checked every frame, because a camera that overshoots and then returns would
                // pass a check made only at the end.
                EXPECT_LE(std::fabs(cameraPitch()), 60.0f + 0.01f) << c.name << (smooth ? ", smooth" : "");
            }
            s.character->look = {0, 0};
            // Without smoothing the view is at its aim at once; with it, 35/60 of the gap remains
            // after each frame, which sixty frames reduce to nothing measurable.
            frames(smooth ? 60 : 1);
            EXPECT_LE(std::fabs(cameraPitch()), 60.0f + 0.01f) << c.name << (smooth ? ", smooth" : "");
            if (!std::isnan(c.finalPitch)) {
                EXPECT_NEAR(cameraPitch(), c.finalPitch, 0.05f) << c.name << (smooth ? ", smooth" : "");
            }
            // The next case starts on the same spot, so this soldier goes first. His camera is a
            // child of the root, which leaves the fixture's pointers unusable until viewingSoldier
            // sets them again.
            world.destroy(*s.root);
            frame();
        }
    }
}

TEST_F(MovementView, TheClampReadsAnExactHalfTurnAsAPitchBeyondTheLimit) {
    viewingSoldier();
    for (float x : {1.0f, -1.0f}) {
        // w is 0 here, a half turn about the x axis, so a formula that divides by w has nothing to
        // divide by. The sign of x decides which limit applies: 1 gives 60 degrees and -1 gives
        // -60.
        const engine::Quat clamped = look->clampPitch(engine::Quat(0, x, 0, 0));
        EXPECT_NEAR(2 * std::atan2(clamped.x, clamped.w) * engine::math::kRad2Deg, 60.0f * x, 0.01f) << x;
    }
}

TEST_F(MovementView, TheYawTurnsTheBodyAndTheCameraOnlyPitches) {
    TestSoldier s = viewingSoldier();
    s.character->look = {30, 10};
    // Three frames add up to 90 degrees of yaw and 30 of pitch, which is short of the pitch limit.
    frames(3);
    EXPECT_NEAR(yaw(s), 90.0f, 0.05f) << "a positive look x turns to the right";
    EXPECT_NEAR(cameraPitch(), 30.0f, 0.05f);
    const Vec3 cameraForward = camera->transform().forward();
    EXPECT_NEAR(cameraForward.z, 0.0f, 1e-3f) << "the camera turned with the body";
    // At 30 degrees of pitch the horizontal part of the forward vector is cos 30, about 0.87.
    EXPECT_GT(cameraForward.x, 0.8f);

    // The look input is left as it was, so three more frames would add another 90 and 30 degrees
    // if the flag were ignored.
    s.character->cursorLocked = false;
    frames(3);
    EXPECT_NEAR(yaw(s), 90.0f, 0.05f) << "no look while the cursor is free";
    EXPECT_NEAR(cameraPitch(), 30.0f, 0.05f);
}

TEST_F(MovementView, SmoothLookEasesTowardTheAimAtItsRate) {
    TestSoldier s = viewingSoldier(true);
    s.character->look = {40, 20};
    frame();
    // Clearing the input freezes the aim at 40 and 20 degrees, and the view goes on easing toward
    // it.
    s.character->look = {0, 0};
    // 25/60 is about 0.417, so the first frame covers some 16.7 degrees of yaw and 8.3 of pitch.
    const float share = 25.0f * kFrame; // of the way covered in the first frame
    EXPECT_NEAR(yaw(s), 40.0f * share, 0.05f);
    EXPECT_NEAR(cameraPitch(), 20.0f * share, 0.05f);
    frames(60);
    EXPECT_NEAR(yaw(s), 40.0f, 0.05f);
    EXPECT_NEAR(cameraPitch(), 20.0f, 0.05f);
}

TEST_F(MovementView, TheEyeFollowsNineTenthsOfTheCapsulesHeight) {
    TestSoldier s = soldierAt({0, 0, 0});
    camera        = world.createObject("PlayerCamera", &s.root->transform());
    height        = camera->addComponent<soldier::CameraHeight>();
    const float t = 12.0f * kFrame; // share of the remaining way each frame
    // Mirrors the easing step by step, with a share of 0.2 per frame. It starts at 1.8 although
    // the camera is given no position here, so the component does not ease up from the camera's
    // own height.
    float       expected = 1.8f;
    for (int i = 0; i < 20; ++i) {
        frame();
        expected += (kStandingHeight * 0.9f - expected) * t;
        ASSERT_NEAR(camera->transform().localPosition().y, expected, 1e-4f) << "frame " << i;
    }
    // The expected height is carried over and not reset: crouching changes only the target, and
    // the eye must move on from where it is without a jump.
    s.movement->TryCrouch(true);
    for (int i = 0; i < 20; ++i) {
        frame();
        expected += (s.movement->crouchHeight * 0.9f - expected) * t;
        ASSERT_NEAR(camera->transform().localPosition().y, expected, 1e-4f) << "crouching, frame " << i;
    }
    frames(60);
    // Nine tenths of a crouched capsule 1 m high.
    EXPECT_NEAR(camera->transform().localPosition().y, 0.9f, 1e-3f);
    // Only y is driven; the sideways and forward offsets stay as they were.
    EXPECT_EQ(camera->transform().localPosition().x, 0.0f);
    EXPECT_EQ(camera->transform().localPosition().z, 0.0f);
}

} // namespace
} // namespace soldier_movement_test
