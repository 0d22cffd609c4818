// Procedural meshes and terrains: consistent arrays, outward winding (the renderer culls back
// faces, so a wrongly wound triangle vanishes), unit normals and the right bounds.

#include "render/SceneBuilder.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Terrain.h"

#include <glm/geometric.hpp>

namespace render_test {
namespace {

/// Every triangle faces the way its vertices' normals point, and every normal has unit length.
::testing::AssertionResult wellFormed(const Mesh& mesh) {
    // This comes first because the loops below use the triangle indices on both vertices and
    // normals without checking them again.
    if (std::string problem = mesh.validate(); !problem.empty()) return ::testing::AssertionFailure() << problem;
    for (const Vec3& n : mesh.normals)
        if (std::abs(glm::length(n) - 1.0f) > 1e-4f) return ::testing::AssertionFailure() << "a normal is not unit length";
    int wrong = 0, degenerate = 0;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // The cross product takes its direction from the winding order, and its length is twice
        // the triangle's area.
        const Vec3     face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        // A triangle with two corners in one place has no direction to compare, so it is counted
        // apart from the wrongly wound ones.
        if (glm::length(face) < 1e-9f) {
            ++degenerate;
            continue;
        }
        // Summing the three corner normals gives an average direction, so smooth shading, where
        // the corners differ, does not upset the test. Zero or less means the face does not look
        // the same way as its normals.
        if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0.0f) ++wrong;
    }
    if (wrong) return ::testing::AssertionFailure() << wrong << " triangles face inwards";
    // Without this limit a mesh collapsed to nothing would pass, having no wrong triangles. Of 10
    // triangles, 5 degenerate ones are accepted and 6 are not.
    if (degenerate * 2 > int(mesh.triangles.size() / 3)) return ::testing::AssertionFailure() << "mostly degenerate";
    return ::testing::AssertionSuccess();
}

/// Normals of a closed convex shape point away from its centre.
bool normalsPointOut(const Mesh& mesh) {
    // The vertex position doubles as the direction from the centre, so the shape must be centred
    // on the origin. A vertex whose normal is at right angles to that direction counts as a
    // failure.
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (glm::dot(mesh.vertices[i], mesh.normals[i]) <= 0.0f) return false;
    return true;
}

TEST(MeshShapes, BuiltInShapesAreWellFormedWithTheirSizes) {
    // The flat shapes are marked as not convex because their vertices lie in a plane through the
    // origin: position and normal are then at right angles, and `normalsPointOut` would return
    // false.
    struct Case {
        const char* id;
        Vec3        size;
        bool        convex;
    } cases[] = {
        {"box", {1, 1, 1}, true},      {"sphere", {1, 1, 1}, true}, {"capsule", {1, 2, 1}, true},
        {"cylinder", {1, 2, 1}, true}, {"plane", {10, 0, 10}, false}, {"quad", {1, 1, 0}, false},
    };
    for (const Case& k : cases) {
        std::string error;
        auto        mesh = AssetCache<Mesh>::get(k.id, error);
        ASSERT_TRUE(mesh) << k.id << ": " << error;
        EXPECT_TRUE(wellFormed(*mesh)) << k.id;
        EXPECT_LT(glm::distance(mesh->bounds.size(), k.size), 1e-3f) << k.id << " is " << describe(mesh->bounds.size());
        EXPECT_LT(glm::length(mesh->bounds.center), 1e-4f) << k.id << " is not centred";
        if (k.convex) {
            EXPECT_TRUE(normalsPointOut(*mesh)) << k.id;
        }
    }
}

TEST(MeshShapes, TheQuadFacesACameraLookingAlongZ) {
    const auto q = shapes::quad();
    // A camera looking along +Z sees surfaces whose normals point back along -Z.
    for (const Vec3& n : q->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(MeshShapes, UnknownIdsNameTheMissingFile) {
    std::string error;
    EXPECT_FALSE(AssetCache<Mesh>::get("no_such_mesh", error));
    EXPECT_NE(error.find("no_such_mesh"), std::string::npos) << error;
    EXPECT_NE(error.find("meshes/no_such_mesh.json"), std::string::npos) << error;
}

TEST(MeshData, RecalculatedNormalsFollowTheWinding) {
    Mesh m;
    // The edges from the first corner are (0, 0, 1) and (1, 0, 0), and their cross product is (0,
    // 1, 0), straight up. Swapping the last two indices further down reverses the product.
    m.vertices  = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}; // Clockwise seen from above.
    m.triangles = {0, 1, 2};
    m.recalculateNormals();
    for (const Vec3& n : m.normals) EXPECT_LT(glm::distance(n, Vec3(0, 1, 0)), 1e-6f);
    m.triangles = {0, 2, 1};
    m.recalculateNormals();
    for (const Vec3& n : m.normals) EXPECT_LT(glm::distance(n, Vec3(0, -1, 0)), 1e-6f);
}

TEST(TerrainMesh, HeightsSpanTheSizeAndSlopesTiltTheNormals) {
    // A ramp rising along +X: 0 at the west edge, 1 at the east edge.
    Heightmap ramp;
    ramp.columns = 5, ramp.rows = 3;
    // Heights are stored row by row with the column running fastest. Five columns give 0, 0.25,
    // 0.5, 0.75 and 1 in each row.
    for (int r = 0; r < ramp.rows; ++r)
        for (int c = 0; c < ramp.columns; ++c) ramp.heights.push_back(float(c) / float(ramp.columns - 1));
    const auto mesh = terrainMesh(ramp, {40, 10, 20});
    ASSERT_TRUE(wellFormed(*mesh));
    EXPECT_EQ(mesh->vertices.size(), 15u);
    EXPECT_LT(glm::distance(mesh->bounds.min(), Vec3(0, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(mesh->bounds.max(), Vec3(40, 10, 20)), 1e-4f);
    // Slope 10 / 40: the normal leans back against the rise.
    const Vec3 expected = glm::normalize(Vec3(-0.25f, 1, 0));
    // Vertex 7 is row 1, column 2 (1 * 5 + 2), the middle of the grid, with neighbours on all four
    // sides to take the slope from.
    EXPECT_LT(glm::distance(mesh->normals[7], expected), 1e-4f) << describe(mesh->normals[7]);
    // Across five columns 0.375 * 4 = 1.5, halfway between the heights 0.25 and 0.5, so the sample
    // must be interpolated to 0.375.
    EXPECT_NEAR(ramp.sample(0.375f, 0.5f), 0.375f, 1e-5f);
    EXPECT_NEAR(ramp.sample(2.0f, -1.0f), 1.0f, 1e-5f) << "fractions clamp to the edges";
}

TEST(TerrainMesh, APictureTopRowIsTheFarEdge) {
    Bitmap picture;
    picture.width = 2, picture.height = 2;
    picture.rgba  = {255, 0, 0, 255, 255, 0, 0, 255, // Top row: high.
                     0, 0, 0, 255, 0, 0, 0, 255};    // Bottom row: low.
    // Pictures store the top row first, while the height map's row 0 is the near edge, so the rows
    // are turned over. `at` takes the column before the row: (0, 1) is the far row of the first
    // column.
    const Heightmap h = Heightmap::fromBitmap(picture);
    EXPECT_EQ(h.at(0, 0), 0.0f);
    EXPECT_EQ(h.at(0, 1), 1.0f);
    const auto mesh = terrainMesh(h, {10, 5, 10});
    // The last vertex is the far corner, at z = 10, where the full height of 1 is scaled to 5.
    EXPECT_NEAR(mesh->vertices.back().z, 10.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices.back().y, 5.0f, 1e-5f);
}

} // namespace
} // namespace render_test
