// Actions bound as data: the started / performed / cancelled phases of buttons, values and
// 2-D values, the strongest binding winning, scripted overrides and broken maps.

#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputSystem.h"

#include <nlohmann/json.hpp>

using engine::Vec2;
using engine::input::Action;
using engine::input::ActionPhase;
using engine::input::ActionSet;
using engine::input::InputSystem;
using engine::input::KeyCode;
using nlohmann::json;

namespace {

// "Fire" exists in both maps, so tests must ask for it as "Tank/Fire" or "Menu/Fire", while "Zoom"
// and "Move" occur once and can be found by their bare names. The Menu action also leaves out
// "type", which the parser accepts.
const char* kMaps = R"({"maps": [
    {"name": "Tank", "actions": [
        {"name": "Fire", "type": "button", "bindings": ["key:space", "gamepad:righttrigger"]},
        {"name": "Zoom", "type": "value", "bindings": [{"composite": "1DAxis", "negative": "key:q", "positive": "key:e"}]},
        {"name": "Move", "type": "vector2", "bindings": [
            {"composite": "2DVector", "up": "key:w", "down": "key:s", "left": "key:a", "right": "key:d"},
            "gamepad:leftStick"]}]},
    {"name": "Menu", "actions": [{"name": "Fire", "bindings": ["key:return"]}]}]})";

/// Counts the callbacks an action fires.
struct PhaseLog {
    int started = 0, performed = 0, canceled = 0;
    // The callbacks capture this, so a log must stay where it was built and outlive each frame()
    // that can fire the action. A copy would stay at its old counts while the callbacks went on
    // counting in the original.
    explicit PhaseLog(Action& a) {
        a.started.push_back([this](const Action&) { ++started; });
        a.performed.push_back([this](const Action&) { ++performed; });
        a.canceled.push_back([this](const Action&) { ++canceled; });
    }
    // Order is started, performed, canceled, so C(1, 1, 0) reads as pressed and not yet released.
    std::tuple<int, int, int> counts() const { return {started, performed, canceled}; }
};

class Actions : public testing_support::WorldFixture {
protected:
    InputSystem& input = world.system<InputSystem>();
    // Installs a freshly parsed set for each test, so Action pointers have to be fetched after
    // this has run.
    void SetUp() override { input.setActions(ActionSet::parse(json::parse(kMaps), "actions.json")); }
};

TEST_F(Actions, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    Action* fire = input.action("Tank/Fire");
    ASSERT_NE(fire, nullptr);
    PhaseLog log(*fire);
    using C = std::tuple<int, int, int>;

    // Scripted input is only queued here; the action sees it when the next frame() runs.
    input.scripted().keyDown(KeyCode::Space);
    frame();
    EXPECT_EQ(log.counts(), C(1, 1, 0));
    EXPECT_EQ(fire->phase(), ActionPhase::Performed);
    EXPECT_TRUE(fire->wasPressedThisFrame() && fire->triggered() && fire->isPressed());
    frame();
    EXPECT_EQ(log.counts(), C(1, 1, 0)) << "holding is one press";
    EXPECT_FALSE(fire->wasPressedThisFrame());
    input.scripted().keyUp(KeyCode::Space);
    frame();
    EXPECT_EQ(log.counts(), C(1, 1, 1));
    EXPECT_EQ(fire->phase(), ActionPhase::Canceled);
    EXPECT_TRUE(fire->wasReleasedThisFrame());
    // Canceled lasts for a single frame: with no further input the action falls back to Waiting.
    frame();
    EXPECT_EQ(fire->phase(), ActionPhase::Waiting);

    // A trigger below the press point is no press.
    input.scripted().queue({.kind = engine::input::ScriptEvent::Kind::PadAxis,
                            .padAxis = engine::input::GamepadAxis::RightTrigger, .value = 0.3f});
    // The value below reads 0 and not 0.3, so a button hides a pull that is too weak as well as
    // refusing to count it as a press.
    frame();
    EXPECT_FALSE(fire->isPressed());
    EXPECT_EQ(fire->value(), 0.0f);
}

TEST_F(Actions, ValuePerformsOnEveryChangeAndCancelsAtZero) {
    Action*  zoom = input.action("Zoom");
    PhaseLog log(*zoom);
    using C = std::tuple<int, int, int>;
    input.scripted().keyDown(KeyCode::E);
    frame();
    EXPECT_EQ(zoom->value(), 1.0f);
    // E is still held and the value stays 1, so this frame must add nothing to performed; the
    // count of 1 checked below depends on it.
    frame();
    input.scripted().keyDown(KeyCode::Q); // both: cancels out to 0
    frame();
    EXPECT_EQ(log.counts(), C(1, 1, 1));
    // Only Q is left, so the value goes from 0 to -1. Leaving zero begins a new cycle, which
    // raises started and performed to 2 while canceled stays at 1.
    input.scripted().keyUp(KeyCode::E);
    frame();
    EXPECT_EQ(zoom->value(), -1.0f);
    EXPECT_EQ(log.counts(), C(2, 2, 1));
}

TEST_F(Actions, VectorCompositesNormaliseDiagonalsAndTheStrongestBindingWins) {
    Action* move = input.action("Move");
    // Up and right together give (1, 1), whose length is about 1.414; dividing by it leaves 0.7071
    // on each axis. For a vector action value() is the length, hence 1.
    input.scripted().keyDown(KeyCode::W);
    input.scripted().keyDown(KeyCode::D);
    frame();
    EXPECT_NEAR(move->vector().x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(move->vector().y, 0.70710677f, 1e-5f);
    EXPECT_NEAR(move->value(), 1.0f, 1e-5f);

    // The keys must be let go first: their full-length vector would beat the half-pushed stick. At
    // rest they give zero, so the stick wins although it is listed second.
    input.scripted().keyUp(KeyCode::W);
    input.scripted().keyUp(KeyCode::D);
    input.scripted().queue({.kind = engine::input::ScriptEvent::Kind::PadAxis,
                            .padAxis = engine::input::GamepadAxis::LeftY, .value = 0.5f});
    frame();
    // 0.5 past the stick's 0.125 dead zone rescales to (0.5 - 0.125) / 0.875.
    EXPECT_NEAR(move->vector().y, 0.375f / 0.875f, 1e-5f);
    EXPECT_EQ(move->vector().x, 0.0f);
}

TEST_F(Actions, ScriptedValuesOverrideBindingsUntilReleased) {
    Action*  move = input.action("Tank/Move");
    PhaseLog log(*move);
    // The override is set once and stays in force over the following frames, until it is cleared
    // with std::nullopt.
    input.scripted().setAction("Tank/Move", Vec2(0.25f, -0.5f));
    frame();
    EXPECT_EQ(move->vector(), Vec2(0.25f, -0.5f));
    EXPECT_EQ(move->phase(), ActionPhase::Performed);
    input.scripted().keyDown(KeyCode::W);
    frame();
    EXPECT_EQ(move->vector(), Vec2(0.25f, -0.5f)) << "the override holds against the keys";
    // W has been down since the previous step, so the binding takes over in the very frame the
    // override ends, giving (0, 1) with no zero in between.
    input.scripted().setAction("Tank/Move", std::nullopt);
    frame();
    EXPECT_EQ(move->vector(), Vec2(0.0f, 1.0f));
    // Performed counts two changes: to (0.25, -0.5) and then to (0, 1). The frame in which W went
    // down changed nothing, and as the value never reached zero there is one start and no cancel.
    EXPECT_EQ(log.counts(), std::make_tuple(1, 2, 0));
}

TEST_F(Actions, DisablingAMapCancelsItsActiveActions) {
    Action*  fire = input.action("Tank/Fire");
    PhaseLog log(*fire);
    input.scripted().keyDown(KeyCode::Space);
    frame();
    // Space stays down throughout, so the cancel can come only from the map being switched off.
    // The flag is noticed at the next frame(), not at the assignment.
    input.actions().map("Tank")->enabled = false;
    frame();
    EXPECT_EQ(log.counts(), std::make_tuple(1, 1, 1));
    EXPECT_FALSE(fire->isPressed());
    EXPECT_EQ(input.action("Menu/Fire")->phase(), ActionPhase::Waiting) << "same name, other map";
}

TEST(ActionMaps, BrokenMapsNameTheMapTheActionAndTheBinding) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // Each expected text is a fragment of the message, so a case pins only the part it is about.
    // Bindings are counted from 1: in ["key:w", "keyboard:w"] the faulty one is reported as
    // binding 2.
    const Case cases[] = {
        {R"({"map": []})", "a.json: expected {\"maps\": [...]}"},
        {R"({"maps": [{"actions": []}]})", "a.json: every map needs a \"name\""},
        {R"({"maps": [{"name": "T"}]})", "map 'T': needs \"actions\""},
        {R"({"maps": [{"name": "T", "actions": [{"name": "F", "type": "trigger"}]}]})",
         "map 'T': action 'F': \"type\" must be button, value or vector2, not 'trigger'"},
        {R"({"maps": [{"name": "T", "actions": [{"name": "F", "bindings": ["key:w", "keyboard:w"]}]}]})",
         "map 'T': action 'F': binding 2: unknown control 'keyboard:w'"},
        {R"({"maps": [{"name": "T", "actions": [{"name": "F", "bindings": ["gamepad:leftStik"]}]}]})",
         "binding 1: unknown control 'gamepad:leftStik'"},
        {R"({"maps": [{"name": "T", "actions": [{"name": "F", "bindings": ["space"]}]}]})",
         "binding 1: control 'space' needs a device"},
        {R"({"maps": [{"name": "T", "actions": [{"name": "M", "bindings": [{"composite": "2DVector", "up": "key:w"}]}]}]})",
         "binding 1: the composite needs \"down\""},
        {R"({"maps": [{"name": "T", "actions": [{"name": "M", "bindings": [{"composite": "Stick"}]}]}]})",
         "binding 1: a binding needs \"path\" or \"composite\""},
        {R"({"maps": [{"name": "T", "actions": [{"name": "F"}, {"name": "F"}]}]})", "action 'F': defined twice"},
        {R"({"maps": [{"name": "T", "mouseNeedsCapture": "yes", "actions": []}]})",
         "map 'T': \"mouseNeedsCapture\" must be true or false"},
    };
    for (const auto& c : cases) {
        try {
            ActionSet::parse(json::parse(c.doc), "a.json");
            // Reached only when parse() returns normally. ADD_FAILURE does not stop the test, so
            // the remaining cases still run and one run shows every document that was wrongly
            // accepted.
            ADD_FAILURE() << c.doc << " parsed";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ActionMaps, ShippedMapsLoad) {
    // Reads the game's own content file instead of kMaps, so renaming one of the actions listed
    // below in that file breaks this test.
    ActionSet set = ActionSet::load(engine::contentPath("input/actions.json"));
    for (const char* name : {"Tank/Move", "Tank/Aim", "Tank/Fire", "Tank/Zoom", "UI/Submit"})
        EXPECT_NE(set.find(name), nullptr) << name;
    EXPECT_EQ(set.find("Tank/Move")->type(), engine::input::ActionType::Vector2);
}

} // namespace
