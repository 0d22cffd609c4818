// On-screen buttons hold their control for actions bound to "screen:NAME" while a finger
// presses them, finger by finger, and let go whenever the button can no longer be pressed.

#include "UiFixture.h"

#include "engine/input/ActionSet.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenButton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <tuple>

using engine::Object;
using engine::Vec2;
using engine::input::Action;
using engine::ui::OnScreenButton;

namespace {

// The word after "screen:" must match the control string that build() gives a button, and the
// tests look actions up by map and action name, as in "Player/Fire". Fire also has a key binding,
// which these tests leave alone.
const char* kScreenMaps = R"({"maps": [{"name": "Player", "actions": [
    {"name": "Fire", "type": "button", "bindings": ["screen:Fire", "key:space"]},
    {"name": "Aim", "type": "button", "bindings": ["screen:Aim"]}]}]})";

/// Counts an action's callbacks as (started, performed, cancelled).
struct Phases {
    int started = 0, performed = 0, canceled = 0;
    // The callbacks capture this object's address, so a copy would not count: the increments would
    // still go to the original.
    explicit Phases(Action& a) {
        a.started.push_back([this](const Action&) { ++started; });
        a.performed.push_back([this](const Action&) { ++performed; });
        a.canceled.push_back([this](const Action&) { ++canceled; });
    }
    std::tuple<int, int, int> counts() const { return {started, performed, canceled}; }
};

class OnScreenButtons : public ui_test::UiFixture {
protected:
    // With widths of 120 and 100, fire spans x 1040 to 1160 and aim 900 to 1000, so a touch at one
    // centre cannot land on the other button.
    static constexpr Vec2 kFireAt{1100, 150}, kAimAt{950, 150};

    Object*         canvas     = nullptr;
    Object*         fireObject = nullptr;
    OnScreenButton* fireButton = nullptr;

    void SetUp() override {
        input().setActions(engine::input::ActionSet::parse(nlohmann::json::parse(kScreenMaps), "actions.json"));
        build();
    }
    /// A canvas with the fire and aim buttons, in place of whatever was there.
    void build() {
        // The loop walks its own copy of the roots, so destroying one cannot disturb the
        // iteration. Pointers from an earlier build() dangle from here until they are assigned
        // again below.
        for (Object* root : std::vector<Object*>(world.roots())) world.destroyImmediate(*root);
        canvas     = makeCanvas();
        fireObject = box("FireButton", canvas, kFireAt, {120, 120});
        fireButton = button(*fireObject, "Fire");
        button(*box("AimButton", canvas, kAimAt, {100, 100}), "Aim");
    }
    static OnScreenButton* button(Object& o, const char* control) {
        auto* b    = o.addComponent<OnScreenButton>();
        b->control = control;
        return b;
    }
    // The lookup result is dereferenced unchecked, so the path must name an action in kScreenMaps.
    Action& action(const char* path) { return *input().action(path); }
};

TEST_F(OnScreenButtons, DriveTheirActionThroughStartedPerformedAndCancelled) {
    Phases fire(action("Player/Fire"));
    down(3, kFireAt);
    frame(); // actions read the held control from the next input step on
    EXPECT_EQ(fire.counts(), std::make_tuple(1, 1, 0)) << "pressed";
    EXPECT_TRUE(action("Player/Fire").isPressed());
    frames(5);
    EXPECT_EQ(fire.counts(), std::make_tuple(1, 1, 0)) << "held: no repeats";
    move(3, kFireAt + Vec2(200, 0));
    EXPECT_TRUE(action("Player/Fire").isPressed()) << "the finger slid off but has not lifted";
    up(3);
    frame();
    EXPECT_EQ(fire.counts(), std::make_tuple(1, 1, 1)) << "released";
    EXPECT_FALSE(action("Player/Fire").isPressed());
}

TEST_F(OnScreenButtons, EachFingerHoldsItsOwnButton) {
    Phases fire(action("Player/Fire")), aim(action("Player/Aim"));
    // Both touches are scripted before a frame runs, so they begin together. The second frame is
    // there because actions read a held control one input step after the press.
    input().scripted().touchDown(0, kFireAt);
    input().scripted().touchDown(1, kAimAt);
    frames(2);
    EXPECT_TRUE(action("Player/Fire").isPressed());
    EXPECT_TRUE(action("Player/Aim").isPressed());

    up(1);
    frame();
    EXPECT_TRUE(action("Player/Fire").isPressed()) << "lifting the aim finger leaves fire held";
    EXPECT_EQ(aim.counts(), std::make_tuple(1, 1, 1));
    EXPECT_EQ(fire.counts(), std::make_tuple(1, 1, 0));

    // Two fingers on one button: it holds until the last lifts.
    down(2, kFireAt + Vec2(20, 20));
    // Finger 0 pressed first and lifts first, so a hold tied to the first finger alone would end
    // here.
    up(0);
    frame();
    EXPECT_TRUE(action("Player/Fire").isPressed()) << "the second finger still holds fire";
    up(2);
    frame();
    EXPECT_FALSE(action("Player/Fire").isPressed());
    // Still one start and one perform: the second finger joined a hold already under way and did
    // not begin a new one.
    EXPECT_EQ(fire.counts(), std::make_tuple(1, 1, 1));
}

TEST_F(OnScreenButtons, LetGoWhenTheButtonCanNoLongerBePressed) {
    struct Case {
        const char*           what;
        // Runs while the finger is down. The lambdas capture the fixture and read fireButton and
        // fireObject when called, so they act on the objects of the latest build().
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"disabled", [this] { fireButton->setEnabled(false); }},
        {"its object switched off", [this] { fireObject->setActive(false); }},
        {"made not interactable", [this] { fireButton->interactable = false; }},
        {"a group above forbids interaction",
         [this] { canvas->addComponent<engine::ui::CanvasGroup>()->interactable = false; }},
        {"removed", [this] { fireObject->removeComponent(*fireButton); }},
        {"destroyed", [this] { world.destroy(*fireObject); }},
    };
    for (const Case& c : cases) {
        // Cases disable or destroy parts of the canvas, so each starts from a new one.
        build();
        down(0, kFireAt);
        frame();
        // Without a proven press, the check for release below would pass even if the button had
        // never worked.
        ASSERT_TRUE(action("Player/Fire").isPressed()) << c.what;
        c.spoil();
        frames(2);
        EXPECT_FALSE(action("Player/Fire").isPressed()) << c.what << " while held";
        // Lifts finger 0 so that the next case can press with it again.
        up(0);
    }
}

} // namespace
