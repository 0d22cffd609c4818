// The results lists scroll inside their panels: a long list shows only the whole rows that fit,
// clear of the return button, and the wheel, a drag and the page buttons move it and stop at
// both ends; a short list shows every row and no page buttons.

#include "KillfeedFixture.h"

#include "battle/killfeed/StackLayout.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <functional>

namespace killfeed_test {
namespace {

using engine::Vec2;
using engine::ui::UiRect;

constexpr const char* kResults = "/MobileCanvas/TouchHud/Results/";

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class ScrollingResults : public KillfeedScene {
protected:
    ScrollingResults() { frame(); }
    ~ScrollingResults() override { engine::AudioListener::setPaused(false); }

    bool pageButtonsSeen = false; ///< A page button showed on some frame of finishWith.

    /// Ends the battle with `tanks` tanks that never scored fielded on each side, beside Ace and
    /// the player on side 0 and Иван on side 1, and waits for the results frame by frame.
    void finishWith(int tanks) {
        hud()->AllBuleUser.clear();
        hud()->AllRedUser.clear();
        for (int i = 1; i <= tanks; ++i) {
            hud()->AllBuleUser.push_back("Sherman " + std::to_string(i));
            hud()->AllRedUser.push_back("T-34 " + std::to_string(i));
        }
        kill("Ace", 0, "Иван", 1);
        hud()->GameEnd(1);
        for (float waited = 0; waited < 3.1f; waited += kFrame) {
            step();
            if (!hud()->GameFinishUI->activeSelf()) continue;
            for (const char* side : {"Blue", "Red"}) {
                shownRows(side); // from the very first frame of the results
                for (const char* name : {"PageUp", "PageDown"})
                    pageButtonsSeen = pageButtonsSeen || button(side, name)->object().activeSelf();
            }
        }
        step();
    }
    /// A frame, then the layout the frame's picture shows.
    void step() {
        frame();
        engine::ui::UiSystem::of(world).layout();
    }

    engine::Object* list(const std::string& side) { return at(kResults + side + "ListObj/" + side + "List"); }
    engine::ui::Button* button(const std::string& side, const std::string& name) {
        return at(kResults + side + "ListObj/" + name)->getComponent<engine::ui::Button>();
    }
    engine::Object* row(const std::string& side, int index) {
        return &list(side)->transform().children()[size_t(index)]->object();
    }
    int    rowCount(const std::string& side) { return list(side)->transform().childCount(); }
    UiRect rectOf(engine::Object* o) { return o->getComponent<engine::ui::RectTransform>()->screenRect(); }

    /// The indices of the rows shown, after checking that each lies whole inside the list, below
    /// the one before and clear of the return button, and that the rows shown fill the list.
    std::vector<int> shownRows(const std::string& side) {
        const UiRect     area = rectOf(list(side));
        const UiRect     ret  = rectOf(at(std::string(kResults) + "ReturnButton"));
        std::vector<int> shown;
        for (int i = 0; i < rowCount(side); ++i) {
            if (!row(side, i)->activeSelf()) continue;
            const UiRect r = rectOf(row(side, i));
            if (!shown.empty()) {
                EXPECT_LE(r.y + r.h, rectOf(row(side, shown.back())).y) << side << " row " << i << " overlaps the one above";
            }
            EXPECT_GE(r.y, area.y - 0.5f) << side << " row " << i << " runs past the list's bottom";
            EXPECT_LE(r.y + r.h, area.y + area.h + 0.5f) << side << " row " << i << " runs past the list's top";
            EXPECT_FALSE(overlaps(r, ret)) << side << " row " << i << " is under the return button";
            shown.push_back(i);
        }
        if (shown.empty()) return shown;
        EXPECT_EQ(shown.back() - shown.front() + 1, int(shown.size())) << side << ": the rows shown have gaps";
        // Another row would not fit below the last one shown.
        const UiRect last = rectOf(row(side, shown.back()));
        if (shown.back() + 1 < rowCount(side)) {
            EXPECT_LT(last.y - area.y, last.h) << side << ": room is left";
        }
        return shown;
    }

    // Input, each followed by the frame that answers it. Positions are screen pixels.
    void wheel(float notches, Vec2 over) {
        auto&                      scripted = world.system<engine::input::InputSystem>().scripted();
        engine::input::ScriptEvent move;
        move.kind     = engine::input::ScriptEvent::Kind::MouseMove;
        move.position = over;
        scripted.queue(move);
        engine::input::ScriptEvent scroll;
        scroll.kind  = engine::input::ScriptEvent::Kind::Scroll;
        scroll.value = notches;
        scripted.queue(scroll);
        step();
    }
    void drag(Vec2 from, Vec2 to) {
        auto& scripted = world.system<engine::input::InputSystem>().scripted();
        scripted.touchDown(0, from);
        frame();
        scripted.touchDrag(0, to, 6);
        frames(7);
        scripted.touchUp(0);
        step();
    }
    void tap(Vec2 at) {
        auto& scripted = world.system<engine::input::InputSystem>().scripted();
        scripted.touchDown(0, at);
        frame();
        scripted.touchUp(0);
        step();
    }
};

TEST_F(ScrollingResults, LongListsShowTheTopScorersFirstAndOnlyTheRowsThatFit) {
    finishWith(48);
    for (const std::string side : {"Blue", "Red"}) {
        const std::vector<int> shown = shownRows(side);
        ASSERT_FALSE(shown.empty()) << side;
        EXPECT_EQ(shown.front(), 0) << side << ": the top scorer comes first";
        EXPECT_LT(int(shown.size()), rowCount(side)) << side;
        EXPECT_TRUE(button(side, "PageUp")->object().activeSelf()) << side;
        EXPECT_TRUE(button(side, "PageDown")->object().activeSelf()) << side;
        EXPECT_FALSE(button(side, "PageUp")->interactable) << side << ": nothing above the first row";
        EXPECT_TRUE(button(side, "PageDown")->interactable) << side;
    }
}

TEST_F(ScrollingResults, WheelDragAndPageButtonsMoveTheListAndStopAtBothEnds) {
    finishWith(48);
    const std::string side    = "Blue";
    const Vec2        centre  = rectOf(list(side)).center();
    const int         page    = int(shownRows(side).size());
    const float       rowStep = rectOf(row(side, 0)).h + 4; // a row and the spacing below it
    struct Case {
        const char*           what;
        std::function<void()> down, up;
        int                   firstAfterOneDown;
    };
    const Case cases[] = {
        {"a notch of the wheel moves three rows", [&] { wheel(-1, centre); }, [&] { wheel(1, centre); }, 3},
        {"a drag moves with the pointer and settles on the nearest row",
         [&] { drag(centre, centre + Vec2(0, 4.4f * rowStep)); }, [&] { drag(centre, centre - Vec2(0, 4.4f * rowStep)); },
         4},
        {"a page button moves what the list shows",
         [&] { tap(rectOf(&button(side, "PageDown")->object()).center()); },
         [&] { tap(rectOf(&button(side, "PageUp")->object()).center()); }, page},
    };
    const int last = rowCount(side) - 1;
    for (const Case& c : cases) {
        list(side)->getComponent<battle::StackLayout>()->scroll = 0;
        step();
        c.down();
        const std::vector<int> shown = shownRows(side);
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.front(), c.firstAfterOneDown) << c.what;
        EXPECT_EQ(int(shown.size()), page) << c.what;
        EXPECT_TRUE(button(side, "PageUp")->interactable) << c.what;

        for (int i = 0; i < 20 && shownRows(side).back() < last; ++i) c.down();
        const std::vector<int> atEnd = shownRows(side);
        EXPECT_EQ(atEnd.back(), last) << c.what;
        c.down();
        EXPECT_EQ(shownRows(side), atEnd) << c.what << ": the list stops at its last row";
        EXPECT_FALSE(button(side, "PageDown")->interactable) << c.what;

        for (int i = 0; i < 20 && shownRows(side).front() > 0; ++i) c.up();
        const std::vector<int> atTop = shownRows(side);
        ASSERT_FALSE(atTop.empty()) << c.what;
        EXPECT_EQ(atTop.front(), 0) << c.what;
        c.up();
        EXPECT_EQ(shownRows(side), atTop) << c.what << ": the list stops at its first row";
        EXPECT_FALSE(button(side, "PageUp")->interactable) << c.what;
    }
    EXPECT_EQ(shownRows("Red").front(), 0) << "the other side's list stays where it was";
}

TEST_F(ScrollingResults, ShortListsShowEveryRowAndNoPageButtons) {
    finishWith(3);
    EXPECT_FALSE(pageButtonsSeen) << "not even on the first frame of the results";
    for (const std::string side : {"Blue", "Red"}) {
        const std::vector<int> shown = shownRows(side);
        EXPECT_EQ(int(shown.size()), rowCount(side)) << side;
        const UiRect first  = rectOf(row(side, 0));
        const Vec2   centre = rectOf(list(side)).center();
        wheel(-1, centre);
        drag(centre, centre + Vec2(0, 120));
        EXPECT_EQ(rectOf(row(side, 0)).y, first.y) << side << ": nothing scrolls";
    }
}

} // namespace
} // namespace killfeed_test
