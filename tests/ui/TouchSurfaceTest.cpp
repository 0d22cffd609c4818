// The touch surface of the battle HUD: the floating stick turns a drag into a movement input
// and a knob position, the look pad follows the one finger that is on no button and not on the
// stick, and blockers keep button and stick fingers from turning the view.

#include "UiFixture.h"

#include "engine/ui/Image.h"
#include "touch/input/JoystickTool.h"
#include "touch/input/qx_TouchPad.h"

#include <glm/geometric.hpp>

#include <cmath>

using engine::Object;
using engine::Vec2;
using engine::ui::RectTransform;
using touch::JoystickTool;
using touch::qx_TouchBloquer;
using touch::qx_TouchPad;

namespace {

class TouchSurface : public ui_test::UiFixture {
protected:
    // The canvas is laid out at 640 x 360 units on the 1280 x 720 screen: 2 pixels a unit, so a
    // mix-up of pixels and units shows.
    static constexpr float kRadiusPixels = 100;           ///< The stick's ring is 100 units wide.
    static constexpr Vec2  kStickRest{160, 160};           ///< The ring's centre at rest, pixels.
    static constexpr Vec2  kButtonAt{1120, 120};
    static constexpr Vec2  kLookAt{900, 500};

    Object* canvas    = makeCanvas({640, 360});
    Object* stickArea = box("JoyUI", canvas, {160, 180}, {320, 360});
    Object* container = widget("Container", stickArea, {0, 0}, {0, 0}, {0.5f, 0.5f}, {80, 80}, {100, 100});
    Object* ring      = widget("Ring", container, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Object* knob      = widget("Knob", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    Object* frameArrow = widget("Frame", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Object* shadow    = widget("Shadow", container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    Object* button    = box("FireButton", canvas, kButtonAt / 2.0f, {80, 80});

    JoystickTool* stick = stickArea->addComponent<JoystickTool>();
    qx_TouchPad*  pad   = spawn<qx_TouchPad>("LookPad");
    int           taps  = 0;

    void SetUp() override {
        stickArea->addComponent<qx_TouchBloquer>();
        button->addComponent<qx_TouchBloquer>();
        stick->background  = rect(ring)->ref<RectTransform>();
        stick->handle      = rect(knob)->ref<RectTransform>();
        stick->Container   = rect(container)->ref<RectTransform>();
        stick->Frame       = frameArrow->ref();
        stick->handleLimit = 0.8f;
        stick->datas       = {{rect(shadow)->ref<RectTransform>(), 0.5f}};
        stick->OnTap.addListener([this] { ++taps; });
        frameArrow->setActive(false);
        frame(); // the stick starts and takes its resting place
    }
    static RectTransform* rect(Object* o) { return o->getComponent<RectTransform>(); }
    Vec2 centreOnScreen(Object* o) { return rect(o)->screenRect().center(); }
    Vec2 look() const { return {pad->Horizontal, pad->Vertical}; }
};

TEST_F(TouchSurface, StickInputFollowsTheDragInRadiiUpToLengthOne) {
    struct Case {
        Vec2 drag;  ///< From the touch-down point, in radii.
        Vec2 input; ///< Expected stick input.
    };
    const Case cases[] = {
        {{0.5f, 0}, {0.5f, 0}},
        {{0, -0.25f}, {0, -0.25f}},
        {{3, 0}, {1, 0}},
        {{-3, 3}, {-0.70710678f, 0.70710678f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}}, // exactly one radius
    };
    const Vec2 downAt{300, 250};
    for (const Case& c : cases) {
        down(0, downAt);
        EXPECT_LT(glm::distance(centreOnScreen(container), downAt), 0.01f) << "the stick comes to the finger";
        move(0, downAt + c.drag * kRadiusPixels);
        EXPECT_NEAR(stick->Horizontal(), c.input.x, 1e-5f) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(stick->Vertical(), c.input.y, 1e-5f) << c.drag.x << ", " << c.drag.y;
        // The knob travels handleLimit radii at full input, in the stick's own units (50 a radius).
        const Vec2 knobAt = rect(knob)->anchoredPosition;
        EXPECT_NEAR(knobAt.x, 0.8f * 50 * c.input.x, 1e-3f);
        EXPECT_NEAR(knobAt.y, 0.8f * 50 * c.input.y, 1e-3f);
        EXPECT_NEAR(rect(shadow)->anchoredPosition.x, knobAt.x * 0.5f, 1e-3f) << "a parallax layer follows at its scale";
        EXPECT_NEAR(glm::distance(centreOnScreen(knob), downAt), 0.8f * kRadiusPixels * glm::length(c.input), 0.01f)
            << "on screen the knob is handleLimit radii out at full input";
        up(0);
    }
}

TEST_F(TouchSurface, DirectionFrameShowsWhileHeldAndTurnsTowardsTheFinger) {
    const Vec2 downAt{300, 250};
    down(0, downAt);
    EXPECT_TRUE(frameArrow->activeSelf());
    const Vec2 fingers[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6f, -0.8f}};
    for (Vec2 towards : fingers) {
        move(0, downAt + towards * 2.0f * kRadiusPixels);
        const engine::Vec3 pointing = frameArrow->transform().rotation() * engine::axis::kUp;
        EXPECT_NEAR(pointing.x, towards.x, 1e-4f) << towards.x << ", " << towards.y;
        EXPECT_NEAR(pointing.y, towards.y, 1e-4f) << towards.x << ", " << towards.y;
    }
    up(0);
    EXPECT_FALSE(frameArrow->activeSelf());
}

TEST_F(TouchSurface, ReleaseResetsTheStickAndTaps) {
    const Vec2 downAt{250, 300};
    down(0, downAt);
    for (int i = 1; i <= 30; ++i) move(0, downAt + Vec2(float(i) * 20, float(i) * -5));
    ASSERT_GT(glm::length(stick->Direction()), 0.99f);
    EXPECT_EQ(taps, 0);
    up(0);
    EXPECT_EQ(taps, 1) << "a long drag still taps on release";
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(rect(knob)->anchoredPosition, Vec2(0.0f));
    EXPECT_EQ(rect(shadow)->anchoredPosition, Vec2(0.0f));
    frame();
    EXPECT_LT(glm::distance(centreOnScreen(container), kStickRest), 0.01f) << "back at rest";

    // Resetting by name does the same, as callers that take the stick away use it.
    down(1, downAt);
    move(1, downAt + Vec2(60, 0));
    EXPECT_TRUE(stick->call("OnPointerExitRest"));
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchSurface, OneFingerHoldsTheStick) {
    const Vec2 downAt{200, 200};
    down(0, downAt);
    move(0, downAt + Vec2(50, 0));
    down(1, {400, 500}); // a second finger on the stick's area
    move(1, {400, 700});
    EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0)) << "the second finger neither moves the stick nor turns it";
    EXPECT_LT(glm::distance(centreOnScreen(container), downAt), 0.01f);
    up(1);
    EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0)) << "nor lets go of it";
    EXPECT_EQ(taps, 0);
    up(0);
    EXPECT_EQ(taps, 1);
    down(1, downAt);
    move(1, downAt + Vec2(0, -25));
    EXPECT_EQ(stick->Direction(), Vec2(0, -0.25f)) << "free again, any finger takes it";

    // The controls close under the finger: it lifts unheard, and the stick must not wait for it.
    stickArea->setActive(false);
    EXPECT_EQ(stick->Direction(), Vec2(0.0f)) << "a hidden stick does not keep the soldier walking";
    up(1);
    stickArea->setActive(true);
    frame();
    down(2, downAt);
    move(2, downAt + Vec2(-100, 0));
    EXPECT_EQ(stick->Direction(), Vec2(-1, 0)) << "shown again, a new finger takes it";
    EXPECT_EQ(taps, 1) << "closing is not a tap";
}

TEST_F(TouchSurface, StickHiddenBeforeItStartsKeepsItsRestingPlace) {
    Object* area  = box("OtherStick", canvas, {480, 180}, {320, 360});
    Object* other = widget("Container", area, {0, 0}, {0, 0}, {0.5f, 0.5f}, {80, 80}, {100, 100});
    auto*   late  = area->addComponent<JoystickTool>();
    late->Container = rect(other)->ref<RectTransform>();
    area->setActive(false); // as the HUD hides the soldier's controls while the battle wakes
    area->setActive(true);
    frame();
    EXPECT_EQ(rect(other)->anchoredPosition, Vec2(80, 80));
    EXPECT_EQ(late->_containerDefaultPosition, engine::Vec3(80, 80, 0));
}

TEST_F(TouchSurface, StickWithoutSizeGivesNoInput) {
    rect(container)->sizeDelta = {0, 0};
    frame();
    down(0, {300, 250});
    move(0, {340, 250});
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(rect(knob)->anchoredPosition, Vec2(0.0f));
}

TEST_F(TouchSurface, LookPadFollowsTheFingerOnNoButtonNorStick) {
    down(0, kButtonAt);
    move(0, kButtonAt + Vec2(15, 0));
    EXPECT_EQ(look(), Vec2(0.0f)) << "only the button finger is down, sliding";
    EXPECT_EQ(pad->m_TouchID, -1);

    down(1, {300, 250}); // on the stick
    move(1, {340, 250});
    EXPECT_EQ(look(), Vec2(0.0f)) << "the stick finger does not look";

    down(2, kLookAt);
    EXPECT_EQ(look(), Vec2(0.0f)) << "a finger coming down has not moved";
    input().scripted().touchMove(0, kButtonAt + Vec2(30, 5));
    input().scripted().touchMove(2, kLookAt + Vec2(-12, 7));
    frame();
    EXPECT_EQ(look(), Vec2(-12, 7)) << "the look finger drives the pad, pixels this frame";
    EXPECT_EQ(pad->m_TouchID, 2);
    frame();
    EXPECT_EQ(look(), Vec2(0.0f)) << "a resting finger does not look";

    // The look speed is the finger's speed times the sensitivity.
    move(2, kLookAt + Vec2(-2, 7));
    const Vec2 input = pad->GetInput(3);
    EXPECT_NEAR(input.x, 10 * 3 * kFrame, 1e-5f);
    EXPECT_NEAR(input.y, 0, 1e-5f);
}

TEST_F(TouchSurface, LookStopsWhenNoFingerCanDriveIt) {
    down(1, kLookAt);
    move(1, kLookAt + Vec2(40, -10));
    ASSERT_EQ(look(), Vec2(40, -10));
    // The HUD takes the finger over while it moves (a blocker hears of it): the view must not
    // keep turning by the last movement.
    engine::ui::PointerEventData e;
    e.pointerId = 1;
    button->getComponent<qx_TouchBloquer>()->OnPointerDown(e);
    move(1, kLookAt + Vec2(80, -20));
    EXPECT_EQ(pad->m_TouchID, -1);
    EXPECT_EQ(look(), Vec2(0.0f));
}

TEST_F(TouchSurface, IgnoredFingersAreForgottenOnceTheyLift) {
    down(0, kButtonAt);
    EXPECT_EQ(pad->ActiveIgnoreTouches, std::vector<int>{0});
    up(0);
    EXPECT_TRUE(pad->ActiveIgnoreTouches.empty()) << "the button's pointer-up frees the finger";

    // The button goes away under the finger, so its pointer-up never arrives.
    down(0, kButtonAt);
    button->setActive(false);
    up(0);
    EXPECT_EQ(pad->ActiveIgnoreTouches, std::vector<int>{0});
    frame();
    EXPECT_TRUE(pad->ActiveIgnoreTouches.empty()) << "no finger on the screen";
    // The next finger gets the same id and looks freely.
    down(0, kLookAt);
    move(0, kLookAt + Vec2(5, 5));
    EXPECT_EQ(look(), Vec2(5, 5));
    up(0);

    // The same while another finger holds the stick, so the screen is never clear.
    button->setActive(true);
    frame();
    down(1, {300, 250});
    down(0, kButtonAt);
    button->setActive(false);
    up(0);
    frame();
    EXPECT_EQ(pad->ActiveIgnoreTouches, std::vector<int>{1}) << "only the stick finger stays ignored";
    down(0, kLookAt);
    move(0, kLookAt + Vec2(-3, 8));
    EXPECT_EQ(look(), Vec2(-3, 8)) << "a new finger with the lifted one's id looks";
}

/// Switches an object off when a finger comes down on it, as a HUD button closing a panel does.
class HideOnPress : public engine::Component, public engine::ui::IPointerDownHandler {
    BOCAGE_COMPONENT(HideOnPress)
public:
    engine::Ref<Object> hides;
    void OnPointerDown(const engine::ui::PointerEventData&) override {
        if (Object* o = hides.get()) o->setActive(false);
    }
};
BOCAGE_REGISTER(HideOnPress, engine::Component) {}

TEST_F(TouchSurface, HudWidgetsTakeTouchesOnlyWhileActive) {
    Object* panel = box("Panel", canvas, {400, 250}, {100, 100});
    Object* under = box("Under", canvas, {400, 250}, {200, 200});
    under->transform().setAsFirstSibling();
    panel->addComponent<touch::IgnoreUiRaycastWhenInactive>();
    auto* panelProbe = panel->addComponent<ui_test::PointerProbe>();
    auto* underProbe = under->addComponent<ui_test::PointerProbe>();
    button->addComponent<HideOnPress>()->hides = panel->ref();
    frame();

    down(4, {800, 500});
    up(4);
    EXPECT_EQ(panelProbe->events, (std::vector<std::string>{"Down 4", "Up 4", "Click 4"})) << "active: it takes the touch";

    // One finger closes the panel and another lands on it in the same frame, before the next layout.
    input().scripted().touchDown(0, kButtonAt);
    input().scripted().touchDown(1, {800, 500});
    frame();
    EXPECT_EQ(underProbe->events, std::vector<std::string>{"Down 1"}) << "the touch goes to what lies behind";
}

} // namespace
