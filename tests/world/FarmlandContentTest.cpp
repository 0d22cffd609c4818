// The farmland template as its users see it: the parts they find by path, static scenery on
// the default layer, every asset present, and a rendered terrain that matches the collider.

#include "FarmlandWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/nav/NavMeshSurface.h"

using namespace farmland_test;

using battlefield_test::forEachObject;
using battlefield_test::kObjectBudget;

// Each test starts from its own world: the fixture instantiates the template and fills root and
// terrain, and the tests read that object tree without stepping the world. Some checks look parts
// up by path, while the scenery and renderer checks walk the whole tree through forEachObject, so
// an object added anywhere in the template falls under them. The last test compares the drawn mesh
// with the collider's height field, vertex by vertex.
TEST_F(FarmlandWorld, EveryPartOthersLookUpIsAtItsPath) {
    const std::vector<std::pair<std::string, const engine::ComponentType*>> parts = {
        {"Navigation", &engine::nav::NavMeshSurface::StaticType()},
        {"Sun", &engine::render::Light::StaticType()},
        {"Sky", &engine::render::RenderSettings::StaticType()},
        {"Terrain", &engine::TerrainCollider::StaticType()},
        {"Village/Church", &engine::Collider::StaticType()},
    };
    for (const auto& [path, type] : parts) {
        engine::Object* o = root->findChild(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_NE(o->getComponent(*type), nullptr) << path << " lacks " << type->name();
    }
    EXPECT_EQ(root->findChild("Sun")->getComponent<engine::render::Light>()->lightType,
              engine::render::LightType::Directional);
    // The spawn points of the battle scene name these paths from the scene's top.
    for (const std::string& point : kCapturePoints)
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"}) {
            // Unlike the paths above, which start below root, this one starts with the root's own
            // name, as in Farmland/CapturePoints/US_Base/SpawnNode_S, so renaming the root object
            // fails here too.
            const std::string path = std::string(kRoot) + "/CapturePoints/" + point + "/" + child;
            EXPECT_NE(world.findByPath(path), nullptr) << path;
        }
}

TEST_F(FarmlandWorld, SceneryIsStaticOnTheDefaultLayerWithTreesTaggedAndCollidable) {
    int objects = 0;
    forEachObject(*root, [&](engine::Object& o) {
        ++objects;
        EXPECT_EQ(o.getComponent<engine::Rigidbody>(), nullptr) << o.name() << " moves";
        // The layer rule binds only objects that carry a collider; the ban on rigidbodies above
        // holds for all.
        if (o.getComponent<engine::Collider>()) {
            EXPECT_EQ(o.layer(), engine::layer::kDefault) << o.name();
        }
    });
    // The count includes the root itself, and the bound is strict: 3999 objects pass, 4000 fail.
    EXPECT_LT(objects, kObjectBudget);

    engine::Object* trees = root->findChild("Trees");
    ASSERT_NE(trees, nullptr);
    // With no children the loop below would pass without checking a single tree.
    ASSERT_GT(trees->transform().childCount(), 0);
    for (engine::Transform* t : trees->transform().children()) {
        engine::Object& tree = t->object();
        EXPECT_TRUE(tree.compareTag("IsTree")) << tree.name();
        // A trunk and a crown: shells and blasts find the tree by the collider they hit.
        EXPECT_EQ(tree.getComponents<engine::Collider>().size(), 2u) << tree.name();
    }
}

TEST_F(FarmlandWorld, EveryRendererHasItsMeshAndMaterial) {
    int renderers = 0;
    forEachObject(*root, [&](engine::Object& o) {
        for (auto* r : o.getComponents<engine::render::MeshRenderer>()) {
            ++renderers;
            EXPECT_TRUE(r->mesh) << o.name() << ": mesh '" << r->mesh.id << "'";
            EXPECT_TRUE(r->material) << o.name() << ": material '" << r->material.id << "'";
        }
    });
    // Guards against a walk that met no renderer and so checked nothing.
    EXPECT_GT(renderers, 0);
}

TEST_F(FarmlandWorld, RenderedTerrainStandsOnTheColliderHeights) {
    auto* drawn = root->findChild("Terrain")->getComponent<engine::render::MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->mesh);
    ASSERT_TRUE(terrain->terrainData);
    const engine::render::Mesh& mesh  = *drawn->mesh.get();
    const engine::Heightfield&  field = *terrain->terrainData.get();
    // One vertex per height sample; this also keeps the index computed below within the vertex
    // array.
    ASSERT_EQ(mesh.vertices.size(), size_t(field.columns()) * size_t(field.rows()));
    float worst = 0;
    for (int row = 0; row < field.rows(); ++row)
        for (int column = 0; column < field.columns(); ++column) {
            // Vertices must lie row by row: with 5 columns, row 2, column 3 is vertex 13.
            const Vec3& v = mesh.vertices[size_t(row) * size_t(field.columns()) + size_t(column)];
            // Positions are compared in the mesh's own space, with column 0 and row 0 at the
            // origin; the y of the cell size is the spacing along Z.
            ASSERT_NEAR(v.x, float(column) * field.cellSize().x, 0.01f);
            ASSERT_NEAR(v.z, float(row) * field.cellSize().y, 0.01f);
            // Keeping only the largest gap gives one failure for the whole terrain instead of one
            // per vertex.
            worst = std::max(worst, std::abs(v.y - field.sample(column, row)));
        }
    EXPECT_LT(worst, 0.001f) << "metres between the drawn and the colliding ground";
}
