// The village battlefield, a village on a river, loaded into real worlds: its parts at the
// paths others use, ground under every squad target, a baked navmesh that crosses the river
// only at the fords and on the bridge, and the battle scene that puts it at build index 2.

#include "BattlefieldWorld.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/spawn/SpawnItem.h"

#include "engine/core/Content.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/ProcessStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace village_test {

namespace {

using battlefield_test::kDown;
using battlefield_test::forEachObject;
using battlefield_test::kArrival;
using battlefield_test::kObjectBudget;
using battlefield_test::kOnGround;
using battlefield_test::kSnap;
using engine::Vec3;
using engine::nav::NavPath;
using engine::nav::PathStatus;

constexpr const char* kTemplate = "village_world";
const std::array<std::string, 5> kCapturePoints = {"US_Base", "RU_Base", "Bridge", "Mill", "Church"};
const std::array<std::string, 3> kCrossings     = {"Bridge", "Ford_West", "Ford_East"}; ///< Children of Village/River.
constexpr int   kVillageIndex   = 2;       ///< The village's place in the build list.
constexpr float kBaseLatitude   = 700.0f;  ///< The bases lie further than this north or south, metres.
constexpr float kPathStep       = 1.0f;    ///< Metres between the checks along a path.
constexpr float kCrossingReach  = 25.0f;   ///< Metres from a crossing's middle that its wet ground reaches.
constexpr float kBankSetBack    = 20.0f;   ///< Metres from the water's edge to a bank probe.
constexpr float kRiverSearch    = 200.0f;  ///< Metres either side of z = 0 searched for the water.
constexpr float kDirectWalk     = 1.5f;    ///< A walk straight over a ford is at most this much the distance.

float horizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// A world holding the village, its navmesh cache in a temporary folder of this test.
class VillageWorld : public battlefield_test::BattlefieldWorld {
protected:
    VillageWorld() : BattlefieldWorld(kTemplate, "village-nav") {}

    void SetUp() override {
        BattlefieldWorld::SetUp();
        if (HasFatalFailure()) return;
        engine::Object* river = root->findChild("River");
        ASSERT_NE(river, nullptr);
        waterLevel = river->transform().position().y;
    }

    /// An object under Village, by its path there.
    engine::Object& part(const std::string& path) {
        engine::Object* o = root->findChild(path);
        if (!o) throw std::runtime_error("no object Village/" + path);
        return *o;
    }
    Vec3 node(const std::string& point, const std::string& child) {
        return part("CapturePoints/" + point + "/" + child).transform().position();
    }
    /// True where the ground lies under the water surface.
    bool wet(const Vec3& p) const { return terrain->heightAt(p) < waterLevel; }

    float waterLevel = 0;
};

/// The village with its navmesh baked.
class VillageNav : public VillageWorld {
protected:
    void SetUp() override {
        VillageWorld::SetUp();
        world.step(1.0f / 30.0f); // the surface bakes when it starts
        mesh = world.system<engine::nav::NavigationSystem>().navMesh();
        ASSERT_NE(mesh, nullptr) << "the village did not bake";
    }

    /// The crossings a path uses; fails for any point of it over water away from every crossing.
    std::set<std::string> crossingsUsed(const NavPath& path) {
        std::set<std::string> used;
        for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const Vec3& a = path.corners[i];
            const Vec3& b = path.corners[i + 1];
            const int   n = std::max(1, int(std::ceil(horizontalDistance(a, b) / kPathStep)));
            for (int k = 0; k <= n; ++k) {
                const Vec3 p = a + (b - a) * (float(k) / float(n));
                if (!wet(p)) continue;
                const std::string* nearest = nullptr;
                float              best    = kCrossingReach;
                for (const std::string& c : kCrossings) {
                    const float d = horizontalDistance(p, part("River/" + c).transform().position());
                    if (d <= best) best = d, nearest = &c;
                }
                if (!nearest) {
                    ADD_FAILURE() << "the path wades the river at " << p.x << ", " << p.z;
                    return used;
                }
                used.insert(*nearest);
            }
        }
        return used;
    }
    /// Points on flat ground back from the water's edge north and south of the river at x.
    std::pair<Vec3, Vec3> banksAt(float x) {
        float south = kRiverSearch, north = -kRiverSearch;
        for (float z = -kRiverSearch; z <= kRiverSearch; z += 0.5f)
            if (wet(Vec3(x, 0, z))) south = std::min(south, z), north = std::max(north, z);
        EXPECT_LT(south, north) << "no water at x = " << x;
        const Vec3 n(x, 0, north + kBankSetBack), s(x, 0, south - kBankSetBack);
        return {Vec3(n.x, terrain->heightAt(n), n.z), Vec3(s.x, terrain->heightAt(s), s.z)};
    }

    engine::nav::NavMesh* mesh = nullptr;
};

} // namespace

TEST_F(VillageWorld, EveryPartOthersLookUpIsAtItsPath) {
    const std::vector<std::pair<std::string, const engine::ComponentType*>> parts = {
        {"Navigation", &engine::nav::NavMeshSurface::StaticType()},
        {"Sun", &engine::render::Light::StaticType()},
        {"Sky", &engine::render::RenderSettings::StaticType()},
        {"Terrain", &engine::TerrainCollider::StaticType()},
        {"River", &engine::render::MeshRenderer::StaticType()},
        {"River/Bridge", &engine::Collider::StaticType()},
        {"Buildings/Church", &engine::Collider::StaticType()},
        {"Buildings/Mill", &engine::Collider::StaticType()},
    };
    for (const auto& [path, type] : parts) {
        engine::Object* o = root->findChild(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_NE(o->getComponent(*type), nullptr) << path << " lacks " << type->name();
    }
    ASSERT_GT(root->transform().childCount(), 0);
    EXPECT_EQ(root->transform().children().front()->object().name(), "Navigation")
        << "the surface must wake before the colliders it bakes";
    for (const std::string& c : kCrossings) EXPECT_NE(root->findChild("River/" + c), nullptr) << c;
    // The spawn points of the battle scene name these paths from the scene's top.
    for (const std::string& point : kCapturePoints)
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"}) {
            const std::string path = "Village/CapturePoints/" + point + "/" + child;
            EXPECT_NE(world.findByPath(path), nullptr) << path;
        }
}

TEST_F(VillageWorld, SceneryIsStaticOnTheDefaultLayerAndEveryRendererHasItsAssets) {
    int objects = 0, renderers = 0;
    forEachObject(*root, [&](engine::Object& o) {
        ++objects;
        EXPECT_EQ(o.getComponent<engine::Rigidbody>(), nullptr) << o.name() << " moves";
        if (o.getComponent<engine::Collider>()) {
            EXPECT_EQ(o.layer(), engine::layer::kDefault) << o.name();
        }
        for (auto* r : o.getComponents<engine::render::MeshRenderer>()) {
            ++renderers;
            EXPECT_TRUE(r->mesh) << o.name() << ": mesh '" << r->mesh.id << "'";
            EXPECT_TRUE(r->material) << o.name() << ": material '" << r->material.id << "'";
        }
    });
    EXPECT_LT(objects, kObjectBudget);
    EXPECT_GT(renderers, 0);
    engine::Object& trees = part("Trees");
    ASSERT_GT(trees.transform().childCount(), 0);
    for (engine::Transform* t : trees.transform().children()) {
        EXPECT_TRUE(t->object().compareTag("IsTree")) << t->object().name();
        // A trunk and a crown: shells and blasts find the tree by the collider they hit.
        EXPECT_EQ(t->object().getComponents<engine::Collider>().size(), 2u) << t->object().name();
    }
}

TEST_F(VillageWorld, RayDownFromProbeHeightFindsTheGroundEverywhereSquadsAreSent) {
    expectGroundEverywhereSquadsAreSent();
}

TEST_F(VillageWorld, BasesLieNorthAndSouthWithTheirNodesFacingTheEnemy) {
    // US squads are ordered south and RU squads north, so each base faces the other.
    const struct {
        const char* base;
        float       side;  ///< +1 north, -1 south
    } bases[] = {{"US_Base", 1.0f}, {"RU_Base", -1.0f}};
    for (const auto& b : bases) {
        SCOPED_TRACE(b.base);
        EXPECT_GT(b.side * part(std::string("CapturePoints/") + b.base).transform().position().z, kBaseLatitude);
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"}) {
            const Vec3 facing = part(std::string("CapturePoints/") + b.base + "/" + child).transform().forward();
            EXPECT_LT(b.side * facing.z, -0.99f) << child << " faces " << facing.x << ", " << facing.z;
        }
    }
}

TEST_F(VillageWorld, SpawnNodesStandOnTheGroundOrTheBridgeWithRoomAround) {
    constexpr float kSoldierProbe = 0.4f, kSoldierLift = 1.0f; // metres: a soldier's clearance sphere
    constexpr float kTankProbe = 4.0f, kTankLift = 4.5f;       // a tank's, half a metre above the ground
    engine::Object& bridge = part("River/Bridge");
    auto standsOn = [&](const engine::Collider* c) { return c == terrain || &c->object() == &bridge; };
    for (const std::string& point : kCapturePoints) {
        SCOPED_TRACE(point);
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"}) {
            const Vec3         at = node(point, child);
            engine::RaycastHit hit;
            ASSERT_TRUE(physics().raycast(at + Vec3(0, 2, 0), kDown, hit)) << child;
            EXPECT_TRUE(standsOn(hit.collider)) << child << " is on " << hit.object->name();
            EXPECT_NEAR(hit.point.y, at.y, kOnGround) << child << " is off what it stands on";
        }
        for (engine::Collider* c : physics().overlapSphere(node(point, "SpawnNode_S") + Vec3(0, kSoldierLift, 0), kSoldierProbe))
            EXPECT_TRUE(standsOn(c)) << "a soldier deploying here stands in " << c->object().name();
        for (engine::Collider* c : physics().overlapSphere(node(point, "SpawnNode_Tank") + Vec3(0, kTankLift, 0), kTankProbe))
            EXPECT_TRUE(standsOn(c)) << "a tank brought in here meets " << c->object().name();
    }
}

TEST_F(VillageNav, EverySpawnNodeIsOnTheNavmesh) {
    for (const std::string& point : kCapturePoints)
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"})
            EXPECT_TRUE(mesh->samplePosition(node(point, child), kSnap).has_value()) << point << "/" << child;
}

TEST_F(VillageNav, SoldiersReachEveryPointCrossingTheRiverOnlyAtAFordOrTheBridge) {
    const std::pair<std::string, std::string> trips[] = {
        {"US_Base", "RU_Base"}, {"US_Base", "Church"}, {"US_Base", "Bridge"},
        {"RU_Base", "Mill"},    {"RU_Base", "Bridge"}, {"Mill", "Church"},
    };
    for (const auto& [from, to] : trips) {
        SCOPED_TRACE(from + " to " + to);
        const Vec3    goal = node(to, "SpawnNode_S");
        const NavPath path = mesh->calculatePath(node(from, "SpawnNode_S"), goal);
        ASSERT_EQ(path.status, PathStatus::Complete);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), goal), kArrival);
        EXPECT_FALSE(crossingsUsed(path).empty()) << "every trip here crosses the river";
    }
}

TEST_F(VillageNav, TheDeepRiverIsCrossedOnlyWhereItIsMeantTo) {
    // Bank to bank at the fords goes straight over; anywhere else the walk goes round by a crossing.
    const struct {
        const char* where;
        const char* ford; ///< The ford the probes stand at, or null for probes at `x` between crossings.
        float       x;
    } probes[] = {{"at the west ford", "Ford_West", 0}, {"at the east ford", "Ford_East", 0},
                  {"far west", nullptr, -850.0f},       {"west of the village", nullptr, -300.0f},
                  {"east of the village", nullptr, 280.0f}, {"far east", nullptr, 850.0f}};
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.where);
        const float x = probe.ford ? part(std::string("River/") + probe.ford).transform().position().x : probe.x;
        const auto [north, south] = banksAt(x);
        ASSERT_TRUE(mesh->samplePosition(north, kSnap) && mesh->samplePosition(south, kSnap)) << "x = " << x;
        const NavPath path = mesh->calculatePath(north, south);
        ASSERT_EQ(path.status, PathStatus::Complete);
        const std::set<std::string> used = crossingsUsed(path);
        EXPECT_EQ(used.size(), 1u) << "a walk from bank to bank crosses once";
        if (probe.ford) {
            EXPECT_TRUE(used.count(probe.ford));
            EXPECT_LT(path.length(), kDirectWalk * glm::distance(north, south));
        }
    }
}

namespace {

/// The battle scene as the menu loads it: a 1280 x 720 screen and a fresh settings store.
class VillageScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::screen::set(1280, 720);
        engine::store::instance().openInMemory();
        world.system<engine::nav::NavigationSystem>().setCacheDirectory(testing_support::freshTempDir("village-scene"));
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
        world.scenes().loadScene(kVillageIndex);
        world.step(1.0f / 30.0f);
    }
    engine::World world;
};

} // namespace

TEST_F(VillageScene, SpawnPointsAndFlagPointsStandAtTheVillagesCapturePoints) {
    ASSERT_EQ(world.scenes().activeSceneName(), "Village");
    const auto items = world.findAll<battle::SpawnItem>(true);
    ASSERT_EQ(items.size(), kCapturePoints.size());
    std::set<std::string> named;
    for (battle::SpawnItem* item : items) {
        const std::string name = item->object().name();
        SCOPED_TRACE(name);
        named.insert(name);
        engine::Object* point = world.findByPath("/Village/CapturePoints/" + name);
        ASSERT_NE(point, nullptr);
        ASSERT_TRUE(item->SpawnNode_S && item->SpawnNode_Tank && item->flagCtr);
        EXPECT_EQ(item->SpawnNode_S->transform().parent(), &point->transform());
        EXPECT_EQ(item->SpawnNode_Tank->transform().parent(), &point->transform());
        // The flag's zone is centred on the point that its spawn nodes belong to.
        const Vec3 flag = item->flagCtr->object().transform().position();
        EXPECT_LT(glm::distance(flag, point->transform().position()), kOnGround);
    }
    EXPECT_EQ(named, std::set<std::string>(kCapturePoints.begin(), kCapturePoints.end()));
}

} // namespace village_test
