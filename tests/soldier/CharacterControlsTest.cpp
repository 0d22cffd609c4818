// The "Player" input map reaches the character: running, aiming and the view they set, the
// desktop's keys and mouse, the state sounds, and the callbacks it leaves behind when it goes.

#include "CharacterFixture.h"

#include "touch/input/JoystickTool.h"
#include "touch/input/qx_TouchPad.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace soldier_test {
namespace {

class CharacterControls : public CharacterFixture {};

TEST_F(CharacterControls, TheRunButtonPushesForwardAndIsRefusedWhileAimingOrStrafing) {
    struct Case {
        const char*  what;
        engine::Vec2 runMove;
        bool         aim;
        bool         runs;
    };
    const Case cases[] = {
        {"forward", {0, 1}, false, true},
        {"while aiming", {0, 1}, true, false},
        {"sideways", {1, 0}, false, false},
        {"backwards", {0, -1}, false, false},
    };
    buildSoldier({{.name = "M1903"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->runMove = c.runMove;
        // Aim goes down before Run, so that the run request meets a soldier who is already aiming.
        if (c.aim) screen("Aim", 1);
        screen("Run", 1);
        frames(2);
        // Movement and running are separate: in the refused cases the button still moves him by
        // runMove, only not at a run.
        EXPECT_EQ(character->GetInputMovement(), c.runMove) << "the run button moves the soldier without the stick";
        EXPECT_EQ(character->IsRunning(), c.runs);
        EXPECT_EQ(character->IsAiming(), c.aim);
        screen("Run", 0);
        screen("Aim", 0);
        frames(2);
        EXPECT_EQ(character->GetInputMovement(), engine::Vec2(0.0f));
        EXPECT_FALSE(character->IsRunning());
    }
}

TEST_F(CharacterControls, AimingNarrowsTheViewByTheWeaponsFactor) {
    buildSoldier({{.name = "M1903-Sniper"}});
    weapons[0]->fovAim = 0.5f;
    seconds(0.5f);
    // The view is checked at rest first, tightly. After a change the test waits three seconds and
    // allows half a degree, so the view may settle instead of jumping.
    EXPECT_NEAR(camera->fieldOfView, character->fieldOfView, 0.01f);
    screen("Aim", 1);
    seconds(3.0f);
    EXPECT_TRUE(character->IsAiming());
    EXPECT_NEAR(camera->fieldOfView, character->fieldOfView * 0.5f, 0.5f);
    screen("Aim", 0);
    seconds(3.0f);
    EXPECT_NEAR(camera->fieldOfView, character->fieldOfView, 0.5f);
}

TEST_F(CharacterControls, KeysMoveAndTheMouseLooksOnADesktop) {
    buildSoldier({{.name = "M1903"}});
    input().scripted().keyDown(engine::input::KeyCode::W);
    input().scripted().setAction("Player/Look", engine::Vec2(20, -10));
    frame();
    EXPECT_EQ(character->GetInputMovement(), engine::Vec2(0, 1));
    // The mouse reports a distance, so its look is scaled by the sensitivity alone and not by the
    // frame time, unlike the stick below.
    EXPECT_EQ(character->GetInputLook(), engine::Vec2(20, -10) * character->mouseLookSensitivity);
    input().scripted().keyUp(engine::input::KeyCode::W);
    // An empty value withdraws the scripted action; without it the look would keep its last value.
    input().scripted().setAction("Player/Look", std::nullopt);
    frames(2);
    EXPECT_EQ(character->GetInputMovement(), engine::Vec2(0.0f));
    EXPECT_EQ(character->GetInputLook(), engine::Vec2(0.0f));

    // A gamepad stick held over for a second turns the view by the stick's look rate, whatever
    // the frame rate: a deflection is a speed, not a distance.
    input().scripted().setAction("Player/StickLook", engine::Vec2(1, -0.5f));
    engine::Vec2 turned(0.0f);
    // Rounded because 1 / kFrame may come out slightly below a whole number, and plain truncation
    // would then lose a frame.
    for (int i = 0; i < int(std::lround(1.0f / kFrame)); ++i) {
        frame();
        turned += character->GetInputLook();
    }
    input().scripted().setAction("Player/StickLook", std::nullopt);
    EXPECT_NEAR(turned.x, character->stickLookSpeed, 1.0f);
    EXPECT_NEAR(turned.y, -0.5f * character->stickLookSpeed, 1.0f);
}

TEST_F(CharacterControls, TheOnScreenStickAndLookPadDriveTheSoldierOnceTheHudIsThere) {
    buildSoldier({{.name = "M1903"}});
    manager->Sensitivity = 3.0f;
    auto* stick          = spawn<touch::JoystickTool>("Stick");
    spawn<touch::qx_TouchPad>("LookPad");
    // The vector has a length of exactly 1, so even a limit to unit length would leave it
    // unchanged.
    stick->inputVector = {0.6f, 0.8f};
    seconds(1.1f); // the HUD came after the soldier: found at the next look-up
    EXPECT_EQ(character->GetInputMovement(), engine::Vec2(0.6f, 0.8f));

    // A finger dragged 60 px right and 30 px down over the pad turns the view by that many
    // pixels times the sensitivity, one frame's worth at a time.
    input().scripted().touchDown(3, {900, 300});
    frame();
    input().scripted().touchDrag(3, {960, 270}, 10);
    engine::Vec2 turned(0.0f);
    // The frames outlast the drag, so the sum holds the whole movement however it is split among
    // them.
    for (int i = 0; i < 14; ++i) {
        frame();
        turned += character->GetInputLook();
    }
    input().scripted().touchUp(3);
    // Unlike the mouse, the pad's pixels are multiplied by the frame time as well: 60 px at a
    // sensitivity of 3 give 180 times kFrame.
    EXPECT_NEAR(turned.x, 60 * 3.0f * kFrame, 1e-3f);
    EXPECT_NEAR(turned.y, -30 * 3.0f * kFrame, 1e-3f);

    screen("Run", 1);
    frames(2);
    EXPECT_EQ(character->GetInputMovement(), character->runMove) << "the run button overrides the stick";
    screen("Run", 0);
    frames(2);
    EXPECT_EQ(character->GetInputMovement(), engine::Vec2(0.6f, 0.8f));
}

TEST_F(CharacterControls, TheThrowStatePlaysOneOfTheCharactersThrowSounds) {
    buildSoldier({{.name = "M1903"}});
    const std::string id = "test_throw_grunt";
    // A tenth of a second of mono sound, 2205 samples at 22050 a second, put into the cache so
    // that the lookup below finds it without a file.
    engine::AssetCache<engine::AudioClip>::put(id, std::make_shared<engine::AudioClip>(id, 22050, 1, std::vector<int16_t>(2205, 500)));
    std::string error;
    // With a single clip in the list, whichever one is picked has to be this one.
    character->audioClipsGrenadeThrow = {{id, engine::AssetCache<engine::AudioClip>::get(id, error)}};
    manager->selGD = engine::TemplateRef{"test_sound_grenade", &engine::defineTemplate("test_sound_grenade", {{"name", "Grenade"}})};
    tapScreen("Grenade");
    seconds(0.2f);
    const auto& played = world.system<engine::AudioSystem>().played();
    const auto  it     = std::find_if(played.begin(), played.end(), [&](const engine::PlayRecord& r) { return r.clip == id; });
    ASSERT_NE(it, played.end());
    EXPECT_FLOAT_EQ(it->volume, 1.0f);
}

TEST_F(CharacterControls, TheCharacterTakesItsCallbacksAlongWhenItGoes) {
    engine::input::Action* fire = input().action("Player/Fire");
    ASSERT_NE(fire, nullptr);
    int othersHeard = 0;
    fire->started.push_back([&othersHeard](const engine::input::Action&) { ++othersHeard; });
    // Taken after the test's own listener was added, so it is the count to which the list must
    // return each time the character leaves.
    const size_t before = fire->started.size();

    buildSoldier({{.name = "M1903"}});
    EXPECT_EQ(fire->started.size(), before + 1);
    character->object().setActive(false);
    EXPECT_EQ(fire->started.size(), before) << "disabled: unsubscribed";
    character->object().setActive(true);
    EXPECT_EQ(fire->started.size(), before + 1);
    tapScreen("Fire");
    // A subscription doubled by switching the character off and on would fire twice on this one
    // tap.
    EXPECT_EQ(held()->shots, 1);
    world.destroy(character->object());
    // The destroy takes effect with the frame, so the list is read only afterwards.
    frame();
    EXPECT_EQ(fire->started.size(), before) << "destroyed: unsubscribed";
    tapScreen("Fire");
    EXPECT_EQ(othersHeard, 2) << "the other listener stays";
}

} // namespace
} // namespace soldier_test
