// Pictures drawn off screen with the real renderer (Mesa's software renderer on CI), checked
// at chosen pixels: lighting, culling, fog, lamps, textures, cameras, effects and widgets.

#include "render/SceneBuilder.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"

#include <cmath>

namespace render_test {
namespace {

// Serves as the background colour and, in the ambient test, as the light source of the Sky mode.
const Color kSky{0.5f, 0.7f, 0.9f, 1.0f};

class RenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // lines below would go on to use a scene that may not have been set up.
        if (IsSkipped()) return;
        settings()->skyColor         = kSky;
        // Flat grey ambient gives surfaces the same base light whichever way they face, so
        // expected colours are albedo times 0.2 plus the lamps. Tests that need other light
        // override these values.
        settings()->ambientMode      = AmbientMode::Flat;
        settings()->ambientColor     = Color(0.2f, 0.2f, 0.2f, 1.0f);
        settings()->ambientIntensity = 1.0f;
    }
    /// The picture's pixel where the main camera sees `world`.
    std::array<uint8_t, 4> pixelAt(const Bitmap& image, const Vec3& world) {
        // Screen points count up from the bottom left, while `Bitmap::at` counts down from the top
        // left, so the lookup goes through `atScreenPoint`. The point must be in view of the main
        // camera, and its coordinates are cut to whole pixels.
        const Vec3 s = Camera::main()->worldToScreenPoint(world);
        return image.atScreenPoint(int(s.x), int(s.y));
    }
};

TEST_F(RenderTest, TheSunLightsTheFacesTurnedToItAndTheSkyFillsTheRest) {
    const Vec3 albedo(0.6f, 0.3f, 0.1f);
    // Scaled by 2, the unit box reaches 1 unit from its centre, which puts the probed points below
    // on its top and its -Z side.
    meshObject("Crate", shapes::box(), material(Color(albedo, 1.0f)), {0, 0, 0}, Vec3(0.0f), Vec3(2.0f));
    light(LightType::Directional, {90, 0, 0}); // Shining straight down.
    camera({0, 4, -4}, {0, 0, 0});
    const Bitmap picture = shot();
    ASSERT_EQ(picture.width, kWidth);

    // The top meets the light head on: 0.2 ambient + 1.0 sun = 1.2, so the red channel is 0.6 *
    // 1.2 = 0.72. The side is at right angles to the light and keeps 0.6 * 0.2 = 0.12.
    EXPECT_TRUE(pixelNear(pixelAt(picture, {0, 1, 0}), bytesOf(albedo * 1.2f))) << "top: ambient and full sun";
    EXPECT_TRUE(pixelNear(pixelAt(picture, {0, 0, -1}), bytesOf(albedo * 0.2f))) << "side: ambient only";
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(2, kHeight - 3), bytesOf(Vec3(kSky)))) << "sky";
}

TEST_F(RenderTest, AmbientLightComesFromTheChosenSource) {
    // Unlit by any lamp: a wall facing the camera takes the sideways light, the ground the light from above.
    meshObject("Wall", shapes::quad(2.0f), material(Color(1.0f)), {-1.5f, 0, 6});
    meshObject("Ground", shapes::plane(2, 2, 1), material(Color(1.0f)), {1.5f, -1, 6});
    camera({0, 2, 0}, {0, 0, 6});
    const Vec3 sky(kSky), above(0.5f, 0.4f, 0.3f), sideways(0.1f, 0.6f, 0.2f);
    // Flat ignores the direction a surface faces, Gradient picks by it, and Sky takes the sky
    // colour for both. The factor 0.5 is the ambient intensity set below.
    struct Case {
        AmbientMode mode;
        Vec3        wall, ground;
    } cases[] = {
        {AmbientMode::Flat, above * 0.5f, above * 0.5f},
        {AmbientMode::Gradient, sideways * 0.5f, above * 0.5f},
        {AmbientMode::Sky, sky * 0.5f, sky * 0.5f},
    };
    // One setting feeds two modes: it is the single colour in Flat and the light from above in
    // Gradient. The equator colour is set from the start but shows up just in the Gradient case.
    settings()->ambientColor        = Color(above, 1.0f);
    settings()->ambientEquatorColor = Color(sideways, 1.0f);
    settings()->ambientIntensity    = 0.5f;
    for (const Case& k : cases) {
        settings()->ambientMode = k.mode;
        const Bitmap picture     = shot();
        EXPECT_TRUE(pixelNear(pixelAt(picture, {-1.5f, 0, 6}), bytesOf(k.wall))) << int(k.mode);
        EXPECT_TRUE(pixelNear(pixelAt(picture, {1.5f, -1, 6}), bytesOf(k.ground))) << int(k.mode);
    }
}

TEST_F(RenderTest, ASkyMaterialIsDrawnBehindEverythingWithoutFog) {
    settings()->skyMaterial = {"", material({0.9f, 0.3f, 0.6f, 1}, true)};
    settings()->fog         = true;
    // At 500 units an exponential fog of density 1 leaves practically nothing of the sign's white,
    // so the middle pixel shows the fog colour itself. The sky corner must keep its exact material
    // colour under the same settings.
    settings()->fogDensity  = 1.0f;
    meshObject("Sign", shapes::quad(200.0f), material(Color(1.0f), true), {0, 0, 500});
    Camera* eye = camera({0, 0, 0}, {0, 0, 1});
    // The sign stands 500 units away, so the far plane has to lie beyond it or it would be clipped
    // and the sky would show in the middle.
    eye->farClipPlane = 2000.0f;
    const Bitmap picture = shot();
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(2, 2), {byteOf(0.9f), byteOf(0.3f), byteOf(0.6f)}));
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(kWidth / 2, kHeight / 2), bytesOf(Vec3(settings()->fogColor))))
        << "the far sign is fogged, and drawn over the sky";
}

TEST_F(RenderTest, FacesTurnedAwayAreCulled) {
    const Color    red(1, 0, 0, 1);
    // The quad's normal points along -Z, towards the camera at the origin, so it starts out
    // visible.
    MeshRenderer*  q = meshObject("Sign", shapes::quad(4.0f), material(red, true), {0, 0, 5});
    camera({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), {255, 0, 0}));
    q->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), bytesOf(Vec3(kSky))))
        << "the back of the quad is not drawn";
    // The turn is undone first, so the mirrored scale is tested by itself.
    q->transform().setEulerAngles({0, 0, 0});
    // Scaling x by -1 reverses the winding as seen on screen while the normal still points at the
    // camera. Culling by winding alone would drop the quad here, so the renderer has to allow for
    // mirrored transforms.
    q->transform().setLocalScale({-1, 1, 1});
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), {255, 0, 0}))
        << "a mirrored quad still shows the face its normal points out of";
}

TEST_F(RenderTest, AnEditedMeshIsUploadedAgainWhenMarkedChanged) {
    std::shared_ptr<Mesh> sign = shapes::quad(4.0f);
    // One colour per vertex is needed. The material is white and unlit, so the vertex colour
    // reaches the picture unchanged.
    sign->colors.assign(sign->vertices.size(), Color(1, 0, 0, 1));
    meshObject("Sign", sign, material(Color(1.0f), true), {0, 0, 5});
    camera({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), {255, 0, 0})) << "vertex colours";
    sign->colors.assign(sign->vertices.size(), Color(0, 0, 1, 1));
    // The mark comes after the edit and before the next picture, which has to show the new colours
    // and not the copy already uploaded for the first one.
    sign->markChanged();
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), {0, 0, 255}));
}

TEST_F(RenderTest, FogBlendsSurfacesTowardsTheFogColourByDistance) {
    // White and unlit, the wall contributes 1.0 in each channel, so the pixel depends on nothing
    // but the fog amount.
    meshObject("Wall", shapes::quad(40.0f), material(Color(1.0f), true), {0, 0, 30});
    camera({0, 0, 0}, {0, 0, 1});
    const Vec3 fogColor(0.2f, 0.4f, 0.1f);
    struct Case {
        FogMode mode;
        float   density, start, end;
        float   amount; ///< Worked out by hand for 30 units.
    } cases[] = {
        {FogMode::Linear, 0, 10, 60, 0.4f},                           // (30 - 10) / (60 - 10)
        {FogMode::Exponential, 0.05f, 0, 0, 1 - std::exp(-1.5f)},     // 1 - e^-(0.05 * 30)
        {FogMode::ExponentialSquared, 0.03f, 0, 0, 1 - std::exp(-0.81f)}, // 1 - e^-(0.03 * 30)^2
    };
    settings()->fog      = true;
    settings()->fogColor = Color(fogColor, 1.0f);
    for (const Case& k : cases) {
        settings()->fogMode          = k.mode;
        settings()->fogDensity       = k.density;
        settings()->fogStartDistance = k.start;
        settings()->fogEndDistance   = k.end;
        // For the linear case, 0.4 of the way from white to the fog colour gives (0.68, 0.76,
        // 0.64). The exponential amounts come to about 0.78 and 0.56.
        const Vec3 expected          = glm::mix(Vec3(1.0f), fogColor, k.amount);
        EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), bytesOf(expected))) << int(k.mode);
    }
    // The mode and distances of the last case stay in place, so this shows that the switch alone
    // turns fog off.
    settings()->fog = false;
    EXPECT_TRUE(pixelNear(shot().atScreenPoint(kWidth / 2, kHeight / 2), {255, 255, 255})) << "fog off";
}

TEST_F(RenderTest, LampsLightWithinTheirRangeAndThePixelLightCountCapsThem) {
    // With black ambient a surface that no lamp reaches reads exactly 0, which makes the edges of
    // the ranges visible.
    settings()->ambientColor = Color(0, 0, 0, 1);
    meshObject("Floor", shapes::plane(40, 40, 1), material(Color(1.0f)), {0, 0, 0});
    Camera* eye = camera({0, 30, 0}, {0, 0, 1});
    // Replaces the direction given to `camera` above. World x and z then map straight to screen x
    // and y, so the floor is seen as a map.
    eye->transform().setEulerAngles({90, 0, 0}); // Looking straight down, +Z up the screen.
    Light* red = light(LightType::Point, {-5, 1, 0}, {1, 0, 0, 1}, 2.0f);
    Light* green = light(LightType::Point, {5, 1, 0}, {0, 1, 0, 1}, 1.0f);
    // The lamps stand 10 units apart with a range of 4, so their circles do not meet. The floor
    // point between them is 5 across and 1 down from either lamp, about 5.1 units away.
    red->range = green->range = 4.0f;

    // Straight below a lamp one unit up: full incidence, fall-off (1 - (1/4)^2)^2.
    const float falloff = std::pow(1.0f - 1.0f / 16.0f, 2.0f);
    Bitmap      picture = shot();
    // The fall-off is (15 / 16)^2, about 0.88. Doubled for the red lamp it passes 1, so that
    // channel is at its brightest; the green one stays near 0.88 of full.
    EXPECT_TRUE(pixelNear(pixelAt(picture, {-5, 0, 0}), {byteOf(2.0f * falloff), 0, 0}));
    EXPECT_TRUE(pixelNear(pixelAt(picture, {5, 0, 0}), {0, byteOf(falloff), 0}));
    EXPECT_TRUE(pixelNear(pixelAt(picture, {0, 0, 0}), {0, 0, 0})) << "out of both lamps' range";
    // The lamp hangs 1 unit above the floor, so this point is sqrt(3.99^2 + 1), about 4.11 units
    // away: just outside the range of 4.
    EXPECT_TRUE(pixelNear(pixelAt(picture, {-5, 0, 3.99f}), {0, 0, 0}, 4)) << "the edge of the range";

    // With room for one lamp, the red one at intensity 2 wins over the green one at 1. The green
    // lamp's spot is too far from the red lamp to get light from it, so it goes black.
    settings()->pixelLightCount = 1;
    picture = shot();
    EXPECT_GT(pixelAt(picture, {-5, 0, 0})[0], 200) << "the brighter lamp stays";
    EXPECT_TRUE(pixelNear(pixelAt(picture, {5, 0, 0}), {0, 0, 0})) << "the dimmer one is dropped";
}

TEST_F(RenderTest, ScrollingTheMainTextureOffsetMovesThePictureOnOneRendererOnly) {
    std::string error;
    auto        checkers = std::make_shared<Material>();
    checkers->unlit      = true;
    checkers->setTexture(kMainTexture, AssetCache<Texture>::get("checker", error));
    // Two quads side by side sharing the material; the checker has 8 cells on a side.
    MeshRenderer* left  = meshObject("Track L", shapes::quad(8.0f), checkers, {-4.5f, 0, 12});
    // Each quad is 8 units wide, so one cell is 1 unit. Centred at -4.5 and 4.5, the two leave a
    // gap of 1 unit and do not overlap.
    MeshRenderer* right = meshObject("Track R", shapes::quad(8.0f), checkers, {4.5f, 0, 12});
    camera({0, 0, 0}, {0, 0, 1});
    // Centres of two neighbouring cells on each quad.
    const Vec3 cell(-3.5f, -3.5f, 0), next(-2.5f, -3.5f, 0);

    Bitmap before = shot();
    const auto leftCell = pixelAt(before, left->transform().position() + cell);
    const auto leftNext = pixelAt(before, left->transform().position() + next);
    // If the two cells had the same colour, the comparison after the shift would pass without any
    // movement.
    ASSERT_GT(std::abs(int(leftCell[0]) - int(leftNext[0])), 100) << "neighbouring cells differ";

    // `materialInstance` gives this renderer a material of its own, so the offset leaves the
    // shared one alone. An eighth of the texture is one of its eight cells, which brings the next
    // cell's colour to the first cell's place.
    left->materialInstance().setTextureOffset(kMainTexture, {1.0f / 8.0f, 0});
    Bitmap after = shot();
    EXPECT_TRUE(pixelNear(pixelAt(after, left->transform().position() + cell), {leftNext[0], leftNext[1], leftNext[2]}, 8))
        << "one cell's shift brings the next cell's colour";
    EXPECT_EQ(pixelAt(after, right->transform().position() + cell), pixelAt(before, right->transform().position() + cell))
        << "the other renderer keeps the shared material";
    // Checks the shared material itself, in addition to how the other quad looks.
    EXPECT_EQ(checkers->textureOffset(kMainTexture), Vec2(0.0f));
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* full  = camera({0, 0, 0}, {0, 0, 1});
    Camera* inset = camera({0, 0, 0}, {0, 0, 1}, false);
    // Clearing to different plain colours makes each camera's area visible without objects in the
    // scene.
    full->clearFlags = inset->clearFlags = ClearFlags::SolidColor;
    full->backgroundColor  = {1, 0, 0, 1};
    inset->backgroundColor = {0, 0, 1, 1};
    // Fractions of the target, counted from the bottom left: this is the upper right quarter.
    inset->rect            = {0.5f, 0.5f, 0.5f, 0.5f};
    // Cameras draw from low depth to high. The inset comes after the full-screen camera, whose
    // clear would otherwise wipe it out.
    inset->depth           = 1;

    Bitmap picture = shot();
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(kWidth - 5, kHeight - 5), {0, 0, 255})) << "inset, top right";
    // This point lies just left of the inset and the next one just below it, so together they
    // catch a viewport that is too wide or too tall.
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(kWidth / 2 - 5, kHeight - 5), {255, 0, 0}));
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(kWidth - 5, kHeight / 2 - 5), {255, 0, 0}));

    inset->depth = -1; // Drawn first, then covered by the full-screen camera.
    picture      = shot();
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(kWidth - 5, kHeight - 5), {255, 0, 0}));
}

TEST_F(RenderTest, LinesAndParticlesAreDrawnFacingTheCamera) {
    camera({0, 0, 0}, {0, 0, 1})->clearFlags = ClearFlags::SolidColor;
    // On black, any red or green in the picture comes from the line or the particle.
    Camera::main()->backgroundColor          = {0, 0, 0, 1};
    auto* line       = world.createObject("Aim")->addComponent<LineRenderer>();
    // Half a unit wide at y = 2, the line covers y from 1.75 to 2.25. The probe at y = 3 is well
    // clear of it.
    line->positions  = {{-20, 2, 10}, {20, 2, 10}};
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = {1, 0, 0, 1};

    auto* smoke          = world.createObject("Smoke")->addComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the single particle emitted below is the one in
    // view. With no speed it stays at the emitter, and equal start and end sizes make its size
    // independent of its age.
    smoke->playOnAwake   = false;
    smoke->startSpeed    = 0.0f;
    smoke->startSize     = 2.0f;
    smoke->endSize       = 2.0f;
    smoke->startColor    = smoke->endColor = {0, 1, 0, 1};
    smoke->transform().setPosition({0, -2, 10});
    smoke->emit(1);

    const Bitmap picture = shot();
    EXPECT_TRUE(pixelNear(pixelAt(picture, {3, 2, 10}), {255, 0, 0})) << "on the line";
    EXPECT_TRUE(pixelNear(pixelAt(picture, {3, 3, 10}), {0, 0, 0})) << "off the line";
    const auto dot = pixelAt(picture, {0, -2, 10});
    EXPECT_GT(dot[1], 200) << "the particle's bright centre";
    EXPECT_EQ(dot[0], 0);
    // A size of 2 means a radius of 1, so 0.9 units from the centre is close to the rim.
    EXPECT_LT(pixelAt(picture, {0.9f, -2, 10})[1], dot[1] / 4) << "the soft dot fades to its rim";
}

TEST_F(RenderTest, WidgetsDrawOverTheViewInPixelsFromTheTopLeft) {
    camera({0, 0, 0}, {0, 0, 1})->clearFlags = ClearFlags::SolidColor;
    Camera::main()->backgroundColor          = {0, 0, 0, 1};
    // With a single texel, any texture coordinate gives the same colour, so the test does not
    // depend on filtering.
    ui::UiTexture badge;
    badge.width = badge.height = 1;
    badge.rgba                 = {0, 255, 0, 255};

    ui::UiDrawList list;
    auto quad = [&](float x0, float y0, float x1, float y1, uint32_t rgba, const ui::UiTexture* texture) {
        // Indices count from the start of the shared vertex list, so the base is taken before the
        // four corners are added. The second quad gets 4, 5, 6 and 4, 6, 7.
        const auto first = uint32_t(list.vertices.size());
        list.vertices.push_back({x0, y0, 0, 0, rgba});
        list.vertices.push_back({x1, y0, 1, 0, rgba});
        list.vertices.push_back({x1, y1, 1, 1, rgba});
        list.vertices.push_back({x0, y1, 0, 1, rgba});
        // The batch records where its six indices will start, so it must be added before they are.
        // Done afterwards, the second quad's start would read 12 instead of 6.
        list.batches.push_back({texture, uint32_t(list.indices.size()), 6});
        list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // Alpha is the top byte of the colour: 0x80 is 128 of 255, so white over black comes out near
    // 128.
    quad(0, 0, 40, 20, 0x80FFFFFFu, nullptr);       // Half-transparent white, top-left corner.
    quad(100, 100, 120, 110, 0xFFFFFFFFu, &badge);  // Textured, near the bottom-right.
    // The renderer keeps the pointer between pictures: the badge edit below shows up without
    // another call. The list and its textures must therefore stay alive until the overlay is taken
    // away.
    renderer->setOverlay(&list);

    Bitmap picture = shot();
    EXPECT_TRUE(pixelNear(picture.at(10, 10), {128, 128, 128}, 2)) << "blended over black";
    EXPECT_TRUE(pixelNear(picture.at(110, 105), {0, 255, 0}));
    // The second quad starts at x = 100, so the lower left stays black. A picture drawn upside
    // down would put the white quad here.
    EXPECT_TRUE(pixelNear(picture.at(10, 100), {0, 0, 0})) << "nothing drawn there";

    badge.rgba = {255, 0, 255, 255};
    ++badge.version; // A changed texture is uploaded again.
    picture = shot();
    EXPECT_TRUE(pixelNear(picture.at(110, 105), {255, 0, 255}));
    // Taken away before `list` and `badge` go out of scope, and the corner returns to the camera's
    // black.
    renderer->setOverlay(nullptr);
    EXPECT_TRUE(pixelNear(shot().at(10, 10), {0, 0, 0}));
}

TEST_F(RenderTest, ATargetCanChangeSizeAndTheScreenFollows) {
    camera({0, 0, 0}, {0, 0, 1});
    std::string error;
    // The fixture's renderer is opened again at another size. The camera made before the change
    // must still draw, now into a 64 by 48 picture.
    ASSERT_TRUE(renderer->openOffscreen(64, 48, error)) << error;
    const Bitmap picture = shot();
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 48);
    EXPECT_EQ(screen::width(), 64);
    EXPECT_TRUE(pixelNear(picture.atScreenPoint(32, 24), bytesOf(Vec3(kSky))));
    // A width of zero is refused with false, and the message repeats the requested size so that
    // the caller can see which value was wrong.
    EXPECT_FALSE(renderer->openOffscreen(0, 48, error));
    EXPECT_NE(error.find("0 x 48"), std::string::npos) << error;
}

} // namespace
} // namespace render_test
