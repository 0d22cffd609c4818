// Anchors, pivots, sizes and offsets under a canvas scaler land widgets where a designer
// working at the reference resolution put them.

#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"

using engine::Vec2;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;
using engine::ui::ScaleMode;
using engine::ui::UiRect;

namespace {

// The tests build a canvas and widgets in code, run the layout pass and compare the resulting
// screen rectangles with values worked out by hand. Screen size, scaler settings, local scale and
// active state are set before layout() is called, and the rectangles are read only after it. The
// tests go from placement directly on a canvas, through the canvas scale itself and nested
// widgets, to which objects take part at all.
class Layout : public ui_test::UiFixture {};

// A failure is reported at these lines and not at the caller, so the text in what is needed to
// tell which case went wrong.
void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

TEST_F(Layout, AnchorsAndPivotsPlaceWidgetsUnderAScaledCanvas) {
    // A 640 x 360 design on a 1280 x 720 screen: every canvas unit is two pixels.
    engine::Object* canvas = makeCanvas({640, 360});
    struct Case {
        const char* what;
        // Position and size are in canvas units. Size is added to the span between the anchors, so
        // it is the full size when they coincide and a negative margin when they are apart. The
        // pivot is the point of the widget that position moves, as a fraction of its size.
        Vec2        anchorMin, anchorMax, pivot, position, size;
        UiRect      expected; ///< Screen pixels, origin bottom-left.
    };
    // For the bottom bar the anchors span 640 units and the size of -40 leaves 600, or 1200
    // pixels, with 40 pixels free on either side. For the pivot off centre, the left edge lies a
    // quarter of 100 units left of the centre at 320, so at 295 or 590 pixels; the pivot at the
    // top puts the bottom edge at 180 - 50 = 130, or 260 pixels.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {540, 310, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1060, 600, 200, 100}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {100, 50}, {590, 260, 200, 100}},
        {"bottom bar with margins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 30}, {40, 0, 1200, 60}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 1240, 680}},
        {"stretched, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {-20, -20}, {30, 10, 1240, 680}},
    };
    // Keeps the order of the cases, so rects[i] belongs to cases[i] and rects[3] below is the case
    // with the pivot off centre.
    std::vector<RectTransform*> rects;
    for (const auto& c : cases)
        rects.push_back(widget(c.what, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size)
                            ->getComponent<RectTransform>());
    ui().layout();
    for (size_t i = 0; i < std::size(cases); ++i) {
        expectRect(rects[i]->screenRect(), cases[i].expected, cases[i].what);
        EXPECT_EQ(rects[i]->pixelScale(), Vec2(2.0f)) << cases[i].what;
    }
    expectRect(canvas->getComponent<RectTransform>()->screenRect(), {0, 0, 1280, 720}, "the canvas covers the screen");
    // rect() is in canvas units around the pivot.
    expectRect(rects[3]->rect(), {-25, -50, 100, 50}, "local rect of the off-centre pivot");
}

TEST_F(Layout, ScalerMatchesWidthHeightOrABlend) {
    struct Case {
        ScaleMode mode;
        // The factor sets the scale under ConstantPixelSize, whatever the screen. The match weighs
        // the width ratio at 0 against the height ratio at 1.
        float     factor, match;
        Vec2      screen;
        float     expected;
    };
    // The blend is multiplicative: the square root of 1.6 times 1.2 is about 1.3856. In the last
    // case the ratios are 2 and 0.5, which cancel to 1, where an arithmetic mean would give 1.25.
    const Case cases[] = {
        {ScaleMode::ConstantPixelSize, 1.5f, 0, {1280, 720}, 1.5f},
        {ScaleMode::ScaleWithScreenSize, 1, 0, {1280, 720}, 1.6f},     // 1280 / 800
        {ScaleMode::ScaleWithScreenSize, 1, 1, {1280, 720}, 1.2f},     // 720 / 600
        {ScaleMode::ScaleWithScreenSize, 1, 0.5f, {1280, 720}, 1.3856406f}, // their geometric mean
        {ScaleMode::ScaleWithScreenSize, 1, 0.5f, {1600, 300}, 1.0f},  // twice as wide, half as tall
    };
    for (const auto& c : cases) {
        engine::screen::set(int(c.screen.x), int(c.screen.y));
        engine::Object* canvas       = makeCanvas({800, 600}, c.match);
        auto*           scaler       = canvas->getComponent<CanvasScaler>();
        scaler->uiScaleMode          = c.mode;
        scaler->scaleFactor          = c.factor;
        RectTransform* r = widget("w", canvas, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {100, 100})
                               ->getComponent<RectTransform>();
        ui().layout();
        // A widget 100 units wide shows the scale as its width in pixels: at 1.6 it is 160 wide.
        EXPECT_NEAR(r->screenRect().w, 100 * c.expected, 1e-3f) << "match " << c.match;
        EXPECT_NEAR(r->screenRect().center().x, c.screen.x / 2, 1e-3f);
        // Removed at once, so the next case lays out its own canvas alone.
        world.destroyImmediate(*canvas);
    }
}

TEST_F(Layout, ChildrenFollowTheirParentsRectangleAndScale) {
    engine::Object* canvas = makeCanvas({640, 360});
    engine::Object* panel  = widget("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100});
    // The anchors refer to the panel, which starts at (100, 50) and is 200 wide. The child's left
    // edge is at 100 + 100 + 10 = 210 units, and 100 - 20 leaves it 80 high.
    engine::Object* child  = widget("Child", panel, {0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {0, -20});
    auto*           rect   = child->getComponent<RectTransform>();
    ui().layout();
    // The right half of the panel, moved 10 units right and 20 units shorter.
    expectRect(rect->screenRect(), {420, 100, 200, 160}, "child of an unscaled panel");

    // The panel grows to twice its size about its pivot (its bottom-left corner).
    panel->transform().setLocalScale({2, 2, 1});
    ui().layout();
    // The child's left edge was 110 units from the panel's pivot and is now 220, so it lies at 320
    // units or 640 pixels. Its bottom edge is level with the pivot and stays at 100.
    expectRect(rect->screenRect(), {640, 100, 400, 320}, "child of a scaled panel");
    // Two pixels for each canvas unit, times the panel's own scale of two.
    EXPECT_EQ(rect->pixelScale(), Vec2(4.0f));
    // The point is 200 and 160 pixels from the child's bottom-left corner, which is its pivot;
    // divided by the scale of four that is (50, 40).
    Vec2 local = rect->screenToLocal({640 + 200, 100 + 160});
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 40, 1e-3f);

    // A bigger screen keeps the design: the scale follows the screen.
    engine::screen::set(1920, 1080);
    panel->transform().setLocalScale({1, 1, 1});
    ui().layout();
    // 1920 / 640 is three pixels a unit, so 210 units become 630 and the height of 80 becomes 240.
    expectRect(rect->screenRect(), {630, 150, 300, 240}, "child on a 1920 x 1080 screen");
}

TEST_F(Layout, InactiveObjectsAndObjectsOutsideCanvasesAreNotLaidOut) {
    engine::Object* canvas = makeCanvas();
    engine::Object* shown  = box("Shown", canvas, {100, 100}, {10, 10});
    // Same place and size as the shown box, so the raycast below also proves that an inactive
    // widget does not take the hit.
    engine::Object* hidden = box("Hidden", canvas, {100, 100}, {10, 10});
    box("Loose", nullptr, {100, 100}, {10, 10});
    hidden->setActive(false);
    ui().layout();
    std::vector<std::string> names;
    for (const auto& n : ui().tree().nodes()) names.push_back(n.object->name());
    // The exact list also fixes the order, with the canvas ahead of its child.
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Shown"}));
    EXPECT_EQ(ui().raycast({100, 100}), shown);
}

} // namespace
