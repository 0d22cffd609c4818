// Pointers reach the topmost widget that takes hits, with their ids, and buttons, sliders and
// toggles react to them as players expect.

#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <functional>

using engine::Object;
using engine::Vec2;
using engine::input::KeyCode;
using engine::input::TouchPhase;
using ui_test::PointerProbe;
using Events = std::vector<std::string>;

namespace {

/// A widget filter that refuses every hit.
class RefuseHits : public engine::Component, public engine::ui::IRaycastFilter {
    BOCAGE_COMPONENT(RefuseHits)
public:
    // The location is ignored, so whether hits pass depends on the filter being there and enabled,
    // which is what the two filter cases compare.
    bool isRaycastLocationValid(const Vec2&) const override { return false; }
};
BOCAGE_REGISTER(RefuseHits, engine::Component) {}

class Pointers : public ui_test::UiFixture {};

TEST_F(Pointers, GoToTheTopmostWidgetThatTakesHits) {
    struct Case {
        const char*                                                   what;
        // Called once the canvas and both widgets exist, just before the tap. Lambdas that build
        // further widgets capture the fixture to reach its helpers.
        std::function<void(Object& canvas, Object& back, Object& front)> arrange;
        Vec2                                                          at;
        const char*                                                   receiver; ///< Object whose probe gets the tap.
    };
    // Back spans 100 to 300 on both axes and Front 200 to 300. So (250, 250) lies in both and
    // tests the order, (150, 150) lies in Back alone, and (900, 600) misses both.
    const Case cases[] = {
        {"the later sibling is on top", [](Object&, Object&, Object&) {}, {250, 250}, "Front"},
        {"only the back one is there", [](Object&, Object&, Object&) {}, {150, 150}, "Back"},
        {"moved to the end, the back one is on top",
         [](Object&, Object& back, Object&) { back.transform().setAsLastSibling(); }, {250, 250}, "Back"},
        {"a graphic that takes no hits lets them through",
         [](Object&, Object&, Object& front) { front.getComponent<engine::ui::Image>()->raycastTarget = false; }, {250, 250}, "Back"},
        {"a group that does not block lets hits through",
         [](Object&, Object&, Object& front) { front.addComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false; }, {250, 250}, "Back"},
        {"a filter that refuses lets hits through",
         [](Object&, Object&, Object& front) { front.addComponent<RefuseHits>(); }, {250, 250}, "Back"},
        {"...unless it is switched off",
         [](Object&, Object&, Object& front) { front.addComponent<RefuseHits>()->setEnabled(false); }, {250, 250}, "Front"},
        {"an inactive widget takes no hits", [](Object&, Object&, Object& front) { front.setActive(false); }, {250, 250}, "Back"},
        {"a label without handlers passes the event up to its parent",
         [this](Object&, Object&, Object& front) { box("Label", &front, {50, 50}, {100, 100}); }, {250, 250}, "Front"},
        {"a canvas made later covers an earlier one",
         [this](Object&, Object&, Object&) { box("Cover", makeCanvas(), {250, 250}, {20, 20})->addComponent<PointerProbe>(); },
         {250, 250}, "Cover"},
        {"...unless the earlier one sorts above it",
         [this](Object& canvas, Object&, Object&) {
             // The second canvas keeps its default order, so this tests that sortingOrder outranks
             // the order of creation shown by the case before.
             canvas.getComponent<engine::ui::Canvas>()->sortingOrder = 1;
             box("Cover", makeCanvas(), {250, 250}, {20, 20})->addComponent<PointerProbe>();
         },
         {250, 250}, "Front"},
        {"nothing there", [](Object&, Object&, Object&) {}, {900, 600}, nullptr},
    };
    for (const auto& c : cases) {
        Object* canvas = makeCanvas();
        Object* back   = box("Back", canvas, {200, 200}, {200, 200});
        Object* front  = box("Front", canvas, {250, 250}, {100, 100});
        back->addComponent<PointerProbe>();
        front->addComponent<PointerProbe>();
        c.arrange(*canvas, *back, *front);
        // A pointer id other than 0 shows that the id is really passed along, since a default of 0
        // would not match "Down 7".
        tap(7, c.at);
        for (PointerProbe* probe : world.findAll<PointerProbe>(true)) {
            // The null test must come first: comparing a name with a null C string is undefined.
            // With no receiver, every probe is expected to stay silent.
            bool   isReceiver = c.receiver && probe->object().name() == c.receiver;
            // Probes that are not the receiver must have no events, so a tap delivered to two
            // widgets fails as well as one delivered to the wrong widget.
            Events expected   = isReceiver ? Events{"Down 7", "Up 7", "Click 7"} : Events{};
            EXPECT_EQ(probe->events, expected)
                << c.what << ": " << probe->object().name();
        }
        // Leftover canvases would cover those of the next case and add their probes to its search.
        for (Object* root : std::vector<Object*>(world.roots())) world.destroyImmediate(*root);
    }
}

class Buttons : public ui_test::UiFixture {
protected:
    // The initialisers run in declaration order and build on one another: the canvas, then the box
    // on it, then the components on the box. Reordering these members would use pointers before
    // they are set.
    Object*              canvas = makeCanvas();
    Object*              object = box("Fire", canvas, {100, 100}, {80, 80});
    engine::ui::Button*  button = object->addComponent<engine::ui::Button>();
    PointerProbe*        probe  = object->addComponent<PointerProbe>();
    int                  clicks = 0;
    void SetUp() override { button->onClick.addListener([this] { ++clicks; }); }
};

TEST_F(Buttons, AFingerRestingOnAButtonIsReportedWithItsId) {
    down(3, {100, 100});
    // The finger does not move for ten frames, so its phase must have settled to Stationary while
    // the button still counts it as pressing.
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_NE(input().touch(3), nullptr);
    EXPECT_EQ(input().touch(3)->phase, TouchPhase::Stationary);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->pressingPointers(), std::vector<int>{3});
    EXPECT_EQ(ui().pressed(3), object);
    EXPECT_EQ(probe->events, Events{"Down 3"});
    EXPECT_EQ(object->getComponent<engine::ui::Image>()->tint(), button->pressedColor);

    // A second finger on it, and one elsewhere that does not count.
    down(5, {110, 90});
    // The button spans 60 to 140 on both axes, so finger 5 at (110, 90) is on it and finger 6 is
    // not. The list keeps the order of pressing: 3, then 5.
    down(6, {600, 600});
    EXPECT_EQ(button->pressingPointers(), (std::vector<int>{3, 5}));
    up(3);
    EXPECT_EQ(button->pressingPointers(), std::vector<int>{5});
    // A click comes from each finger that lifts on the button, even while another still holds it,
    // so lifting 5 later makes two.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->events, (Events{"Down 3", "Down 5", "Up 3", "Click 3"}));
    up(5);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, ReleasingElsewhereIsNoClick) {
    down(0, {100, 100});
    // One move far past the drag threshold gives both BeginDrag and Drag. The probe goes on
    // receiving events although the finger is now well outside the button.
    move(0, {400, 400});
    up(0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->events, (Events{"Down 0", "BeginDrag 0", "Drag 0", "Up 0", "EndDrag 0"}))
        << "the press and the drag end where they began";
    EXPECT_FALSE(button->isPressed());
}

TEST_F(Buttons, NonInteractableButtonsIgnorePointersButStillBlockThem) {
    Object* behind = box("Behind", canvas, {100, 100}, {300, 300});
    behind->addComponent<PointerProbe>();
    // Behind was added after the button and would be drawn over it, so it has to move to the front
    // of the sibling list to lie underneath.
    behind->transform().setAsFirstSibling();
    struct Case {
        const char*           what;
        std::function<void()> lock, unlock;
    };
    const Case cases[] = {
        {"interactable off", [this] { button->interactable = false; }, [this] { button->interactable = true; }},
        {"a group above forbids it",
         [this] { canvas->addComponent<engine::ui::CanvasGroup>()->interactable = false; },
         [this] { world.destroy(*canvas->getComponent<engine::ui::CanvasGroup>()); }},
    };
    for (const auto& c : cases) {
        c.lock();
        tap(1, {100, 100});
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_FALSE(button->isPressed()) << c.what;
        EXPECT_EQ(object->getComponent<engine::ui::Image>()->tint(), button->disabledColor) << c.what;
        // Behind covers the whole button, so its silence shows that the locked button swallowed
        // the tap and did not let it through.
        EXPECT_TRUE(behind->getComponent<PointerProbe>()->events.empty()) << c.what;
        c.unlock();
        // Lets the unlock take effect, including the destruction of the group, before the next
        // case or the final tap.
        frame();
    }
    tap(1, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, PressSelectsAndSubmitClicksTheSelectedButton) {
    tap(0, {100, 100});
    EXPECT_EQ(ui().selected(), object);
    EXPECT_TRUE(button->isSelected());
    input().scripted().keyDown(KeyCode::Return);
    frame();
    // The tap made the first click, and Return on the selected button makes the second.
    EXPECT_EQ(clicks, 2);
    input().scripted().keyUp(KeyCode::Return);
    frame();
    tap(0, {600, 600});
    EXPECT_EQ(ui().selected(), nullptr) << "pressing nothing clears the selection";
}

TEST_F(Pointers, DragStartsPastTheThresholdAndAParentListTakesItFromAButton) {
    Object* canvas = makeCanvas();
    Object* list   = box("List", canvas, {300, 300}, {400, 400});
    auto*   scroll = list->addComponent<PointerProbe>();
    Object* item   = box("Item", list, {200, 200}, {100, 50});
    auto*   button = item->addComponent<engine::ui::Button>();
    int     clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    // The list's lower left corner is at (100, 100), so the item's (200, 200) inside it is (300,
    // 300) on the canvas and the press lands on the button.
    down(2, {300, 300});
    move(2, {304, 303}); // 5 pixels: still a press
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(scroll->events.empty());
    // The first move past the threshold gives BeginDrag and Drag, the next one Drag alone, which
    // makes the two Drag entries expected below.
    move(2, {300, 330});
    move(2, {300, 360});
    up(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed()) << "the list took the pointer";
    // The list sees no Down or Up, because the press belonged to the button; it receives the drag
    // alone.
    EXPECT_EQ(scroll->events, (Events{"BeginDrag 2", "Drag 2", "Drag 2", "EndDrag 2"}));
    EXPECT_EQ(scroll->positions[1], Vec2(300, 330));
}

TEST_F(Pointers, SliderFollowsThePointerAndReportsEachChangeOnce) {
    Object* canvas = makeCanvas();
    Object* object = box("Slider", canvas, {300, 100}, {200, 20});
    // Both rects are stretched over their parent with no margin, so the fill's full width is the
    // slider's 200 units and its actual width is the value's share of that.
    Object* area   = widget("Fill Area", object, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), {0, 0}, {0, 0});
    Object* fill   = widget("Fill", area, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), {0, 0}, {0, 0});
    auto*   slider = object->addComponent<engine::ui::Slider>();
    // The slider shows its value by moving the anchorMax.x of this rect, which is what the test
    // reads back.
    slider->fillRect = fill->getComponent<engine::ui::RectTransform>()->ref<engine::ui::RectTransform>();
    std::vector<float> seen;
    slider->onValueChanged.addListener([&](float v) { seen.push_back(v); });

    down(0, {250, 100}); // a quarter along the 200..400 track
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_FLOAT_EQ(fill->getComponent<engine::ui::RectTransform>()->anchorMax.x, 0.25f);
    // (352 - 200) / 200 = 0.76. Lifting at the same spot adds no third report.
    move(0, {352, 100}); // no drag threshold for sliders
    frame();
    up(0);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.76f}));
    frame();
    // 0.76 of 200 units is 152. The rect is read after a frame, when the layout has caught up with
    // the new anchor.
    EXPECT_NEAR(fill->getComponent<engine::ui::RectTransform>()->screenRect().w, 152, 1e-3f);

    slider->maxValue     = 10;
    slider->wholeNumbers = true;
    // (348 - 200) / 200 of a range of 10 is 7.4, which rounds to 7. The list checked at the end
    // goes straight from 0.76 to 7, so changing the limits reported nothing by itself.
    tap(0, {348, 100}); // 7.4
    EXPECT_EQ(slider->value, 7.0f);
    slider->value = 20; // written directly: clamped, and reported once
    frame();
    // A second frame would add another 10 to the list if the clamped value were reported again.
    frame();
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.76f, 7.0f, 10.0f}));
}

TEST_F(Pointers, ToggleFlipsOnClickAndShowsItsCheckWhileOn) {
    Object* canvas = makeCanvas();
    Object* object = box("Toggle", canvas, {100, 100}, {40, 40});
    // The check covers the middle of the toggle, so the tap at (100, 100) hits the check's image
    // first and has to pass up to the toggle.
    Object* check  = box("Check", object, {20, 20}, {30, 30});
    auto*   toggle = object->addComponent<engine::ui::Toggle>();
    toggle->graphic = check->getComponent<engine::ui::Image>()->ref<engine::ui::Graphic>();
    std::vector<bool> seen;
    toggle->onValueChanged.addListener([&](bool on) { seen.push_back(on); });

    tap(0, {100, 100});
    // A new toggle starts on, so the first tap turns it off and the first value reported is false.
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->getComponent<engine::ui::Image>()->enabled());
    toggle->isOn = true;
    frame();
    frame();
    EXPECT_TRUE(check->getComponent<engine::ui::Image>()->enabled());
    toggle->setIsOnWithoutNotify(false);
    frame();
    // The tap and the direct write are reported once each. The silent setter adds nothing, even
    // after a frame in which a direct write would have been noticed.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

} // namespace
