// What part of the battlefield the map shows, and the terrain's colour by height.

#include "MapScene.h"

#include "engine/physics/Heightfield.h"
#include "engine/physics/TerrainCollider.h"

#include <memory>

namespace battlemap_test {
namespace {

class BattleMapArea : public MapScene {
protected:
    /// A terrain of 33 × 33 samples over `size` metres from `origin`, rising from west to east by `rise` metres.
    void terrain(const Vec3& origin, float size, float rise) {
        constexpr int      kSamples = 33;
        std::vector<float> heights;
        for (int row = 0; row < kSamples; ++row)
            for (int column = 0; column < kSamples; ++column) heights.push_back(rise * float(column) / float(kSamples - 1));
        engine::Object* o = world.createObject("Terrain");
        o->transform().setPosition(origin);
        o->addComponent<engine::TerrainCollider>()->setHeightfield(
            std::make_shared<engine::Heightfield>(kSamples, kSamples, Vec2(size), std::move(heights)));
    }
};

TEST_F(BattleMapArea, TheMapCoversTheTerrainsOrElseTheDefaultSquare) {
    struct Case {
        const char*              what;
        std::vector<Vec3>        origins; ///< Terrains of 400 m.
        Vec2                     min, max;
    };
    const Case cases[] = {
        {"no terrain", {}, Vec2(-1000), Vec2(1000)},
        {"one terrain", {{-300, 5, -200}}, Vec2(-300, -200), Vec2(100, 200)},
        {"two terrains side by side", {{-300, 0, -200}, {100, 0, -200}}, Vec2(-300, -200), Vec2(500, 200)},
    };
    for (const Case& c : cases) {
        world.destroyScene();
        world.step(kFrameSeconds);
        for (const Vec3& o : c.origins) terrain(o, 400, 10);
        const bm::MapFrame frame = bm::battleMapFrame(world, {});
        EXPECT_NEAR(frame.area.min.x, c.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(frame.area.min.y, c.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(frame.area.max.x, c.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(frame.area.max.y, c.max.y, 1e-3f) << c.what;
        EXPECT_EQ(std::max(frame.width, frame.height), bm::kDefaultMapPixels) << c.what;
        EXPECT_NEAR(float(frame.width) / float(frame.height), (c.max.x - c.min.x) / (c.max.y - c.min.y), 0.01f) << c.what;
    }
}

TEST_F(BattleMapArea, NorthIsUpAndEastIsRightAndTheTerrainBrownsWithHeight) {
    terrain({-50, 0, -50}, 100, 30);
    box("Tower", {20, 15, 30}, {6, 30, 6}); // in the north-east quarter
    options = {128, std::nullopt};
    const auto image = picture();
    const bm::MapFrame frame = bm::battleMapFrame(world, options);
    ASSERT_EQ(image.width, frame.width);
    ASSERT_EQ(image.height, frame.height + bm::kLegendHeight);

    const Vec2 tower = pixelOf({20, 0, 30});
    EXPECT_GT(tower.x, frame.width * 0.5f) << "east is right";
    EXPECT_LT(tower.y, frame.height * 0.5f) << "north is up";
    EXPECT_LT(luminance(image.at(int(tower.x), int(tower.y))), luminance(at(image, {20, 0, 0})) * 0.75f);

    // Low west ground is greener than high east ground, on the same slope and so the same light.
    const auto west = at(image, {-40, 0, -20}), east = at(image, {40, 0, -20});
    EXPECT_GT(float(west[1]) / float(west[0]), float(east[1]) / float(east[0]) + 0.1f) << describe(west) << " " << describe(east);
}

} // namespace
} // namespace battlemap_test
