// The default camera: overhead at wake, hidden and shown by the once-a-second camera check,
// dropped as a falling body for the death camera; and the per-side target lists of that check.

#include "ManagerFixture.h"

#include "engine/physics/Rigidbody.h"

namespace battle_test {
namespace {

using engine::Object;

// Drives the manager's once-a-second check and its direct camera calls, then looks at the default
// camera's state and the target lists. Waking comes first in each test, as it parks the camera and
// starts the check. Tests then change cameras or soldiers and let enough time pass for the check
// to notice. Calls to SetDefCam take effect at once and need no waiting.
class DefaultCamera : public ManagerFixture {
protected:
    /// A player-like camera with its own listener.
    Object* playerCamera(bool withListener = true) {
        Object* o = world.createObject("PlayerCamera");
        o->addComponent<engine::render::Camera>();
        if (withListener) o->addComponent<engine::AudioListener>();
        return o;
    }
};

TEST_F(DefaultCamera, WakesOverheadWithItsCollidersOff) {
    // The camera is moved and tilted first, so that the expected pose can only come from waking.
    defaultCamera->transform().setPosition({5.0f, 2.0f, 5.0f});
    defaultCamera->transform().setEulerAngles({30.0f, 40.0f, 0.0f});
    wake();
    EXPECT_TRUE(defaultCamera->activeSelf());
    EXPECT_EQ(defaultCamera->transform().position(), engine::Vec3(0.0f, 1000.0f, 0.0f));
    EXPECT_EQ(defaultCamera->transform().rotation(), engine::kIdentityRotation);
    EXPECT_FALSE(defaultCamera->getComponent<engine::SphereCollider>()->enabled());
}

TEST_F(DefaultCamera, TheCheckCountsListeningCamerasWhateverTheirNumber) {
    // The default camera is wanted only when no other listening camera exists. It has to appear
    // when nothing renders and give way as soon as one player camera is there, even if it was
    // shown at the start.
    struct Case {
        const char* what;
        bool        defaultShown;  ///< The default camera's root at the start.
        int         playerCameras; ///< Other cameras with a listener.
        bool        expectShown;
    } cases[] = {
        {"only the default camera renders", true, 0, true},
        {"one player camera renders alone", false, 1, false},
        {"nothing renders", false, 0, true},
        {"a player camera beside the default one", true, 1, false},
        {"two player cameras", false, 2, false},
    };
    wake();
    for (const Case& c : cases) {
        std::vector<Object*> extra;
        for (int i = 0; i < c.playerCameras; ++i) extra.push_back(playerCamera());
        defaultCamera->setActive(c.defaultShown);
        // The manager woke once, before the loop, so a case can begin at any point between two
        // checks. Waiting 1.1 s covers one full interval wherever it begins.
        const double settled = world.time().time + 1.1; // one check has run by then
        bool         flipped = false;
        for (int i = 0; i < 4 * 60; ++i) {
            frame();
            // The flag stays set after a single wrong frame. A camera that switched on and off
            // with successive checks would be caught even if it happened to end in the right
            // state.
            flipped |= world.time().time > settled && defaultCamera->activeSelf() != c.expectShown;
        }
        EXPECT_EQ(defaultCamera->activeSelf(), c.expectShown) << c.what;
        EXPECT_FALSE(flipped) << c.what << ": the default camera stays as it is once settled";
        // Immediate removal keeps these cameras from being counted in the next case.
        for (Object* o : extra) world.destroyImmediate(*o);
    }
}

TEST_F(DefaultCamera, DeathCameraFallsAsABodyOntoTheGround) {
    wake();
    defaultCamera->setActive(false);
    defaultCamera->transform().setPosition({0.0f, 3.0f, 0.0f});
    defaultCamera->setActive(true);
    // The first argument shows the camera, the second drops it as a body. With (1, 1) it falls
    // from where it stands, with (1, 0) it returns to its overhead place, and (0, 0) hides it and
    // removes the body.
    holder->SetDefCam(1, 1);
    auto* body = defaultCamera->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 5.0f);
    EXPECT_FLOAT_EQ(body->drag, 0.3f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.1f);
    EXPECT_TRUE(defaultCamera->getComponent<engine::SphereCollider>()->enabled());
    seconds(3.0f);
    // The collider holds the camera's centre above the ground, so it rests at 0.25 and not at 0.
    EXPECT_NEAR(defaultCamera->transform().position().y, 0.25f, 0.05f) << "resting on the ground";

    holder->SetDefCam(0, 0);
    EXPECT_FALSE(defaultCamera->activeSelf());
    EXPECT_EQ(defaultCamera->getComponent<engine::Rigidbody>(), nullptr) << "the body goes when the camera hides";
    holder->SetDefCam(1, 0);
    EXPECT_TRUE(defaultCamera->activeSelf());
    EXPECT_EQ(defaultCamera->transform().position(), engine::Vec3(0.0f, 1000.0f, 0.0f));
    EXPECT_FALSE(defaultCamera->getComponent<engine::SphereCollider>()->enabled());
}

TEST_F(DefaultCamera, TargetListsHoldTheLivingOfTheOtherSide) {
    wake();
    Object* ru1 = world.createObject("Orlov");
    Object* ru2 = world.createObject("Petrov");
    Object* us  = world.createObject("Baker");
    Object* dead = world.createObject("Ivanov(Die)");
    ru1->setTag("RU");
    ru2->setTag("RU");
    us->setTag("US");
    dead->setTag("RU");
    seconds(1.1f);
    // The lists are named after the side that aims: us_target holds the RU soldiers. Of three
    // tagged RU, the one with "(Die)" in its name is left out, which leaves two.
    EXPECT_EQ(holder->us_target.size(), 2u);
    EXPECT_TRUE(holder->us_target.contains(*ru1));
    EXPECT_FALSE(holder->us_target.contains(*dead));
    EXPECT_EQ(holder->ru_target.size(), 1u);

    // Two ways of leaving the list are covered at once: a living object renamed as dead and an
    // object destroyed outright. The last loop makes sure that the destroyed one leaves no empty
    // reference behind.
    ru2->setName("Petrov(Die)");
    world.destroy(*ru1);
    seconds(1.0f);
    EXPECT_EQ(holder->us_target.size(), 0u) << "the dead and the destroyed are dropped";
    for (const auto& entry : holder->ru_target.list()) EXPECT_NE(entry.get(), nullptr);
}

} // namespace
} // namespace battle_test
