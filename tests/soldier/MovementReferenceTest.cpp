// A missing reference of the crouch input, the eye height or the footsteps is named once in the
// log, with the component and its object, and the component then does nothing.

#include "MovementFixture.h"

#include "support/LogCapture.h"

#include "soldier/movement/CameraHeight.h"
#include "soldier/movement/CrouchingInput.h"
#include "soldier/movement/FootstepPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

namespace soldier_movement_test {
namespace {

// Builds objects that each lack one part a movement component needs, runs them for many frames and
// counts the matching error lines. Expecting exactly one proves both that the gap is reported and
// that it is not reported again every frame. The log capture is a fixture member, so it is already
// listening when a test adds its components.
class MovementReference : public MovementFixture {
protected:
    /// Error lines that name `component` on `object` and `reference`.
    int errorsNaming(const std::string& component, const std::string& object, const std::string& reference) const {
        int named = 0;
        // The quotes around the object and the reference belong to the match, so '/Lone' does not
        // also count a line about a child such as '/Lone/Arms'.
        for (const auto& line : log.lines())
            if (line.level == engine::log::Level::Error && line.text.find(component + " on '" + object + "'") != std::string::npos &&
                line.text.find("'" + reference + "'") != std::string::npos)
                ++named;
        return named;
    }
    testing_support::LogCapture log;
};

TEST_F(MovementReference, TheCrouchInputWithoutAPlayerCharacterSaysSoAndDoesNotCrouch) {
    // The crouch action exists here, which leaves the character as the missing piece under test.
    world.system<engine::input::InputSystem>().setActions(engine::input::ActionSet::parse(
        {{"maps", {{{"name", "Player"}, {"actions", {{{"name", "Crouch"}, {"type", "button"}, {"bindings", {"key:c"}}}}}}}}},
        "test actions"));
    // Put together by hand because soldierAt would supply the character this test has to do
    // without.
    engine::Object* lone = world.createObject("Lone");
    lone->addComponent<engine::CharacterController>();
    auto* movement = lone->addComponent<soldier::Movement>();
    lone->addComponent<soldier::CrouchingInput>();
    frame();
    // The count is odd on purpose of the final check: if presses toggled the crouch, an even
    // number would leave him standing again and hide it.
    for (int press = 0; press < 3; ++press) {
        world.system<engine::input::InputSystem>().scripted().setAction("Player/Crouch", Vec2(1, 0));
        frames(2);
        world.system<engine::input::InputSystem>().scripted().setAction("Player/Crouch", std::nullopt);
        frames(2);
    }
    EXPECT_EQ(errorsNaming("CrouchingInput", "/Lone", "playerCharacter"), 1);
    EXPECT_FALSE(movement->IsCrouching());
}

TEST_F(MovementReference, TheEyeHeightAndTheFootstepsWithoutTheirPartsSaySoOnceAndStayStill) {
    engine::Object* camera = world.createObject("Camera");
    // A height set by hand, so that any write by the component shows in the comparison at the end.
    camera->transform().setLocalPosition({0, 5, 0});
    camera->addComponent<soldier::CameraHeight>();

    TestSoldier mute = soldierAt({0, 0, 0}, "Mute");
    // This soldier has an animator but no audio source; the armless one below has a source but no
    // animator. Each therefore misses a single reference.
    world.createObject("Arms", &mute.root->transform())->addComponent<engine::Animator>();
    mute.root->addComponent<soldier::FootstepPlayer>();

    TestSoldier armless = soldierAt({10, 0, 0}, "Armless");
    auto*       source  = armless.root->addComponent<engine::AudioSource>();
    // With this off, a playing source at the end could only come from the footsteps.
    source->playOnAwake = false;
    auto* steps         = armless.root->addComponent<soldier::FootstepPlayer>();
    steps->audioClipWalking = {"walk", std::make_shared<engine::AudioClip>("walk", 22050, 1, std::vector<int16_t>(2205, 500))};

    mute.character->move = armless.character->move = {0, 1};
    frames(30);
    // He must really be moving, or his silence would prove nothing.
    ASSERT_GT(armless.groundSpeed(), 1.0f);
    struct Case {
        const char* component;
        const char* object;
        const char* reference;
    };
    for (const Case& c : {Case{"CameraHeight", "/Camera", "controller"}, Case{"FootstepPlayer", "/Mute", "audioSource"},
                          Case{"FootstepPlayer", "/Armless", "characterAnimator"}})
        EXPECT_EQ(errorsNaming(c.component, c.object, c.reference), 1) << c.component << " on " << c.object;
    EXPECT_EQ(camera->transform().localPosition(), Vec3(0, 5, 0)) << "the eye height moved nothing";
    EXPECT_FALSE(source->isPlaying()) << "no steps without knowing whether he runs";
}

} // namespace
} // namespace soldier_movement_test
