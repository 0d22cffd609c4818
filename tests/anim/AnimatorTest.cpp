// The animator's state machine: transitions take their time, events fire once at their
// normalized time, a trigger fires one transition, and the parameter, layer and state calls.

#include "AnimatorTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Receives the animation events of the tests and notes when each came.
class AnimatorTestListener : public Component {
    // Tests never call the handlers below directly; the animator reaches them through the names
    // registered further down.
    BOCAGE_COMPONENT(AnimatorTestListener)
public:
    // One received footstep: the clock reading when it came, and the argument the event carried in
    // its JSON.
    struct Call {
        double time;
        int    arg;
    };
    // Grows for as long as the listener lives, so a test that measures a second stretch clears it
    // first.
    std::vector<Call> footsteps;
    int               reloads = 0;
    // Stamps the call with the global clock. The tests subtract world.time().time from it, so both
    // must read the same clock.
    void              Footstep(int foot) { footsteps.push_back({engine::time().time, foot}); }
    void              ReloadComplete() { ++reloads; }
};
// These strings are what an event's "function" key has to match, so renaming one means changing
// the controller JSON that uses it as well.
BOCAGE_REGISTER(AnimatorTestListener, Component) {
    t.method("Footstep", &AnimatorTestListener::Footstep);
    t.method("ReloadComplete", &AnimatorTestListener::ReloadComplete);
}

/// Counts the calls a state behaviour gets, across all its instances.
struct BehaviourCounts {
    // exitTime and lastState keep just the latest call; the three counters add up until the whole
    // struct is assigned anew.
    int         enter = 0, update = 0, exit = 0;
    float       exitTime = 0;
    std::string lastState;
};
// Global because behaviours are created from a name in the controller file, so a test has no
// instance to ask. It survives from one test to the next, so each test that reads it starts with
// gCounts = {}.
BehaviourCounts gCounts;

// Writes everything into gCounts and keeps nothing itself, so two states that both list it add to
// the same counters.
class CountingBehaviour : public StateBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        ++gCounts.enter;
        gCounts.lastState = s.name;
    }
    // Counts calls only, so a test can compare the number with the frames it stepped.
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++gCounts.update; }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        ++gCounts.exit;
        // The info passed here has to describe the state being left; the exit time test expects
        // about 1.0, where the state just entered would be near 0.
        gCounts.exitTime = s.normalizedTime;
    }
};
// Makes the class available to the "behaviours" lists, where states ask for it by this name.
BOCAGE_STATE_BEHAVIOUR(CountingBehaviour);

/// Swaps the animator onto gSwapTarget as soon as its state is entered.
std::shared_ptr<AnimatorController> gSwapTarget;

// Replaces the controller while the animator is still inside the call that enters a state.
// gSwapTarget has to be set before such a state is played.
class SwappingBehaviour : public StateBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { a.setController(gSwapTarget); }
};
BOCAGE_STATE_BEHAVIOUR(SwappingBehaviour);

using nlohmann::json;
using testing::kFrame;

// Builds one state of a controller file. `extra` is merged last, so its keys are added to the four
// basic ones and would replace any of the same name; {{"speed", 2}} adds a speed, for instance.
json state(const std::string& name, float length, bool loop, json transitions = json::array(), json extra = json::object()) {
    json s = {{"name", name}, {"length", length}, {"loop", loop}, {"transitions", std::move(transitions)}};
    s.update(extra);
    return s;
}

// A transition on a single trigger. With the default duration of 0 the target is already current
// after the step that takes the transition. json::array spells out the one-element list, since
// bare braces around a single object can be read as the object itself.
json onTrigger(const std::string& to, const std::string& trigger, float duration = 0) {
    return {{"to", to}, {"duration", duration}, {"conditions", json::array({{{"parameter", trigger}, {"mode", "if"}}})}};
}

class AnimatorTest : public testing::AnimationContentTest {
protected:
    // Sets the controller last, and does so without stepping the world, so a test can read
    // parameters and states or call play() straight away. The tests expect the first state in the
    // list to be the one it starts in.
    Animator* makeAnimator(const std::shared_ptr<AnimatorController>& controller) {
        Object* o = world.createObject("Soldier");
        listener  = o->addComponent<AnimatorTestListener>();
        auto* a   = o->addComponent<Animator>();
        a->setController(controller);
        return a;
    }
    // Null until makeAnimator runs, and pointing at the listener of the latest soldier after that.
    // It is not owned here.
    AnimatorTestListener* listener = nullptr;
};

TEST_F(AnimatorTest, TransitionTakesItsDurationBeforeTheStateIsCurrent) {
    // The transition has no exit time, so only Speed rising above 0.1 can start it.
    auto walkWhenMoving = json{{"to", "Walk"}, {"duration", 0.3},
                               {"conditions", json::array({{{"parameter", "Speed"}, {"mode", "greater"}, {"threshold", 0.1}}})}};
    auto controller = loadController("locomotion", {
        {"parameters", json::array({{{"name", "Speed"}, {"type", "float"}}})},
        {"layers", json::array({{{"name", "Base"},
                                 {"states", json::array({state("Idle", 1, true, json::array({walkWhenMoving})), state("Walk", 1, true)})}}})}});
    Animator* a = makeAnimator(controller);
    // Five frames with Speed untouched show that Idle stays as long as the condition is false.
    run(0.1f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Idle"));
    a->setFloat("Speed", 1.0f);
    // Conditions are looked at during a step, so setting Speed alone starts nothing. The start
    // time is read after this step, which makes it the end of the frame in which the fade began.
    world.step(kFrame);
    const double started = world.time().time;
    ASSERT_TRUE(a->isInTransition(0));
    EXPECT_TRUE(a->getNextStateInfo(0).isName("Walk"));

    // Stays at -1 if Walk never becomes current, and the duration check below then fails.
    double arrived = -1;
    // Fifty frames are one second, over three times the fade, so a transition that hangs ends the
    // loop and not the whole run.
    for (int frame = 0; frame < 50 && arrived < 0; ++frame) {
        world.step(kFrame);
        if (a->getCurrentStateInfo(0).isName("Walk")) arrived = world.time().time;
        else EXPECT_TRUE(a->isInTransition(0));
    }
    // Arrival is seen only at the end of a frame. 0.3 s is 15 frames of 0.02 s, and rounding may
    // push it to a neighbouring frame, hence the tolerance of one frame.
    EXPECT_NEAR(arrived - started, 0.3, kFrame + 1e-4);
    EXPECT_FALSE(a->isInTransition(0));
    // Walk lasts 1 s, so its normalized time equals the seconds it has played. It must be about
    // 0.3 here; a state started only on arrival would be near 0.
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, arrived - started, 1e-4) << "Walk played during the fade";
}

TEST_F(AnimatorTest, EventFiresOnceAtItsNormalizedTime) {
    // Event times are fractions of the state's length, not seconds.
    auto step = [](float time, int foot) { return json{{"time", time}, {"function", "Footstep"}, {"arg", foot}}; };
    auto controller = loadController("events", {
        {"layers", json::array({{{"name", "Base"},
                                 {"states", json::array({state("Stand", 1, true),
                                                         state("Vault", 0.5f, false, json::array(), {{"events", json::array({step(0.6f, 7)})}}),
                                                         state("March", 0.8f, true, json::array(), {{"events", json::array({step(0.25f, 1)})}})})}}})}});
    Animator* a = makeAnimator(controller);
    run(0.2f);
    a->play("Vault");
    // No step lies between play() and this reading, so it marks the moment Vault begins.
    const double start = world.time().time;
    // Two seconds are four lengths of Vault, long enough for an event that wrongly repeats to show
    // up.
    run(2.0f);
    ASSERT_EQ(listener->footsteps.size(), 1u) << "a state that does not loop passes its event once";
    EXPECT_EQ(listener->footsteps[0].arg, 7);
    // 0.6 of a 0.5 s state is 0.3 s after the start. The event can only come with a frame, so it
    // may be off by one.
    EXPECT_NEAR(listener->footsteps[0].time - start, 0.6 * 0.5, kFrame + 1e-4);
    EXPECT_GT(a->getCurrentStateInfo(0).normalizedTime, 1.0f) << "time goes on past the end";

    // Drops the step from Vault so that the count below belongs to March alone.
    listener->footsteps.clear();
    a->play("March");
    // The event at 0.25 of 0.8 s falls at 0.2, 1.0 and 1.8 s, well away from both ends of the run,
    // so frame rounding cannot change the count.
    run(2.4f); // three passes of 0.8 s
    EXPECT_EQ(listener->footsteps.size(), 3u) << "a looping state passes its event on every pass";
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionOnly) {
    auto controller = loadController("triggers", {
        {"parameters", json::array({{{"name", "Fire"}, {"type", "trigger"}}})},
        {"layers", json::array({{{"name", "Base"},
                                 {"states", json::array({state("Ready", 1, true, json::array({onTrigger("Recoil", "Fire")})),
                                                         state("Recoil", 1, true, json::array({onTrigger("Cycle", "Fire")})),
                                                         state("Cycle", 1, true)})}}})}});
    Animator* a = makeAnimator(controller);
    // Ready and Recoil both wait for the same trigger, so a trigger that outlived its first
    // transition would carry the animator on to Cycle.
    a->setTrigger("Fire");
    // 25 frames give the second transition plenty of chances; checking after a single step would
    // prove less.
    run(0.5f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Recoil")) << "consumed by Ready -> Recoil, so Recoil -> Cycle waits";
    // Set by hash and reset by name, with no step in between: both have to reach the same
    // parameter before any transition looks at it.
    a->setTrigger(Animator::stringToHash("Fire"));
    a->resetTrigger("Fire");
    run(0.5f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Recoil")) << "a reset trigger fires nothing";
    a->setTrigger("Fire");
    // One step is enough because these transitions have no duration. It also shows that the reset
    // did not block later uses of the trigger.
    world.step(kFrame);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Cycle"));
}

TEST_F(AnimatorTest, ExitTimeEndsAStateAndBehavioursSeeItsLife) {
    // Clears what an earlier test may have left in the global counters.
    gCounts = {};
    // No conditions: reaching the exit time alone lets the state go. A transition with neither
    // would be refused when the file is loaded.
    auto back = json{{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}};
    auto controller = loadController("reload", {
        {"layers", json::array({{{"name", "Base"},
                                 {"states", json::array({state("Idle", 1, true),
                                                         state("Reload", 1.0f, false, json::array({back}),
                                                               {{"behaviours", json::array({"CountingBehaviour"})}})})}}})}});
    Animator* a = makeAnimator(controller);
    a->play("Reload");
    // play() enters the state at once, so the behaviour has been called before any step.
    EXPECT_EQ(gCounts.enter, 1);
    EXPECT_EQ(gCounts.lastState, "Reload");
    int framesPlayed = 0;
    // Stops at the first frame that leaves Reload, or after two seconds if none does.
    for (int frame = 0; frame < 100 && a->getCurrentStateInfo(0).isName("Reload"); ++frame) {
        world.step(kFrame);
        // Checked again after the step so that the frame which leaves Reload is not counted. This
        // keeps framesPlayed comparable with the updates below.
        if (a->getCurrentStateInfo(0).isName("Reload")) ++framesPlayed;
    }
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Idle"));
    // One second is 50 frames. If the 50th step leaves the state, 49 are counted, or 0.98 s, which
    // the tolerance of one frame allows.
    EXPECT_NEAR(framesPlayed * kFrame, 1.0, kFrame + 1e-4) << "left at its exit time";
    EXPECT_EQ(gCounts.exit, 1);
    EXPECT_NEAR(gCounts.exitTime, 1.0f, kFrame + 1e-4);
    // The leaving step must call OnStateExit without another OnStateUpdate, or the two numbers
    // would differ by one.
    EXPECT_EQ(gCounts.update, framesPlayed) << "one update per frame it played";
}

TEST_F(AnimatorTest, PlayAndCrossFadeStartAtTheGivenTime) {
    auto controller = loadController("moves", {
        {"parameters", json::array({{{"name", "Pace"}, {"type", "float"}, {"default", 0.5}}})},
        {"layers", json::array({{{"name", "Base"},
                                 {"states", json::array({state("Walk", 2, true, json::array(), {{"speed", 2}, {"tag", "Moving"}}),
                                                         state("Run", 1, true, json::array(), {{"speedParameter", "Pace"}})})}}})}});
    Animator* a = makeAnimator(controller);
    // The last argument is a normalized time, so Walk begins halfway through. The info is read
    // before any step and must already show it.
    a->play("Walk", 0, 0.5f);
    AnimatorStateInfo walk = a->getCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(walk.normalizedTime, 0.5f);
    // The reported length includes the speed: 2 s / 2 = 1 s.
    EXPECT_FLOAT_EQ(walk.length, 1.0f) << "2 s at speed 2";
    EXPECT_TRUE(walk.isTag("Moving"));
    world.step(kFrame);
    // At an effective length of 1 s, a 0.02 s step adds 0.02. Ignoring the speed would add only
    // 0.01.
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, 0.5 + kFrame, 1e-5);

    // Names no layer (-1), and the fade is expected on layer 0. Like play(), it takes effect at
    // once, before the next step.
    a->crossFade("Run", 0.2f, -1, 0.25f);
    EXPECT_TRUE(a->isInTransition(0));
    EXPECT_FLOAT_EQ(a->getNextStateInfo(0).normalizedTime, 0.25f);
    // Pace has a default of 0.5 and is never set here, so 1 s / 0.5 = 2 s.
    EXPECT_FLOAT_EQ(a->getNextStateInfo(0).length, 2.0f) << "1 s at half pace";
    // Eleven frames: ten for the 0.2 s fade and one to spare, so rounding cannot leave it
    // unfinished.
    run(0.22f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Run"));
    // 0.22 s at half pace of a 1 s state adds 0.11 to the 0.25 it started from, giving 0.36.
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, 0.25 + 0.22 * 0.5, 1e-4) << "Run played during the fade";
    EXPECT_EQ(a->getNextStateInfo(0).nameHash, 0) << "no transition, no next state";
}

TEST_F(AnimatorTest, ParametersByNameAndHashWithDampingAndWarnings) {
    auto controller = loadController("params", {
        {"parameters", json::array({{{"name", "Speed"}, {"type", "float"}},
                                    {{"name", "Ammo"}, {"type", "int"}, {"default", 5}},
                                    {{"name", "Crouch"}, {"type", "bool"}, {"default", true}}})},
        {"layers", json::array({{{"name", "Base"}, {"states", json::array({state("Idle", 1, true)})}}})}});
    Animator* a = makeAnimator(controller);
    // Defaults from the file must be in place before the first step.
    EXPECT_EQ(a->getInt("Ammo"), 5);
    // From here on values are written one way and read the other, by name and by hash, to show
    // that both lead to the same parameter.
    EXPECT_TRUE(a->getBool(Animator::stringToHash("Crouch")));
    a->setBool(Animator::stringToHash("Crouch"), false);
    a->setInt("Ammo", 4);
    EXPECT_FALSE(a->getBool("Crouch"));
    EXPECT_EQ(a->getInt(Animator::stringToHash("Ammo")), 4);

    // The last two arguments are the damping time and the time passed since the last call. The
    // world is not stepped here, so the value moves only through these calls.
    a->setFloat("Speed", 1.0f, 0.3f, kFrame);
    const float afterOne = a->getFloat("Speed");
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 0.1f) << "damped, not set";
    // Sixty more calls add up to 1.2 s, four times the damping time, after which the value has to
    // be close to its target.
    for (int i = 0; i < 60; ++i) a->setFloat("Speed", 1.0f, 0.3f, kFrame);
    EXPECT_NEAR(a->getFloat("Speed"), 1.0f, 0.01f);

    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be removed before the vector goes
    // out of scope. It ignores the level and records every line, so an unrelated message would
    // upset the count.
    log::setSink([&](log::Level, std::string_view line) { warnings.emplace_back(line); });
    // The same wrong name twice may give one warning only. With the wrong type below, that makes
    // three bad calls and two lines.
    a->setFloat("Sped", 2.0f);
    a->setFloat("Sped", 3.0f);
    a->setBool("Ammo", true);
    EXPECT_EQ(a->getInt("Ammo"), 4) << "the wrong type leaves the value alone";
    // Done before the ASSERT, which returns from the test on failure and would leave the sink
    // pointing at a dead vector.
    log::setSink(nullptr);
    ASSERT_EQ(warnings.size(), 2u) << "each mistake is logged once";
    EXPECT_NE(warnings[0].find("no parameter 'Sped'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'Ammo' is not a bool"), std::string::npos) << warnings[1];
}

TEST_F(AnimatorTest, LayersSwapsAndTheEnabledFlag) {
    auto two = json::array({{{"name", "Base"}, {"states", json::array({state("Idle", 1, true)})}},
                            {{"name", "Upper"}, {"weight", 0.3}, {"states", json::array({state("Empty", 1, true)})}}});
    auto first = loadController("first", {{"parameters", json::array({{{"name", "Aim"}, {"type", "bool"}}})}, {"layers", two}});
    auto second = loadController("second", {{"parameters", json::array({{{"name", "Aim"}, {"type", "bool"}}})},
                                            {"layers", json::array({{{"name", "Base"},
                                                                     {"states", json::array({state("Prone", 1, true)})}}})}});
    Animator* a = makeAnimator(first);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->getLayerIndex("Upper"), 1);
    // An unknown name gives -1 rather than layer 0, which is a real layer.
    EXPECT_EQ(a->getLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(a->getLayerWeight(1), 0.3f);
    // Out of range on purpose: 1.7 has to be cut to 1.0, while the call for layer 0 has to change
    // nothing.
    a->setLayerWeight(1, 1.7f);
    a->setLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(a->getLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(a->getLayerWeight(0), 1.0f) << "the base layer always counts fully";

    a->setEnabled(false);
    const float frozen = a->getCurrentStateInfo(0).normalizedTime;
    run(0.5f);
    // Compared exactly, since a disabled animator must not advance at all.
    EXPECT_EQ(a->getCurrentStateInfo(0).normalizedTime, frozen);
    a->setEnabled(true);
    run(0.5f);
    // Goes on from where it stopped. The half second spent disabled is not made up for; otherwise
    // this would be frozen + 1.0.
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, frozen + 0.5, 1e-4);

    // Both controllers declare Aim, so finding it false after the swap shows that the value was
    // dropped and not just missing.
    a->setBool("Aim", true);
    // Writes the field without calling setController, so the change is picked up while stepping;
    // hence the run before the checks.
    a->controller = {second->id(), second}; // assigning the setting swaps too
    run(0.1f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Prone"));
    // All five frames count for Prone, so the swap has to happen before the first of them moves
    // the time on.
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, 0.1, 1e-4);
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_FALSE(a->getBool("Aim")) << "parameters start over with the new controller";
}

TEST_F(AnimatorTest, BehaviourMaySwapTheControllerFromItsCallback) {
    gCounts     = {};
    // Loaded before play() below, because the callback reads it. Vehicle carries a
    // CountingBehaviour, so its entry is counted.
    gSwapTarget = loadController("target", {{"layers", json::array({{{"name", "Base"},
                                                                     {"states", json::array({state("Vehicle", 1, true, json::array(),
                                                                                                   {{"behaviours", {"CountingBehaviour"}}})})}}})}});
    auto swapper = loadController("swapper", {{"layers", json::array({{{"name", "Base"},
                                                                       {"states", json::array({state("Start", 1, true),
                                                                                               state("Mount", 1, true, json::array(),
                                                                                                     {{"behaviours", {"SwappingBehaviour", "CountingBehaviour"}}})})}}})}});
    Animator* a = makeAnimator(swapper);
    // Entering Mount calls SwappingBehaviour first, which replaces the controller while Mount's
    // list is still being worked through. CountingBehaviour comes second there, so going on with
    // the old list would count two entries instead of one.
    a->play("Mount");
    EXPECT_EQ(a->getCurrentStateInfo(0).name, "Vehicle");
    EXPECT_EQ(gCounts.enter, 1) << "the swapped-out state's other behaviours are not called; the new state is entered";
    // The new controller must also keep playing normally after being put in from inside a
    // callback.
    run(0.1f);
    EXPECT_NEAR(a->getCurrentStateInfo(0).normalizedTime, 0.1, 1e-4);
    // Lets go of the global reference, which would otherwise hold the controller beyond this test.
    gSwapTarget.reset();
}

// Runs without the fixture, so it reads the content folder in use and not a temporary one. A
// change to the soldier's files can break it with no change in code.
TEST(ShippedSoldier, WalksReloadsAndDies) {
    World       world;
    std::string error;
    auto        soldier = AssetCache<AnimatorController>::get("soldier", error);
    ASSERT_TRUE(soldier) << error;
    Object* o    = world.createObject("Private");
    auto*   ears = o->addComponent<AnimatorTestListener>();
    auto*   a    = o->addComponent<Animator>();
    a->setController(soldier);
    auto run = [&](float seconds) {
        // Rounds instead of cutting off: a quotient such as 0.3 / 0.02 may come out just below 15
        // in floats and would lose a frame.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) world.step(kFrame);
    };
    const int upper = a->getLayerIndex("UpperBody");
    // An ASSERT, because the index is used for the state queries below and would be -1 if the
    // layer were missing.
    ASSERT_EQ(upper, 1);

    a->setFloat("Speed", 1.4f);
    run(0.3f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Walk"));
    // Leaves out the steps taken while getting into Walk, so that exactly two seconds are counted.
    ears->footsteps.clear();
    run(2.0f);
    EXPECT_EQ(ears->footsteps.size(), 4u) << "two steps a second";

    a->setTrigger("Reload");
    // Checks early, while the reload is under way; the next run brings it to 2.5 s after the
    // trigger, by when it must have finished and reported once.
    run(0.3f);
    EXPECT_TRUE(a->getCurrentStateInfo(upper).isTag("Busy"));
    run(2.2f);
    EXPECT_EQ(ears->reloads, 1);
    EXPECT_TRUE(a->getCurrentStateInfo(upper).isName("Empty")) << "back to the empty upper body when not aiming";

    // A bool, unlike a trigger, is not used up by a transition: Dead stays true for the rest of
    // the test.
    a->setBool("Dead", true);
    run(0.2f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isTag("Dead"));
    run(1.0f);
    EXPECT_TRUE(a->getCurrentStateInfo(0).isName("Death")) << "dying does not start over";
}

} // namespace
} // namespace engine
