// The launcher's reload turn: the model turns away 20 degrees a frame to face back and home again,
// either turn taking over from the other midway; hand-held launchers swap their hand poses
// instead; and the shipped launchers' reload animation turns them.

#include "support/WorldFixture.h"

#include "soldier/Inventory.h"
#include "soldier/weapons/RtBZK.h"
#include "soldier/weapons/Weapon.h"

#include "engine/core/Content.h"
#include "engine/core/Math.h"

#include <cmath>

#include <vector>

namespace soldier_test {
namespace {

// A launcher with a bare child as its model, so the turn can be read from the child's transform
// without any shipped content.
class LauncherTurn : public testing_support::WorldFixture {
protected:
    engine::Object* launcher = world.createObject("Launcher");
    engine::Object* model    = world.createObject("Model", &launcher->transform());
    soldier::RtBZK* turn     = launcher->addComponent<soldier::RtBZK>();

    LauncherTurn() { turn->BZK = model->ref(); }

    /// The model's yaw after each of `n` frames, as its forward axis shows it.
    std::vector<float> yaws(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            frame();
            const engine::Vec3 f = model->transform().forward();
            // atan2 of x over z gives 0 for a model facing +z and 90 for +x. Rounding to whole
            // degrees lets the lists be compared exactly, and a half turn can come out as -180.
            out.push_back(std::round(engine::math::kRad2Deg * std::atan2(f.x, f.z)));
        }
        return out;
    }
};

TEST_F(LauncherTurn, TheModelTurnsAwayTwentyDegreesAFrameAndHomeAgain) {
    frame();
    turn->ToReRT();
    // The first step is taken at once, the rest one a frame; the last frame sets 180 (drawn as -180).
    EXPECT_EQ(yaws(10), (std::vector<float>{40, 60, 80, 100, 120, 140, 160, -180, -180, -180}));
    EXPECT_EQ(turn->yaw(), 180.0f);
    turn->ToInitRT();
    // Again one step is taken in the call, 180 to 160, and the first frame then shows 140.
    EXPECT_EQ(yaws(10), (std::vector<float>{140, 120, 100, 80, 60, 40, 20, 0, 0, 0}));
    EXPECT_EQ(turn->yaw(), 0.0f);
}

TEST_F(LauncherTurn, EitherTurnTakesOverFromTheOtherMidway) {
    frame();
    turn->ToReRT();
    // 20 from the call and 20 from each of the two frames.
    frames(2); // 60 degrees
    turn->ToInitRT();
    // From 60 the call steps to 40, the first frame to 20 and the second to 0, where the turn
    // stops instead of overshooting.
    EXPECT_EQ(yaws(4), (std::vector<float>{20, 0, 0, 0})) << "home from where it was, not from 180";
    turn->ToReRT();
    frames(1);
    turn->ToReRT(); // a second call restarts the turn from where it is
    // More than the nine steps of 20 that a whole half turn needs, so the restarted turn must have
    // ended by now.
    frames(12);
    EXPECT_EQ(turn->yaw(), 180.0f);
    launcher->setActive(false);
    // Read with no frame in between: deactivating resets the yaw by itself.
    EXPECT_EQ(turn->yaw(), 0.0f) << "put away, it comes out again the right way round";
}

TEST_F(LauncherTurn, HandHeldLaunchersSwapHandPosesInsteadOfTurning) {
    engine::Object* right = world.createObject("RightHand", &launcher->transform());
    engine::Object* left  = world.createObject("LeftHand", &launcher->transform());
    // Put away before the fields are set, so that the first step below is a real activation with
    // NoSet and the poses already in place.
    launcher->setActive(false);
    turn->NoSet  = true;
    turn->RIK    = right->ref();
    turn->LIK    = left->ref();
    turn->RIKPos = {0.1f, 0.2f, 0.3f};
    turn->RIKRT  = {0.0f, 30.0f, 0.0f};
    turn->LIKPos = {-0.1f, 0.2f, 0.4f};
    turn->LIKRT  = {0.0f, -45.0f, 0.0f};
    struct Step {
        const char* what;
        void (*act)(engine::Object& launcher, soldier::RtBZK& turn);
        bool stored;
    };
    // The steps run in order on the same launcher, each from the state the last one left. The
    // stored pose applies while it is held ready; a reload or putting it away returns both hands
    // to zero.
    const Step steps[] = {
        {"shown", [](engine::Object& l, soldier::RtBZK&) { l.setActive(true); }, true},
        {"reload begins", [](engine::Object&, soldier::RtBZK& t) { t.ToReRT(); }, false},
        {"round in", [](engine::Object&, soldier::RtBZK& t) { t.ToInitRT(); }, true},
        {"put away", [](engine::Object& l, soldier::RtBZK&) { l.setActive(false); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*launcher, *turn);
        frames(3);
        const engine::Vec3 zero{0.0f};
        EXPECT_EQ(right->transform().localPosition(), s.stored ? turn->RIKPos : zero);
        EXPECT_EQ(left->transform().localPosition(), s.stored ? turn->LIKPos : zero);
        EXPECT_NEAR(right->transform().localEulerAngles().y, s.stored ? 30.0f : 0.0f, 1e-3f);
        // Euler angles may come back as 315 instead of -45; the remainder by 360 brings both to
        // -45.
        EXPECT_NEAR(std::remainder(left->transform().localEulerAngles().y, 360.0f), s.stored ? -45.0f : 0.0f, 1e-3f);
        EXPECT_EQ(model->transform().localEulerAngles(), zero) << "the model itself never turns";
    }
}

class ShippedLaunchers : public testing_support::WorldFixture {
protected:
    engine::Object* soldierRoot = world.instantiate(engine::templateById("player_soldier"), {0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
};

TEST_F(ShippedLaunchers, TheReloadAnimationTurnsTheLauncherAwayAndBack) {
    soldierRoot->setActive(true);
    frame();
    auto* inventory = soldierRoot->getComponentInChildren<soldier::Inventory>(true);
    ASSERT_NE(inventory, nullptr);
    const auto weapons = inventory->collectWeapons();
    // Goes through all the soldier's weapons, so it also catches a turn component on one that
    // should not have it.
    for (size_t i = 0; i < weapons.size(); ++i) {
        auto* turn = weapons[i]->object().getComponent<soldier::RtBZK>();
        const bool launcher = weapons[i]->weaponName == "Bazooka" || weapons[i]->weaponName == "Panzerfaust";
        SCOPED_TRACE(weapons[i]->weaponName);
        ASSERT_EQ(turn != nullptr, launcher) << "launchers, and only they, turn to reload";
        if (!launcher) continue;
        // Equip is given the weapon's index in the collected list, so both must use the same
        // order.
        inventory->Equip(int(i));
        frame();
        auto* weapon = static_cast<soldier::Weapon*>(weapons[i]);
        weapon->Fire();
        weapon->Reload(nullptr);
        engine::Object* model = turn->BZK.get();
        ASSERT_NE(model, nullptr);
        // Samples the reload at 1 s, when the model must be fully turned, and at 2.6 s, when it
        // must be home. Retiming the animation can break these checks without any change to the
        // turn.
        seconds(1.0f);
        EXPECT_EQ(turn->yaw(), 180.0f) << "turned away while the round goes in";
        // Compared with the weapon's own forward, so the result does not depend on where the
        // soldier faces: -1 is turned fully back, 1 is in line.
        EXPECT_NEAR(glm::dot(model->transform().forward(), weapon->transform().forward()), -1.0f, 1e-4f);
        seconds(1.6f);
        EXPECT_EQ(turn->yaw(), 0.0f) << "home once the round is in";
        EXPECT_NEAR(glm::dot(model->transform().forward(), weapon->transform().forward()), 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace soldier_test
