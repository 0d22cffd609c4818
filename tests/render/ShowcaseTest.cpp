// A small battlefield drawn off screen: terrain, lit boxes, a lamp, smoke, an aiming line, fog
// and a Chinese label from the widget toolkit. The picture is left in the build folder as
// renderer.png (the copy in docs/ comes from here) and checked at chosen pixels.

#include "render/SceneBuilder.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace render_test {
namespace {

constexpr int kWide = 640, kHigh = 360;
const Color   kSkyBlue{0.56f, 0.72f, 0.88f, 1.0f};

/// Rolling fields: a few crossing waves, 0..1.
Heightmap rollingFields(int samples) {
    // The grid is stored row by row, with x running along a row. It needs at least 2 samples a
    // side, because the coordinates are divided by samples - 1.
    Heightmap h;
    h.columns = h.rows = samples;
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c) {
            const float x = float(c) / float(samples - 1), z = float(r) / float(samples - 1);
            // The waves swing at most 0.25 and 0.2 around 0.5, so the heights stay between 0.05
            // and 0.95. At x = z = 0 the first wave is 0 and the height is 0.5 + 0.2 * sin(1),
            // about 0.67.
            const float v = 0.5f + 0.25f * std::sin(x * 9.0f) * std::cos(z * 7.0f) + 0.2f * std::sin(z * 4.0f + 1.0f);
            h.heights.push_back(math::clamp01(v));
        }
    return h;
}

class Showcase : public SceneFixture {
protected:
    RenderSystem* renderer = nullptr;
    Object*       canvas   = nullptr;

    void SetUp() override {
        screen::set(kWide, kHigh);
        renderer = &world.system<RenderSystem>();
        std::string error;
        // The skip returns from SetUp, so the scene is built only when a target has opened.
        if (!renderer->openOffscreen(kWide, kHigh, error)) GTEST_SKIP() << "no off-screen GL here: " << error;
        build();
    }

    void build() {
        std::string error;
        RenderSettings* look     = settings();
        look->skyColor           = kSkyBlue;
        look->ambientMode        = AmbientMode::Gradient;
        look->ambientColor       = {0.42f, 0.5f, 0.6f, 1};
        look->ambientEquatorColor = {0.35f, 0.35f, 0.33f, 1};
        look->ambientGroundColor = {0.2f, 0.18f, 0.12f, 1};
        look->fog                = true;
        look->fogMode            = FogMode::ExponentialSquared;
        look->fogDensity         = 0.008f;
        look->fogColor           = {0.7f, 0.75f, 0.8f, 1};

        const Heightmap fields = rollingFields(49);
        // The ground spans x from -80 to 80 and z from -20 to 140, with height 0 at y = -5 and
        // height 1 at y = 5. onGround repeats these numbers, so the two must change together.
        meshObject("Fields", terrainMesh(fields, {160, 10, 160}), material({0.36f, 0.5f, 0.22f, 1}), {-80, -5, -20});
        // Standing on the ground: `height` is the object's full height.
        auto onGround = [&](float x, float z, float height) {
            // Maps x and z back to 0..1 on the height map, then lifts the result by half the
            // height, since the shapes are placed by their centres. Callers pass a little less
            // than the real height to sink the object: a hedge 3 high given 2.5 has its centre
            // 1.25 up and its bottom 0.25 below the ground, which keeps it from hovering on a
            // slope.
            return Vec3(x, -5.0f + 10.0f * fields.sample((x + 80.0f) / 160.0f, (z + 20.0f) / 160.0f) + height * 0.5f, z);
        };
        // Hedgerows between the fields.
        const auto hedge = material({0.16f, 0.3f, 0.12f, 1});
        // Ten pieces a side, each 4.2 long but 4 apart, so neighbours overlap by 0.2 and leave no
        // gap.
        for (float z = 14; z <= 50; z += 4) {
            meshObject("Hedge W", shapes::box({1.5f, 3, 4.2f}), hedge, onGround(-16, z, 2.5f));
            meshObject("Hedge E", shapes::box({1.5f, 3, 4.2f}), hedge, onGround(17, z, 2.5f));
        }
        auto crate = material({0.8f, 0.62f, 0.4f, 1});
        crate->setTexture(kMainTexture, AssetCache<Texture>::get("checker", error));
        crate->setTextureScale(kMainTexture, {0.5f, 0.5f});
        const auto olive = material({0.3f, 0.34f, 0.22f, 1});
        // Kept in a member because the aiming line ends at the barn and the test looks up its
        // pixel.
        red = meshObject("Barn", shapes::box({6, 4, 8}), material({0.62f, 0.16f, 0.12f, 1}), onGround(-6, 22, 3.6f), {0, 25, 0});
        meshObject("Farmhouse", shapes::box({5, 6, 5}), material({0.75f, 0.72f, 0.64f, 1}), onGround(9, 30, 5.6f), {0, -15, 0});
        meshObject("Crate", shapes::box(), crate, onGround(2, 12, 1.2f), {0, 40, 0}, Vec3(1.5f));
        const Vec3 tank = onGround(-1, 16, 1.4f);
        meshObject("Tank", shapes::box({3, 1.6f, 5}), olive, tank, {0, -35, 0});
        // Half the hull, 0.8, plus half the turret, 0.4, gives the 1.2 that rests the turret on
        // the hull.
        meshObject("Turret", shapes::cylinder(0.9f, 0.8f), olive, tank + Vec3(0, 1.2f, 0));
        meshObject("Water tower", shapes::cylinder(1.5f, 9), material({0.45f, 0.45f, 0.5f, 1}), onGround(22, 45, 8.5f));
        meshObject("Shell", shapes::sphere(0.6f), material({0.85f, 0.8f, 0.3f, 1}), tank + Vec3(5, 3, 2));

        light(LightType::Directional, {40, -40, 0}, {1.0f, 0.95f, 0.85f, 1}, 1.0f);
        // onGround halves the height, so the lamp hangs 1.5 above the ground, close to the crate
        // and well within its range of 6.
        light(LightType::Point, onGround(1, 11, 3.0f), {1.0f, 0.6f, 0.2f, 1}, 2.0f)->range = 6.0f;

        auto* smoke          = world.createObject("Smoke")->addComponent<ParticleSystem>();
        // Starts 6 above the ground, just over the farmhouse, whose top is at 2.8 + 3 = 5.8.
        smoke->transform().setPosition(onGround(9, 30, 12.0f));
        smoke->transform().setEulerAngles({-90, 0, 0}); // Up.
        smoke->startSpeed    = 1.5f;
        smoke->startSize     = 1.5f;
        smoke->endSize       = 4.0f;
        // Longer than the 3 seconds the test runs, so the first puffs are still alive in the
        // picture.
        smoke->startLifetime = 4.0f;
        smoke->emissionRate  = 12.0f;
        smoke->coneAngle     = 15.0f;
        smoke->startColor    = {0.3f, 0.3f, 0.3f, 0.8f};
        smoke->endColor      = {0.6f, 0.6f, 0.6f, 0.0f};
        smoke->randomSeed    = 1944;

        auto* aim       = world.createObject("Aim")->addComponent<LineRenderer>();
        aim->positions  = {tank + Vec3(0, 1.2f, 0), red->transform().position()};
        aim->startWidth = 0.15f, aim->endWidth = 0.05f;
        aim->startColor = {1, 0.2f, 0.1f, 1}, aim->endColor = {1, 0.2f, 0.1f, 0.3f};

        // Looks down by 6 over a distance of 26, about 13 degrees, which leaves sky along the top
        // edge for the test to sample. The helper's default tag is what lets the test find it
        // through Camera::main().
        camera({0, 8, -4}, {0, 2, 22})->fieldOfView = 55;

        canvas = world.createObject("HUD");
        canvas->addComponent<ui::Canvas>();
        Object* label = world.createObject("Title", &canvas->transform());
        auto*   rect  = label->addComponent<ui::RectTransform>();
        // Anchors and pivot share the top left corner, so the offset (16, -12) puts the label 16
        // from the left and 12 below the top. The test counts pixels in that same box.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta        = {kLabelWidth, kLabelHeight};
        rect->anchoredPosition = {16, -12};
        auto* text     = label->addComponent<ui::Text>();
        text->text     = "诺曼底 1944 · 树篱之战";
        text->fontSize = 28;
        text->color    = {1, 1, 1, 1};
    }

    static constexpr float kLabelWidth = 420, kLabelHeight = 40;
    MeshRenderer*          red = nullptr;
};

TEST_F(Showcase, TheBattlefieldHasSkyFieldsBuildingsAndALabel) {
    seconds(3.0f); // The smoke rises.
    // Reads what the last frame left in the target, so it must come before the canvas is hidden.
    const Bitmap picture = renderer->readPixels();
    std::string error;
    EXPECT_TRUE(writePng(picture, std::string(BOCAGE_RENDER_OUT) + "/renderer.png", error)) << error;

    // The sky colour is (143, 184, 224) in bytes and the fog colour about (179, 191, 204), so a
    // fogged sky would miss the tolerance of 3.
    EXPECT_TRUE(pixelNear(picture.at(kWide / 2, 2), bytesOf(Vec3(kSkyBlue)))) << "the sky is not fogged";
    // Screen points count y from the bottom, so 8 is in the foreground, while at() counts rows
    // from the top.
    const auto field = picture.atScreenPoint(kWide / 2, 8);
    EXPECT_GT(field[1], field[0]) << "the fields in the foreground are green";
    EXPECT_GT(field[1], field[2]);
    // Projects the barn's centre; the pixel there shows whatever surface is nearest the camera
    // along that line.
    const Vec3 barn = Camera::main()->worldToScreenPoint(red->transform().position());
    const auto wall = picture.atScreenPoint(int(barn.x), int(barn.y));
    EXPECT_GT(wall[0], wall[1] + 40) << "the barn is red";

    // The label: glyphs inside its box, and nothing of it outside.
    canvas->setActive(false);
    // No frame runs between the two pictures, which keeps the smoke where it was. The interface
    // therefore has to be rebuilt by hand for the hidden canvas to drop out of the capture.
    world.findSystem<ui::UiSystem>()->rebuild();
    const Bitmap bare = renderer->capture(world);
    int         inside = 0, outside = 0;
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            if (picture.at(x, y) == bare.at(x, y)) continue;
            // The box covers columns 16 to 435 and rows 12 to 51. Any differing pixel beyond it
            // fails the test, so nothing else in the scene may change between the pictures.
            const bool inLabel = x >= 16 && x < 16 + kLabelWidth && y >= 12 && y < 12 + kLabelHeight;
            (inLabel ? inside : outside)++;
        }
    EXPECT_GT(inside, 800) << "the label's glyphs are drawn";
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace render_test
