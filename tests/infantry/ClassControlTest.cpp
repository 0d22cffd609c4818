// The player/AI switch of a unit built from a template, its refusal of broken component
// links, and the camera shake scaled by the battle's shake multiplier.

#include "SoldierFixture.h"

#include "infantry/ControlController.h"

#include "engine/anim/CameraShaker.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LoadContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

using infantry::ControlController;
using nlohmann::json;

namespace {

/// A unit whose player side is a camera rig with a shaker and whose AI side is a voice.
json unit(const json& aiComponents) {
    // The aiComponents list is passed in so that a test can swap one link while the rest of the
    // unit stays valid. The path "." names the unit itself, which carries the agent, collider and
    // body, while "CameraRig" and "Voice" name its children. The voice does not play on awake, so
    // its enabled flag is what the tests look at.
    return {{"name", "Unit"},
            {"components",
             {{{"type", "NavMeshAgent"}},
              {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}},
              {{"type", "Rigidbody"}},
              {{"type", "ControlController"},
               {"cameraRig", "CameraRig"},
               {"playerComponents", {{{"object", "CameraRig"}, {"type", "CameraShaker"}}}},
               {"aiComponents", aiComponents},
               {"agent", "."},
               {"playerCollider", "."},
               {"playerRB", "."},
               {"cameraShaker", "CameraRig"}}}},
            {"children",
             {{{"name", "CameraRig"}, {"position", {0, 1.6, 0}}, {"components", {{{"type", "CameraShaker"}}}}},
              {{"name", "Voice"}, {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}}}}}}};
}

// json::array fixes the outer level as a list with one link. The two string-led pairs inside it
// are read by the json library as one object with the keys object and type.
const json kVoiceLink = json::array({{{"object", "Voice"}, {"type", "AudioSource"}}});

class Control : public infantry_test::SoldierFixture {
protected:
    engine::Object* spawnUnit(const json& aiComponents = kVoiceLink) {
        // The tests register different units under this one id, so each relies on being given the
        // definition it has just passed in.
        engine::Object* o = world.instantiate(engine::defineTemplate("infantry_test_unit", unit(aiComponents)), {0, 0, 0},
                                              engine::kIdentityRotation);
        frame();
        return o;
    }
};

TEST_F(Control, TheAIPartIsOffFromWakeUntilTheUnitIsHandedToTheAI) {
    engine::Object* o       = spawnUnit();
    auto*           control = o->getComponent<ControlController>();
    auto*           voice   = o->findChild("Voice")->getComponent<engine::AudioSource>();
    auto*           agent   = o->getComponent<engine::nav::NavMeshAgent>();
    auto*           shaker  = o->findChild("CameraRig")->getComponent<engine::CameraShaker>();
    // After one frame the parts listed for the AI are off and the player's shaker is on, although
    // no call has chosen a side yet.
    EXPECT_FALSE(voice->enabled());
    EXPECT_FALSE(agent->enabled());
    EXPECT_TRUE(shaker->enabled());

    control->CmdSetAIControlled();
    frame();
    EXPECT_TRUE(voice->enabled());
    EXPECT_TRUE(agent->isActiveAndEnabled());
    EXPECT_FALSE(shaker->enabled());
    // Two levels are checked: the shaker component is disabled, and the rig object holding it is
    // inactive as well. The player's collider goes off too, and the body becomes kinematic, so
    // forces no longer move a unit that the agent steers.
    EXPECT_FALSE(o->findChild("CameraRig")->activeSelf());
    EXPECT_FALSE(o->getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(o->getComponent<engine::Rigidbody>()->isKinematic);
}

// One bad link and the text its error must contain. The name becomes the suffix of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BrokenLink {
    const char* name;
    json        link;
    const char* complaint;
};

class ControlLinks : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<BrokenLink> {};

TEST_P(ControlLinks, ABrokenComponentLinkFailsTheLoadNamingTheField) {
    const BrokenLink& c = GetParam();
    try {
        // The link is wrapped in a list of one, so the complaint can come from no other entry.
        world.instantiate(engine::defineTemplate("infantry_test_unit", unit(json::array({c.link}))));
        // FAIL returns from the test, so the check after the try block is reached just when the
        // expected error was thrown. An exception of another type is not caught here and fails the
        // test through the framework.
        FAIL() << "the unit was built";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ControlController.aiComponents"), std::string::npos) << message;
        EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
    }
    // A failed load must leave nothing behind: the root object is named "Unit", and no half-built
    // copy may stay in the world.
    EXPECT_EQ(world.find("Unit"), nullptr);
}

// The cases follow a link through its stages: its shape, its type name, its path, then the
// component on the object found. The last one points at CameraRig, which exists but carries a
// CameraShaker and no AudioSource.
INSTANTIATE_TEST_SUITE_P(
    Links, ControlLinks,
    ::testing::Values(BrokenLink{"NoType", {{"object", "Voice"}}, "expected {\"object\""},
                      BrokenLink{"UnknownType", {{"object", "Voice"}, {"type", "Radio"}}, "unknown component type 'Radio'"},
                      BrokenLink{"NoObject", {{"object", "Nowhere"}, {"type", "AudioSource"}}, "no object at path 'Nowhere'"},
                      BrokenLink{"WrongObject", {{"object", "CameraRig"}, {"type", "AudioSource"}}, "has no AudioSource"}),
    [](const auto& p) { return std::string(p.param.name); });

class CameraShake : public Control, public ::testing::WithParamInterface<float> {};

TEST_P(CameraShake, ShakesOnceAtFiveTimesTheShakeMultiplierAndDiesWithinHalfASecond) {
    const float multiplier        = GetParam();
    holder()->ShakeMultiplier     = multiplier;
    engine::Object*       o       = spawnUnit();
    engine::CameraShaker* shaker  = o->findChild("CameraRig")->getComponent<engine::CameraShaker>();
    o->getComponent<ControlController>()->CameraShake();
    frame();
    EXPECT_EQ(shaker->shakeCount(), 1);
    // One frame has passed, so the shake may have faded a little but not by a tenth. With a
    // multiplier of 2.5 the amplitude must lie above 11.25 and at most 12.5.
    EXPECT_LE(shaker->amplitude(), 5 * multiplier);
    EXPECT_GT(shaker->amplitude(), 0.9f * 5 * multiplier);
    seconds(0.55f);
    EXPECT_EQ(shaker->shakeCount(), 0);
}

// A multiplier of 1 alone could not tell a scaled shake from a fixed amplitude of 5; 2.5 can.
INSTANTIATE_TEST_SUITE_P(Multipliers, CameraShake, ::testing::Values(1.0f, 2.5f));

} // namespace
