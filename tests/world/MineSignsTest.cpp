// The ring of warning signs: one turn of signs on the ground about 900 m out, each facing the
// ring's centre, wherever the ring's yaw starts; on both battlefields the whole ring stands on
// the terrain, and every tree there is one that blasts and tanks can fell.

#include "support/CaseName.h"
#include "support/WorldFixture.h"

#include "support/TempDir.h"

#include "world/IsTree.h"
#include "world/SpawnMineSigns.h"

#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/store/ProcessStore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Serves as both the id in the template reference and the key templateById looks up, so the two
// can't drift apart.
constexpr const char* kSign = "world_mine_sign";

struct RingCase {
    const char* name;
    float       startYaw;
};

class MineSignRing : public testing_support::WorldFixture, public ::testing::WithParamInterface<RingCase> {};

// Measures height, distance and facing sign by sign, then count and spacing over the collected
// bearings. The steps between signs vary, so the checks use the limits SpawnMineSigns declares
// instead of exact positions.
TEST_P(MineSignRing, OneTurnOfSignsStandsOnTheGroundAbout900MetresOutFacingTheCentre) {
    engine::Object* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    // The box is centred at y = -0.5 and is 1 m high, so its top lies at y = 0, the height
    // expected of the signs. It reaches 1000 m from the centre along x and z, which leaves ground
    // under the whole ring.
    ground->addComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    engine::Object* centre = world.createObject("MineSigns");
    centre->transform().setEulerAngles({0, GetParam().startYaw, 0});
    // The template has to be set before frame(), because the signs are looked for among the roots
    // after that single frame.
    centre->addComponent<world::SpawnMineSigns>()->mineSign = {kSign, &engine::templateById(kSign)};
    frame();

    std::vector<float> bearings;
    for (engine::Object* sign : world.roots()) {
        // The match is exact because the centre is a root too, and its name, "MineSigns", differs
        // by one letter.
        if (sign->name() != "MineSign") continue;
        const engine::Vec3 at = sign->transform().position();
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << "on the ground";
        const float out = std::hypot(at.x, at.z);
        EXPECT_GE(out, world::SpawnMineSigns::kRingMin - 0.01f);
        EXPECT_LE(out, world::SpawnMineSigns::kRingMax + 0.01f);
        // A dot product of 0.999 allows about 2.6 degrees between the sign's forward and the
        // direction to the origin.
        EXPECT_GT(glm::dot(sign->transform().forward(), glm::normalize(-at)), 0.999f) << "faces the centre";
        // atan2(x, z) measures from +z towards +x and can be negative; adding 360 before fmod
        // brings it into 0..360. A sign at x = -900, z = 0 gives -90, then 270.
        bearings.push_back(std::fmod(std::atan2(at.x, at.z) * 180.0f / 3.14159265f + 360.0f, 360.0f));
    }
    // One turn: steps of 0.75..1.25 degrees over 359 degrees, and no bearing taken twice.
    ASSERT_GE(bearings.size(), size_t(359 / world::SpawnMineSigns::kStepMax));
    // The extra one counts the sign that opens the turn: 359 / 0.75 is cut to 478, so at most 479
    // signs, against at least 287 from 359 / 1.25.
    ASSERT_LE(bearings.size(), size_t(359 / world::SpawnMineSigns::kStepMin) + 1);
    // Sorting makes neighbours adjacent wherever the turn began, so a bearing taken twice shows as
    // a step near 0.
    std::sort(bearings.begin(), bearings.end());
    for (size_t i = 1; i < bearings.size(); ++i)
        EXPECT_GE(bearings[i] - bearings[i - 1], world::SpawnMineSigns::kStepMin - 0.01f) << "signs " << i - 1 << " and " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, MineSignRing,
                         ::testing::Values(RingCase{"FromNorth", 0}, RingCase{"FromSouth", 180},
                                           RingCase{"FromJustShortOfAFullTurn", 358.9f}),
                         testing_support::CaseName());

struct Battlefield {
    const char* scene;
    int         buildIndex;
};

class BattlefieldDressing : public ::testing::TestWithParam<Battlefield> {
protected:
    BattlefieldDressing() {
        engine::screen::set(1280, 720);
        engine::store::instance().openInMemory();
        world.system<engine::nav::NavigationSystem>().setCacheDirectory(testing_support::freshTempDir("battle-dressing"));
    }
    engine::World world;
};

TEST_P(BattlefieldDressing, TheWholeRingOfSignsStandsOnTheTerrainAndEveryTreeCanFall) {
    std::string error;
    ASSERT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
    world.scenes().loadScene(GetParam().buildIndex);
    world.step(1.0f / 30.0f);
    ASSERT_EQ(world.scenes().activeSceneName(), GetParam().scene);

    size_t signs = 0;
    for (const engine::Object* o : world.roots()) signs += o->name() == "MineSign";
    EXPECT_GE(signs, size_t(359 / world::SpawnMineSigns::kStepMax)) << "a ray that misses the terrain leaves a gap";
    const auto trees = world.findAllWithTag("IsTree");
    // Keeps the loop below from passing on an empty list.
    EXPECT_GT(trees.size(), 100u);
    for (const engine::Object* tree : trees) {
        ASSERT_NE(tree->getComponent<world::IsTree>(), nullptr) << tree->name();
        EXPECT_FALSE(tree->getComponents<engine::Collider>().empty()) << tree->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Battlefields, BattlefieldDressing,
                         ::testing::Values(Battlefield{"Farmland", 1}, Battlefield{"Village", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
