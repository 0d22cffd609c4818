/*
 * Checks when routines resume, what ends them and when the objects they hold are released.
 * Waiter's routines note their progress in `resumedAt` and `order`, which the tests read after
 * stepping the world by frames or seconds. Holder covers conditions that capture shared state,
 * using a reference count to see who still holds it.
 */
#include "Probe.h"
#include "support/WorldFixture.h"

#include "engine/core/ComponentType.h"

namespace {

// Records when each of its routines resumed.
class Waiter : public engine::Component {
    BOCAGE_COMPONENT(Waiter)
public:
    std::vector<double> resumedAt;
    int                 innerDestroyed = 0;
    bool                flag           = false;
    std::vector<std::string> order;

    engine::Routine WaitScaled(float s) {
        co_await engine::WaitSeconds(s);
        resumedAt.push_back(world().time().time);
    }
    engine::Routine WaitReal(float s) {
        co_await engine::WaitRealSeconds(s);
        resumedAt.push_back(world().time().unscaledTime);
    }
    engine::Routine Forever() {
        for (;;) {
            co_await engine::WaitNextFrame();
            resumedAt.push_back(world().time().time);
        }
    }
    // Lives in Inner's coroutine frame, so its destructor counts the moment that frame is
    // destroyed, whether or not the routine ran to its end.
    struct Sentinel {
        int* counter;
        ~Sentinel() { ++*counter; }
    };
    engine::Routine Inner() {
        Sentinel s{&innerDestroyed};
        // Far longer than the test runs, so Inner can only end by being stopped.
        co_await engine::WaitSeconds(100.0f);
    }
    engine::Routine Outer() {
        co_await Inner();
        // The -1 is recorded only if Inner finishes, so an empty list shows that Outer never got
        // past its wait.
        resumedAt.push_back(-1);
    }
    engine::Routine Nested() {
        co_await ShortInner();
        order.push_back("outer resumed");
    }
    engine::Routine ShortInner() {
        co_await engine::WaitSeconds(0.1f);
        order.push_back("inner done");
    }
    engine::Routine UntilFlag() {
        co_await engine::WaitUntil([this] { return flag; });
        order.push_back("flag");
    }
    engine::Routine EndOfFrame() {
        co_await engine::WaitEndOfFrame();
        order.push_back("end of frame");
    }
    void LateUpdate() override { order.push_back("late"); }
};

// Registered so that startRoutine can find the routine by its name alone.
BOCAGE_REGISTER(Waiter, engine::Component) { t.method("Forever", &Waiter::Forever); }

class Routines : public testing_support::WorldFixture {};

TEST_F(Routines, SecondsWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    Waiter* w = spawn<Waiter>();
    w->startRoutine(w->WaitScaled(1.0f));
    // Three frames reach 0.9 s, short of the 1.0 s wait. The fourth reaches 1.2 s, which is the
    // time recorded: a wait ends on a frame, not at its exact due time.
    for (int i = 0; i < 3; ++i) frame(0.3f);
    EXPECT_TRUE(w->resumedAt.empty());
    frame(0.3f);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_NEAR(w->resumedAt[0], 1.2, 1e-6);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Waiter* w = spawn<Waiter>();
    world.time().timeScale = 0;
    w->startRoutine(w->WaitScaled(0.5f));
    w->startRoutine(w->WaitReal(0.5f));
    seconds(2.0f);
    ASSERT_EQ(w->resumedAt.size(), 1u) << "only the real-time wait resumed";
    // The wait may end up to one frame late, hence the tolerance of kFrame.
    EXPECT_NEAR(w->resumedAt[0], 0.5, kFrame + 1e-6);
    EXPECT_EQ(world.time().time, 0.0);
}

TEST_F(Routines, StopByNameEndsOnlyThatRoutine) {
    Waiter* w   = spawn<Waiter>();
    auto    run = w->startRoutine("Forever");
    auto    two = w->startRoutine(w->WaitScaled(0.05f), "Other");
    frame();
    w->stopRoutine("Forever");
    EXPECT_FALSE(run.running());
    // Forever would add an entry on each of the next five frames. Growth by exactly one means that
    // only the timed routine resumed.
    size_t before = w->resumedAt.size();
    frames(5);
    EXPECT_EQ(w->resumedAt.size(), before + 1) << "the other routine still resumed once";
    EXPECT_FALSE(two.running());
}

TEST_F(Routines, DeactivatingEndsRoutinesDisablingDoesNot) {
    Waiter* w   = spawn<Waiter>();
    auto    run = w->startRoutine(w->Forever());
    frame();
    w->setEnabled(false);
    frames(3);
    EXPECT_TRUE(run.running());
    // The routine runs through the three frames in which the component is disabled; only
    // deactivating its object ends it.
    EXPECT_GE(w->resumedAt.size(), 3u);
    w->object().setActive(false);
    EXPECT_FALSE(run.running());
}

TEST_F(Routines, StoppingARoutineDestroysTheRoutineItAwaits) {
    Waiter* w = spawn<Waiter>();
    w->startRoutine(w->Outer());
    frame();
    EXPECT_EQ(w->innerDestroyed, 0);
    w->stopAllRoutines();
    EXPECT_EQ(w->innerDestroyed, 1);
    EXPECT_TRUE(w->resumedAt.empty()) << "the outer routine never resumed";
}

TEST_F(Routines, AwaitingARoutineResumesWhenItFinishes) {
    Waiter* w = spawn<Waiter>();
    w->startRoutine(w->Nested());
    seconds(0.5f);
    // LateUpdate adds "late" every frame, which would hide the order of the two entries that
    // matter here.
    std::erase(w->order, "late");
    EXPECT_EQ(w->order, (std::vector<std::string>{"inner done", "outer resumed"}));
}

TEST_F(Routines, ConditionAndEndOfFrameWaits) {
    Waiter* w = spawn<Waiter>();
    frame();
    // Drops the "late" of the frame before, so the list holds just what follows.
    w->order.clear();
    w->startRoutine(w->UntilFlag());
    w->startRoutine(w->EndOfFrame());
    frame();
    EXPECT_EQ(w->order, (std::vector<std::string>{"late", "end of frame"}));
    w->flag = true;
    w->order.clear();
    frame();
    // The condition is tested before LateUpdate, so "flag" comes first. The end-of-frame routine
    // finished in the previous frame and adds nothing.
    EXPECT_EQ(w->order, (std::vector<std::string>{"flag", "late"}));
}

TEST_F(Routines, RoutinesCannotStartOnAnInactiveObject) {
    Waiter* w = spawn<Waiter>();
    w->object().setActive(false);
    EXPECT_FALSE(w->startRoutine(w->Forever()).running());
}

} // namespace

namespace {

// A condition that captures shared state, as routines that wait on a load handle do.
class Holder : public engine::Component {
    BOCAGE_COMPONENT(Holder)
public:
    std::shared_ptr<int> shared = std::make_shared<int>(0);
    bool                 done   = false;
    engine::Routine WaitOnShared() {
        std::shared_ptr<int> keep  = shared;
        // A named local stays in the coroutine frame while the routine is suspended, so the
        // condition remains valid for the whole wait.
        auto                 ready = [keep] { return *keep > 0; };
        co_await engine::WaitUntil(ready);
        done = true;
    }
};
BOCAGE_REGISTER(Holder, engine::Component) {}

class RoutineConditions : public testing_support::WorldFixture {};

TEST_F(RoutineConditions, CapturedStateIsHeldExactlyOnceAndReleasedAfterResuming) {
    Holder* h = spawn<Holder>();
    h->startRoutine(h->WaitOnShared());
    frame();
    // A further copy kept by the wait itself would make this four.
    EXPECT_EQ(h->shared.use_count(), 3) << "the component, the routine's local and the condition's capture";
    *h->shared = 1;
    frame();
    EXPECT_TRUE(h->done);
    EXPECT_EQ(h->shared.use_count(), 1);
}

TEST_F(RoutineConditions, AStoppedRoutinesConditionIsNeverCalledAgain) {
    Holder* h     = spawn<Holder>();
    // Keeps the count readable after the component is gone; `h` must not be used once its object
    // is destroyed.
    auto    watch = h->shared;
    h->startRoutine(h->WaitOnShared());
    frame();
    world.destroy(h->object());
    frame();
    EXPECT_EQ(watch.use_count(), 1) << "the condition and its captures were released with the routine";
    frames(3); // the destroyed component's condition must not run (ASan would report it)
}

} // namespace
