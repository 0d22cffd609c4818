// The battle map of a small battlefield built in code: ground kinds told apart by colour, death
// crosses and capture rings in the right colours at the right pixels, squad paths along the
// routes the squads walked, and which squads make it onto the map.

#include "MapScene.h"

namespace battlemap_test {
namespace {

struct Death {
    Vec3 at;
    int  side;
};
const Death kDeaths[] = {{{-20, 0, -45}, 0}, {{20, 0.5f, -50}, 1}, {{60, 0, 75}, 1}};

class BattleMapPicture : public MapScene {
protected:
    void SetUp() override {
        ground();
        box("GardenWall", {-40, 1.5f, 40}, {40, 3, 4});
        engine::Object* oak = world.createObject("Oak");
        oak->setTag("IsTree");
        oak->transform().setPosition({40, 0, 40});
        auto* trunk   = oak->addComponent<engine::CapsuleCollider>();
        trunk->center = {0, 4, 0};
        trunk->radius = 0.4f;
        trunk->height = 8;
        auto* crown   = oak->addComponent<engine::SphereCollider>();
        crown->center = {0, 8, 0};
        crown->radius = 5;
        // A river as the village has it: a trigger volume on the ignored layer over the riverbed.
        box("River", {0, -0.5f, -80}, {120, 2, 8}, engine::layer::kIgnored)->isTrigger = true;
        // A pond whose surface is a solid collider.
        box("PondWater", {-75, 0.1f, -40}, {12, 0.2f, 12});

        capturePoint("Point_A", {-50, 0, -20}, 0);
        capturePoint("Point_B", {50, 0, -20}, 1);
        capturePoint("Point_C", {0, 0, 10}, -1);

        squad("Squad_US", 0, {{-80, 0, 70}, {0, 0, 70}, {0, 0, 30}}, 4.0f);
        squad("Squad_RU", 1, {{80, 0, -60}, {80, 0, 60}}, 4.0f);
        run(1.0f);
        for (const Death& d : kDeaths) {
            const Vec3 p = snapped(d.at);
            engine::events::emit("soldier_death", {{"side", d.side}, {"position", {p.x, p.y, p.z}}});
        }
        // Broken events are left out, not drawn at the origin.
        engine::events::emit("soldier_death", {{"side", 0}});
        engine::events::emit("soldier_death", {{"side", 1}, {"position", {1, 2}}});
        engine::events::emit("soldier_death", {{"side", "RU"}, {"position", {0, 0, 0}}});
        // A death far off the map counts but draws nothing.
        engine::events::emit("soldier_death", {{"side", 0}, {"position", {1e30, 0, -1e30}}});
        run(33.0f);
    }
};

TEST_F(BattleMapPicture, DeathCrossesShowTheSideOfTheDeadWhereTheyDied) {
    const auto image = picture();
    EXPECT_EQ(recorder.deaths().size(), 4u);
    EXPECT_EQ(recorder.brokenDeathEvents(), 3);
    for (const Death& c : kDeaths) {
        // The centre and along both diagonals.
        for (Vec2 offset : {Vec2(0), Vec2(-2, -2), Vec2(2, 2), Vec2(2, -2), Vec2(-2, 2)}) {
            const auto p = at(image, snapped(c.at), offset);
            EXPECT_TRUE(sameColour(p, bm::sideColour(c.side)))
                << "side " << c.side << " at " << c.at.x << ", " << c.at.z << " offset " << offset.x << ", " << offset.y << ": "
                << describe(p);
        }
        // Straight below the centre lies between the arms: ground, not the mark.
        EXPECT_FALSE(sameColour(at(image, snapped(c.at), {0, 4}), bm::sideColour(c.side)));
    }
    EXPECT_FALSE(sameColour(at(image, {0, 0, 0}), bm::sideColour(0))) << "nothing drawn for the broken events";
}

TEST_F(BattleMapPicture, CapturePointsAreRingedInTheColourOfTheirHolderAndNamed) {
    const auto image = picture();
    struct Case {
        const char* name;
        Vec3        at;
        bm::Rgb     ring;
    };
    for (const Case& c : {Case{"Point_A", {-50, 0, -20}, bm::kBlue}, Case{"Point_B", {50, 0, -20}, bm::kRed},
                          Case{"Point_C", {0, 0, 10}, bm::kUnheld}}) {
        const float mid = (bm::kRingInner + bm::kRingOuter) * 0.5f;
        for (Vec2 offset : {Vec2(mid, 0), Vec2(-mid, 0), Vec2(0, mid), Vec2(0, -mid)})
            EXPECT_TRUE(sameColour(at(image, c.at, offset), c.ring)) << c.name << ": " << describe(at(image, c.at, offset));
        EXPECT_FALSE(sameColour(at(image, c.at, {3, 3}), c.ring)) << c.name << ": the ring is open inside";
        // The name is written in white to the right of the ring.
        const Vec2 centre = pixelOf(c.at);
        int        white  = 0;
        for (int y = int(centre.y) - 12; y <= int(centre.y) + 8; ++y)
            for (int x = int(centre.x + bm::kRingOuter) + 2; x < int(centre.x) + 80; ++x) white += luminance(image.at(x, y)) > 240;
        EXPECT_GT(white, 20) << c.name << " has a label";
    }
}

TEST_F(BattleMapPicture, GroundShowsWhatTheRaysHit) {
    const auto image = picture();
    const auto field = at(image, {-70, 0, 10});
    const auto wall  = at(image, {-40, 0, 40});
    const auto crown = at(image, {40, 0, 40});
    EXPECT_GT(field[1], field[2]) << "open ground is green-brown: " << describe(field);
    EXPECT_LT(luminance(wall), luminance(field) * 0.75f) << "wall " << describe(wall) << ", field " << describe(field);
    EXPECT_LT(luminance(crown), luminance(field) * 0.75f) << describe(crown);
    EXPECT_GT(crown[1], crown[0]) << "trees are dark green: " << describe(crown);
    EXPECT_GT(crown[1], crown[2]) << describe(crown);
    for (Vec3 water : {Vec3(0, 0, -80), Vec3(-75, 0, -40)}) {
        const auto p = at(image, water);
        EXPECT_GT(p[2], p[1]) << "water at " << water.x << ", " << water.z << " is blue: " << describe(p);
        EXPECT_GT(p[2], p[0]) << describe(p);
    }
    // The layer-2 river must not hide the riverbed's neighbours: just north of it is field again.
    EXPECT_GT(at(image, {0, 0, -70})[1], at(image, {0, 0, -70})[2]);
}

TEST_F(BattleMapPicture, SquadPathsFollowTheRoutesTheSquadsWalked) {
    const auto  image = picture();
    std::string error;
    EXPECT_TRUE(engine::render::writePng(image, BOCAGE_BATTLEMAP_OUT "/battle_map_small.png", error)) << error; // for people to look at
    ASSERT_EQ(recorder.squads().size(), 2u);
    EXPECT_GE(recorder.squads()[0].points.size(), 17u) << "a sample every 2 s of 34 s";
    struct Case {
        int  side;
        Vec3 at;
    };
    const Case onRoute[] = {
        {0, {-80, 0, 70}}, // the start dot
        {0, {-60, 0, 70}}, {0, {-25, 0, 70}}, {0, {0, 0, 70}}, // along the first leg to the corner
        {0, {0, 0, 55}},   {0, {0, 0, 35}},                    // south along the second
        {1, {80, 0, -60}}, {1, {80, 0, -10}}, {1, {80, 0, 45}},
    };
    for (const Case& c : onRoute) {
        const auto p = at(image, c.at);
        EXPECT_TRUE(sameColour(p, bm::pathColour(c.side))) << "side " << c.side << " at " << c.at.x << ", " << c.at.z << ": " << describe(p);
    }
    // Off the routes, and past the end of where the squads got to, the ground shows.
    for (Vec3 off : {Vec3(-40, 0, 60), Vec3(-20, 0, 30), Vec3(80, 0, 80), Vec3(60, 0, 0)})
        for (int side : {0, 1}) EXPECT_FALSE(sameColour(at(image, off), bm::pathColour(side))) << off.x << ", " << off.z;
}

TEST_F(MapScene, OnlyTheFourSquadsOfASideFollowedLongestAreDrawn) {
    ground();
    // Six northward marches of side 1 side by side; the two that form last are left out.
    for (int i = 0; i < 4; ++i) squad("Squad_" + std::to_string(i), 1, {{-75.0f + 30.0f * i, 0, -60}, {-75.0f + 30.0f * i, 0, 60}}, 4);
    squad("Squad_US", 0, {{-90, 0, -60}, {-90, 0, 60}}, 4);
    run(6.0f);
    squad("Squad_Late", 1, {{75, 0, -60}, {75, 0, 60}}, 4);
    squad("Squad_Later", 1, {{90, 0, -60}, {90, 0, 60}}, 4);
    run(14.0f);
    const auto image = picture();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameColour(at(image, {-75.0f + 30.0f * i, 0, -40}), bm::pathColour(1))) << i;
    EXPECT_TRUE(sameColour(at(image, {-90, 0, -40}), bm::pathColour(0))) << "side 0 has its own four";
    EXPECT_FALSE(sameColour(at(image, {75, 0, -40}), bm::pathColour(1)));
    EXPECT_FALSE(sameColour(at(image, {90, 0, -40}), bm::pathColour(1)));
}

} // namespace
} // namespace battlemap_test
