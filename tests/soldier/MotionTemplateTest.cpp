// The view motions of the shipped soldier: the camera holder and the arms carry one applier
// each with their motions, every weapon has its view animation, and aiming, firing and running
// move the weapon where its file says.

#include "MovementFixture.h"

#include "soldier/Character.h"
#include "soldier/Inventory.h"
#include "soldier/motion/ItemAnimationData.h"
#include "soldier/motion/Motion.h"
#include "soldier/motion/MotionApplier.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"

#include <set>
#include <string>

namespace soldier_motion_test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Works on the shipped "player_soldier" template rather than on a soldier assembled in code. The
// constructor runs half a second of frames so that he drops onto the field and his parts start;
// the tests then drive him through scripted input and read the local transforms of `view` and
// `arms`.
class MotionTemplate : public soldier_movement_test::MovementFixture {
protected:
    MotionTemplate() {
        // The field's surface is at y = 0, so he starts 0.1 m above it and falls the rest instead
        // of beginning in contact with it.
        player = world.instantiate(engine::templateById("player_soldier"), Vec3(0, 0.1f, 0), engine::kIdentityRotation);
        player->setActive(true);
        frames(30);
        view = player->findChild("PlayerCamera")->findChild("View");
        arms = player->findChild("PlayerCamera")->findChild("Arms");
    }
    engine::input::InputSystem& input() { return world.system<engine::input::InputSystem>(); }
    // Needs an equipped weapon that carries offsets, so call it after the soldier has run some
    // frames. The result refers to that weapon's own data and not to a copy.
    const soldier::ItemOffsets& offsetsOfEquipped() {
        soldier::WeaponBehaviour* weapon = player->getComponent<soldier::Character>()->equippedWeapon();
        return *weapon->object().getComponent<soldier::ItemAnimationData>()->GetItemOffsets();
    }

    engine::Object* player = nullptr;
    engine::Object* view   = nullptr;
    engine::Object* arms   = nullptr;
};

TEST_F(MotionTemplate, TheCameraAndTheArmsEachApplyTheirOwnKindOfMotions) {
    struct Case {
        engine::Object*       holder;
        soldier::MotionType   type;
        std::set<std::string> motions;
    };
    // Stops the test here if a holder is missing, because the loop below calls through both
    // pointers.
    ASSERT_TRUE(view && arms);
    EXPECT_NE(view->getComponent<engine::render::Camera>(), nullptr) << "the camera moves with its holder";
    const Case cases[] = {
        {view, soldier::MotionType::Camera, {"SwayMotion", "JumpMotion", "LandMotion", "BobMotion", "RecoilMotion", "LeanMotion"}},
        {arms, soldier::MotionType::Item, {"SwayMotion", "JumpMotion", "LandMotion", "BobMotion", "RecoilMotion", "OffsetMotion", "LeanMotion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder->name());
        auto* applier = c.holder->getComponent<soldier::MotionApplier>();
        ASSERT_NE(applier, nullptr);
        // With Override the holder's local position is the motions' sum itself, which lets the
        // next test compare the arms directly with the offsets in the weapon's data.
        EXPECT_EQ(applier->applyMode, soldier::ApplyMode::Override);
        std::set<std::string> found;
        for (const auto& motion : applier->motions()) {
            ASSERT_TRUE(motion);
            EXPECT_EQ(motion->motionType, c.type) << motion->type().name();
            found.insert(motion->type().name());
        }
        EXPECT_EQ(found, c.motions);
        // The set swallows duplicates: a second SwayMotion on the arms would leave `found` equal
        // to the seven names but make the size 8.
        EXPECT_EQ(applier->motions().size(), c.motions.size()) << "each kind once";
    }
    for (soldier::WeaponBehaviour* weapon : player->getComponentInChildren<soldier::Inventory>(true)->collectWeapons()) {
        SCOPED_TRACE(weapon->weaponName);
        auto* data = weapon->object().getComponent<soldier::ItemAnimationData>();
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->GetItemOffsets(), nullptr) << data->animation.id;
    }
}

TEST_F(MotionTemplate, AimingBringsTheRifleToItsSightPoseFiringKicksItAndRunningSwingsItAside) {
    input().scripted().setAction("Player/Aim", Vec2(1, 0));
    // 90 frames are 1.5 s, time for the springs to come to rest before the pose is read.
    frames(90);
    const soldier::ItemOffsets& offsets = offsetsOfEquipped();
    // Copied by value, as the baseline for both the kick and the return.
    const Vec3                  aimed   = arms->transform().localPosition();
    EXPECT_NEAR(glm::length(aimed - offsets.aimingLocation), 0, 0.003f) << "at rest, the aimed pose alone";

    input().scripted().setAction("Player/Fire", Vec2(1, 0));
    // Read after 0.05 s, while the kick still shows.
    frames(3);
    EXPECT_LT(arms->transform().localPosition().z, aimed.z - 0.01f) << "the shot pushes the rifle back";
    // `deltaAngle` gives a signed angle, so a pitch of 359 degrees reads as -1. Together the two
    // checks ask for an upward tip of between 0.3 and 10 degrees.
    EXPECT_GT(engine::math::deltaAngle(0, view->transform().localEulerAngles().x), -10.0f);
    EXPECT_LT(engine::math::deltaAngle(0, view->transform().localEulerAngles().x), -0.3f) << "and tips the view up";
    // Aim stays held, so the rifle has to return to the aimed pose and not to the standing one.
    input().scripted().setAction("Player/Fire", std::nullopt);
    frames(90);
    EXPECT_NEAR(glm::length(arms->transform().localPosition() - aimed), 0, 0.003f) << "released, it comes back";
    EXPECT_NEAR(glm::length(view->transform().localPosition()), 0, 0.003f);

    input().scripted().setAction("Player/Aim", std::nullopt);
    input().scripted().keyDown(engine::input::KeyCode::W);
    input().scripted().keyDown(engine::input::KeyCode::LeftShift);
    frames(90);
    // The stride's sway and bob move it a few centimetres and degrees, but never turn it.
    const Vec3 running = arms->transform().localPosition();
    EXPECT_NEAR(glm::length(running - offsets.runningLocation), 0, 0.045f);
    // The yaw is what swings the rifle aside; pitch and roll are left unchecked.
    EXPECT_NEAR(engine::math::deltaAngle(0, arms->transform().localEulerAngles().y), offsets.runningRotation.y, 2.0f);
}

} // namespace
} // namespace soldier_motion_test
