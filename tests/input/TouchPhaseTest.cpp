// Scripted fingers must report the phases a real touch screen does, frame by frame.

#include "TempFile.h"
#include "support/WorldFixture.h"

#include "engine/input/InputSystem.h"

#include <map>

using engine::Vec2;
using engine::input::InputSystem;
using engine::input::Touch;
using engine::input::TouchPhase;

namespace {

class TouchPhases : public testing_support::WorldFixture {
protected:
    InputSystem& input = world.system<InputSystem>();

    /// Phase of each finger reported this frame.
    std::map<int, TouchPhase> phases() const {
        // Keyed by finger id, so a comparison does not depend on the order in which fingers are
        // reported, and a missing or extra finger makes the maps differ.
        std::map<int, TouchPhase> out;
        for (const Touch& t : input.touches()) out[t.fingerId] = t.phase;
        return out;
    }
};

TEST_F(TouchPhases, ScriptedFingerGoesThroughBeganMovedStationaryEnded) {
    // Lines starting with # and empty lines are skipped, and an "up" entry needs no position.
    input_test::TempFile script("touch.jsonl",
                                "# one finger pressed, dragged, held, lifted; a second taps meanwhile\n"
                                "{\"frame\": 1, \"touch\": \"down\", \"finger\": 0, \"pos\": [100, 200]}\n"
                                "{\"frame\": 2, \"touch\": \"move\", \"finger\": 0, \"pos\": [130, 240]}\n"
                                "\n"
                                "{\"frame\": 4, \"touch\": \"down\", \"finger\": 1, \"pos\": [500, 500]}\n"
                                "{\"frame\": 4, \"touch\": \"up\", \"finger\": 1}\n"
                                "{\"frame\": 5, \"touch\": \"up\", \"finger\": 0}\n");
    input.loadScript(script.path());

    using P = TouchPhase;
    // The index is the script's frame number, so row 0 is the first frame() after loading. Finger
    // 1 goes down and up within frame 4, yet it must show Began there and Ended in frame 5, or a
    // quick tap would be lost.
    const std::map<int, P> expected[] = {
        {},                              // frame 0: nothing yet
        {{0, P::Began}},                 // 1
        {{0, P::Moved}},                 // 2
        {{0, P::Stationary}},            // 3
        {{0, P::Stationary}, {1, P::Began}}, // 4: a tap within one frame still begins
        {{0, P::Ended}, {1, P::Ended}},  // 5: ...and ends on the next
        {},                              // 6: both gone
    };
    for (size_t f = 0; f < std::size(expected); ++f) {
        frame();
        EXPECT_EQ(phases(), expected[f]) << "frame " << f;
        if (f == 2) {
            const Touch* t = input.touch(0);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->position, Vec2(130, 240));
            // The delta is measured from the previous frame: (130, 240) - (100, 200) = (30, 40).
            EXPECT_EQ(t->deltaPosition, Vec2(30, 40));
            EXPECT_FLOAT_EQ(t->deltaTime, kFrame);
        }
        if (f == 1) {
            EXPECT_EQ(input.touch(0)->deltaPosition, Vec2(0.0f)) << "a new finger has not moved";
        }
    }
    // Every entry has been applied by now, the last of them at frame 5.
    EXPECT_TRUE(input.scripted().finished());
}

TEST_F(TouchPhases, DragMovesEveryFrameInAStraightLineToItsEnd) {
    auto& scripted = input.scripted();
    scripted.touchDown(3, {0, 0});
    // The finger has to be down at (0, 0) for a frame first, because the drag starts from where it
    // is.
    frame();
    // Four frames to cover (40, 80) make steps of (10, 20), and the last step lands exactly on the
    // target.
    scripted.touchDrag(3, {40, 80}, 4);
    std::vector<Vec2> seen;
    // One frame more than the drag takes: the finger is not lifted at the end but rests at (40,
    // 80) as Stationary.
    for (int i = 0; i < 5; ++i) {
        frame();
        const Touch* t = input.touch(3);
        ASSERT_NE(t, nullptr);
        seen.push_back(t->position);
        EXPECT_EQ(t->phase, i < 4 ? TouchPhase::Moved : TouchPhase::Stationary) << "step " << i;
    }
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {20, 40}, {30, 60}, {40, 80}, {40, 80}}));
}

TEST_F(TouchPhases, TimedEntriesApplyOnTheFirstFrameAtOrAfterTheirTime) {
    // The timed entry comes first in the file but is due later, so it must not hold back the frame
    // 0 entry behind it.
    input_test::TempFile script("timed.jsonl",
                                "{\"time\": 0.05, \"touch\": \"down\", \"finger\": 0, \"pos\": [1, 1]}\n"
                                "{\"frame\": 0, \"keyDown\": \"w\"}\n");
    input.loadScript(script.path());
    // The script clock reads 0 in the first frame whatever that frame's length, so the four frames
    // stand at 0, 0.02, 0.04 and 0.06. The entry at 0.05 is therefore due in the fourth.
    frame(0.02f); // script time 0
    EXPECT_TRUE(input.key(engine::input::KeyCode::W));
    EXPECT_EQ(input.touchCount(), 0);
    frame(0.02f); // 0.02
    frame(0.02f); // 0.04
    EXPECT_EQ(input.touchCount(), 0);
    frame(0.02f); // 0.06
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
}

TEST_F(TouchPhases, MouseIsAPointerOfItsOwnWhenItIsNotAFinger) {
    auto& scripted = input.scripted();
    // Move and press are queued together and both take effect in the one frame below.
    scripted.queue({.kind = engine::input::ScriptEvent::Kind::MouseMove, .position = {50, 60}});
    scripted.queue({.kind = engine::input::ScriptEvent::Kind::MouseDown, .mouseButton = 0});
    frame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].fingerId, engine::input::kMousePointerId);
    EXPECT_EQ(input.pointers()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touchCount(), 0) << "the mouse is no finger here";
    EXPECT_TRUE(input.mouseButtonDown(0));
    scripted.queue({.kind = engine::input::ScriptEvent::Kind::MouseUp, .mouseButton = 0});
    // The released pointer is still listed in this frame, so that the end of its press can be
    // seen.
    frame();
    EXPECT_EQ(input.pointers()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.mouseButtonUp(0));
}

TEST_F(TouchPhases, ACapturedCursorIsNoPointerButItsButtonsAndMotionStillCount) {
    using Kind     = engine::input::ScriptEvent::Kind;
    auto& scripted = input.scripted();
    scripted.queue({.kind = Kind::MouseMove, .position = {50, 60}});
    scripted.queue({.kind = Kind::MouseDown, .mouseButton = 0});
    frame();
    ASSERT_EQ(input.pointers().size(), 1u);

    // The capture is reported at once by cursorLocked(), but the pointer is cancelled only when
    // the next frame runs.
    input.setCursorLocked(true);
    EXPECT_TRUE(input.cursorLocked());
    frame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].phase, TouchPhase::Cancelled) << "the press it held ends for the widgets";
    // Lets go of the first press and gives it a frame of its own, so that the later MouseDown is a
    // new press.
    scripted.queue({.kind = Kind::MouseUp, .mouseButton = 0});
    frame();
    // The last position was (50, 60), so moving to (80, 60) yields a delta of (30, 0) even though
    // no pointer is reported.
    scripted.queue({.kind = Kind::MouseMove, .position = {80, 60}});
    scripted.queue({.kind = Kind::MouseDown, .mouseButton = 0});
    frame();
    EXPECT_TRUE(input.pointers().empty()) << "a captured cursor points at nothing";
    EXPECT_TRUE(input.mouseButtonDown(0)) << "but it still fires";
    EXPECT_EQ(input.mouseDelta(), Vec2(30, 0)) << "and still looks";

    input.setCursorLocked(false);
    // The press made under capture is released first; the pointer that then appears begins with
    // the new press in the following frame.
    scripted.queue({.kind = Kind::MouseUp, .mouseButton = 0});
    frame();
    scripted.queue({.kind = Kind::MouseDown, .mouseButton = 0});
    frame();
    ASSERT_EQ(input.pointers().size(), 1u) << "released, it points again";
    EXPECT_EQ(input.pointers()[0].phase, TouchPhase::Began);
}

} // namespace
