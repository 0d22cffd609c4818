#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/core/Subsystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Everything the frame calls, in the order it called it, one short mark each:
//   B  Subsystem::beginFrame       S  Start                 F  FixedUpdate
//   P  Subsystem::fixedStep        W  routine waiting for the physics step
//   p  Subsystem::preUpdate        U  Update                N  routine waiting for the next frame
//   rX routine X waiting seconds   iX delayed call X        q  Subsystem::postUpdate
//   L  LateUpdate                  R  Subsystem::render     E  routine waiting for the end of frame
//   X  Subsystem::endFrame         |  between frames
std::vector<std::string>& frameMarks() {
    static std::vector<std::string> marks;
    return marks;
}
void mark(std::string m) { frameMarks().push_back(std::move(m)); }

class FrameRecorder : public engine::Component {
    BOCAGE_COMPONENT(FrameRecorder)
public:
    void Start() override {
        mark("S");
        startRoutine(AfterPhysics());
        startRoutine(EachFrame());
        startRoutine(AtEndOfFrame());
    }
    void FixedUpdate() override { mark("F"); }
    void Update() override { mark("U"); }
    void LateUpdate() override { mark("L"); }

    engine::Routine AfterPhysics() {
        for (;;) {
            co_await engine::WaitFixedStep();
            mark("W");
        }
    }
    engine::Routine EachFrame() {
        for (;;) {
            co_await engine::WaitNextFrame();
            mark("N");
        }
    }
    engine::Routine AtEndOfFrame() {
        for (;;) {
            co_await engine::WaitEndOfFrame();
            mark("E");
        }
    }
    engine::Routine Timer(std::string label, float seconds) {
        co_await engine::WaitSeconds(seconds);
        mark("r" + label);
    }
    void CallA() { mark("iA"); }
    void CallB() { mark("iB"); }
    void CallC() { mark("iC"); }
    void CallD() { mark("iD"); }
};
BOCAGE_REGISTER(FrameRecorder, engine::Component) {
    t.method("CallA", &FrameRecorder::CallA);
    t.method("CallB", &FrameRecorder::CallB);
    t.method("CallC", &FrameRecorder::CallC);
    t.method("CallD", &FrameRecorder::CallD);
}

class FrameRecorderSystem : public engine::Subsystem {
public:
    void beginFrame(engine::World&) override { mark("B"); }
    void fixedStep(engine::World&) override { mark("P"); }
    void preUpdate(engine::World&) override { mark("p"); }
    void postUpdate(engine::World&) override { mark("q"); }
    void render(engine::World&) override { mark("R"); }
    void endFrame(engine::World&) override { mark("X"); }
};

std::string steps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "F P W ";
    return s;
}

TEST(FrameOrder, FramesFollowTheFixedOrderStepCountCapAndTimerTies) {
    // Frame times are exact binary fractions and the physics step is 1/32 s, so step counts and
    // due times carry no rounding. Four timers of each kind are started before the first frame in
    // the order D, B, A, C, all due in the second frame: they must come out in that order.
    const std::string ties = "rD rB rA rC iD iB iA iC ";
    const std::string rest = "q L R E X";
    struct Case {
        const char*              name;
        float                    frameTime;
        float                    maximumDeltaTime;
        std::vector<std::string> frames;
        double                   scaledTime; ///< After the frames.
    };
    const Case cases[] = {
        {"half a step per frame", 1.0f / 64, 0.25f,
         {"B S p U N " + rest, "B " + steps(1) + "p U N " + ties + rest, "B p U N " + rest, "B " + steps(1) + "p U N " + rest},
         4.0 / 64},
        {"one step per frame", 1.0f / 32, 0.25f, {"B S " + steps(1) + "p U N " + rest, "B " + steps(1) + "p U N " + ties + rest}, 2.0 / 32},
        {"three steps per frame", 3.0f / 32, 0.25f,
         {"B S " + steps(3) + "p U N " + rest, "B " + steps(3) + "p U N " + ties + rest}, 6.0 / 32},
        {"two and a half steps per frame", 5.0f / 64, 0.25f,
         {"B S " + steps(2) + "p U N " + rest, "B " + steps(3) + "p U N " + ties + rest, "B " + steps(2) + "p U N " + rest,
          "B " + steps(3) + "p U N " + rest},
         20.0 / 64},
        {"a long frame is capped at maximumDeltaTime", 1.0f, 0.25f,
         {"B S " + steps(8) + "p U N " + rest, "B " + steps(8) + "p U N " + ties + rest}, 0.5},
        {"a frame under the cap is not cut", 3.0f / 32, 0.125f,
         {"B S " + steps(3) + "p U N " + rest, "B " + steps(3) + "p U N " + ties + rest}, 6.0 / 32},
    };
    for (const Case& c : cases) {
        engine::World world;
        world.system<FrameRecorderSystem>();
        world.time().fixedDeltaTime   = 1.0f / 32;
        world.time().maximumDeltaTime = c.maximumDeltaTime;
        auto* recorder = world.createObject("Recorder")->addComponent<FrameRecorder>();
        // Due halfway through the second frame's scaled time.
        const float due = 1.5f * std::min(c.frameTime, c.maximumDeltaTime);
        for (const char* label : {"D", "B", "A", "C"}) {
            recorder->startRoutine(recorder->Timer(label, due));
            recorder->invoke(std::string("Call") + label, due);
        }
        frameMarks().clear();
        std::string expected;
        for (const std::string& f : c.frames) {
            if (!expected.empty()) {
                mark("|");
                expected += " | ";
            }
            world.step(c.frameTime);
            expected += f;
        }
        std::string got;
        for (const std::string& m : frameMarks()) got += (got.empty() ? "" : " ") + m;
        EXPECT_EQ(got, expected) << c.name;
        EXPECT_DOUBLE_EQ(world.time().time, c.scaledTime) << c.name;
        EXPECT_DOUBLE_EQ(world.time().unscaledTime, double(c.frameTime) * double(c.frames.size())) << c.name;
    }
}

} // namespace
