// Filled images cover exactly the asked share of their rectangle, from the asked side.

#include "UiFixture.h"

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::ui::FillMethod;
using engine::ui::fillTriangles;
using engine::ui::UiRect;

namespace {

// Two helpers reduce a list of triangles, three points each, to a total area and a bounding box,
// and the table test compares both: area alone would not show which side was filled, and bounds
// alone would not show the shape of a wedge. Areas are summed without sign, so winding does not
// matter, but overlapping triangles count twice and show up as too large a share. The last test
// sends a filled image through the UI's rebuild and reads the result from the draw list.
float area(const std::vector<Vec2>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i + 1] - tris[i], b = tris[i + 2] - tris[i];
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

// The corners start at inverted extremes, so the first point replaces both. Without points the box
// stays inverted, which is why empty fills are checked apart from the table.
UiRect bounds(const std::vector<Vec2>& pts) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
}

TEST(Fill, CoversTheShareAskedFromTheSideAsked) {
    const UiRect r{100, 200, 80, 40}; // not square: radial fills follow its proportions
    struct Case {
        const char* what;
        FillMethod  method;
        int         origin;
        bool        clockwise;
        float       amount;
        float       share;   ///< Of the rectangle's area.
        UiRect      extent;  ///< Bounds of what is drawn.
    };
    using engine::ui::kRadialBottom;
    using engine::ui::kRadialLeft;
    using engine::ui::kRadialTop;
    // The rectangle spans x 100 to 180 and y 200 to 240, with y pointing up and its centre at
    // (140, 220). Origin 0 is the left or bottom and 1 the right or top: a quarter from the right
    // is 20 wide and starts at 160, three quarters from the top are 30 high and start at 210. The
    // radial eighth is the triangle from the centre to (140, 240) and the corner (180, 240), with
    // area 400 of 3200; it has the same bounds as the quarter.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {100, 200, 20, 40}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {160, 200, 20, 40}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {100, 200, 80, 20}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.75f, 0.75f, {100, 210, 80, 30}},
        {"radial from the top, clockwise, a quarter", FillMethod::Radial360, kRadialTop, true, 0.25f, 0.25f, {140, 220, 40, 20}},
        {"radial from the top, counter-clockwise", FillMethod::Radial360, kRadialTop, false, 0.25f, 0.25f, {100, 220, 40, 20}},
        {"radial from the top, an eighth reaches the corner", FillMethod::Radial360, kRadialTop, true, 0.125f, 0.125f, {140, 220, 40, 20}},
        {"radial from the bottom, half", FillMethod::Radial360, kRadialBottom, true, 0.5f, 0.5f, {100, 200, 40, 40}},
        {"radial from the left, three quarters", FillMethod::Radial360, kRadialLeft, true, 0.75f, 0.75f, {100, 200, 80, 40}},
        {"radial full", FillMethod::Radial360, kRadialTop, true, 1.0f, 1.0f, {100, 200, 80, 40}},
        {"clamped above one", FillMethod::Horizontal, 0, true, 1.5f, 1.0f, {100, 200, 80, 40}},
    };
    for (const auto& c : cases) {
        auto tris = fillTriangles(r, c.method, c.origin, c.clockwise, c.amount);
        // A quarter of 80 by 40 is 800. The clamped case asks for 1.5 but expects a share of 1,
        // the full 3200.
        EXPECT_NEAR(area(tris), c.share * r.w * r.h, 1e-2f) << c.what;
        UiRect b = bounds(tris);
        EXPECT_NEAR(b.x, c.extent.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.y, c.extent.y, 1e-3f) << c.what;
        EXPECT_NEAR(b.w, c.extent.w, 1e-3f) << c.what;
        EXPECT_NEAR(b.h, c.extent.h, 1e-3f) << c.what;
    }
    // Nothing to fill must give no triangles at all, not flat ones without area; a negative amount
    // counts as zero.
    EXPECT_TRUE(fillTriangles(r, FillMethod::Radial360, kRadialTop, true, 0).empty());
    EXPECT_TRUE(fillTriangles(r, FillMethod::Horizontal, 0, true, -1).empty());
}

class FilledImage : public ui_test::UiFixture {};

TEST_F(FilledImage, DrawsOnlyTheFilledPartWithMatchingTextureCoordinates) {
    engine::Object* canvas = makeCanvas();
    auto*           image  = box("Bar", canvas, {200, 100}, {100, 20})->getComponent<engine::ui::Image>();
    image->imageType       = engine::ui::ImageType::Filled;
    image->fillMethod      = FillMethod::Horizontal;
    image->fillAmount      = 0.3f;
    ui().rebuild();
    const auto& list = ui().drawList();
    // Six indices are two triangles, a single quad, so the unfilled part adds no geometry of its
    // own.
    ASSERT_EQ(list.indices.size(), 6u);
    float maxX = 0, maxU = 0;
    for (const auto& v : list.vertices) {
        maxX = std::max(maxX, v.x);
        maxU = std::max(maxU, v.u);
    }
    EXPECT_NEAR(maxX, 150 + 30, 1e-3f) << "the bar spans x 150..250 and shows 30%";
    EXPECT_NEAR(maxU, 0.3f, 1e-5f) << "the sprite is uncovered in place, not squeezed";

    // The draw list is built by rebuild(), so the new amount shows only after the second call.
    image->fillAmount = 0;
    ui().rebuild();
    EXPECT_TRUE(ui().drawList().indices.empty());
}

} // namespace
