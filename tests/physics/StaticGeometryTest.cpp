// The triangles navigation builds from: which colliders count, where and which way they face.

#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Shape.h"
#include "engine/physics/StaticGeometry.h"

namespace physics_test {
namespace {

using engine::LayerMask;

/// Volume enclosed by a triangle list, positive when every face points outward.
float signedVolume(const std::vector<Vec3>& v, const std::vector<int>& t) {
    float sum = 0;
    // Each term is six times the signed volume of the tetrahedron between the origin and one
    // triangle. For a closed mesh the parts outside the shape cancel, so the shape need not
    // contain the origin.
    for (size_t i = 0; i + 2 < t.size(); i += 3) sum += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
    return sum / 6.0f;
}

class StaticGeometryTest : public PhysicsFixture {};

TEST_F(StaticGeometryTest, CollectsFixedCollidersOnTheAskedLayersOnly) {
    // This box spans x 9 to 11 and must be collected.
    box({10, 1, 0}, Vec3(2.0f), 0, nullptr, "Static");
    engine::BoxCollider* trigger = box({20, 1, 0}, Vec3(2.0f), 0, nullptr, "Trigger");
    trigger->isTrigger           = true;
    body(&box({30, 1, 0}, Vec3(2.0f), 0, nullptr, "Dynamic")->object());
    // A kinematic body still counts as fixed here: its box ends at x 41, which is the maximum
    // expected below, while the dynamic box at 30 is left out.
    body(&box({40, 1, 0}, Vec3(2.0f), 0, nullptr, "Kinematic")->object())->isKinematic = true;
    box({50, 1, 0}, Vec3(2.0f), 5, nullptr, "OtherLayer");
    object("Soldier", {60, 0, 0})->addComponent<engine::CharacterController>();
    // The terrain covers x -4 to 4, so its edge is the minimum expected below.
    terrain(3, 8.0f, [](float x, float z) { return 0.25f * x; }, {-4, 0, -4});
    steps(1);

    std::vector<Vec3> vertices;
    std::vector<int>  triangles;
    engine::collectStaticGeometry(world, vertices, triangles, LayerMask::of({0}));
    // Two boxes of 12 triangles and a terrain of 2 × 2 cells of 2 triangles.
    ASSERT_EQ(triangles.size(), size_t(3 * (12 + 12 + 8)));
    for (int i : triangles) ASSERT_TRUE(i >= 0 && i < int(vertices.size()));
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& p : vertices) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_FLOAT_EQ(minX, -4.0f);
    EXPECT_FLOAT_EQ(maxX, 41.0f);
    // The terrain's triangles face up.
    int up = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vec3 &a = vertices[triangles[i]], &b = vertices[triangles[i + 1]], &c = vertices[triangles[i + 2]];
        // The nearest box starts at x 9, so a triangle lying wholly at x 4 or less belongs to the
        // terrain.
        if (a.x <= 4 && b.x <= 4 && c.x <= 4) {
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
            ++up;
        }
    }
    EXPECT_EQ(up, 8);

    // The vectors still hold the first result. Getting 36 indices, one box of 12 triangles, shows
    // that the call replaces their contents instead of appending.
    engine::collectStaticGeometry(world, vertices, triangles, LayerMask::of({5}));
    EXPECT_EQ(triangles.size(), 36u);
}

TEST_F(StaticGeometryTest, HashFollowsTheGeometry) {
    engine::BoxCollider* b = box({0, 1, 0}, Vec3(2.0f));
    steps(1);
    std::vector<Vec3> v;
    std::vector<int>  t;
    engine::collectStaticGeometry(world, v, t, LayerMask::all());
    uint64_t first = engine::staticGeometryHash(v, t);
    engine::collectStaticGeometry(world, v, t, LayerMask::all());
    EXPECT_EQ(engine::staticGeometryHash(v, t), first);
    // No step runs between the move and the next collection, so the new position has to be read
    // from the transform directly. A shift of 0.01 is enough to change the hash.
    b->transform().setPosition({0, 1, 0.01f});
    engine::collectStaticGeometry(world, v, t, LayerMask::all());
    EXPECT_NE(engine::staticGeometryHash(v, t), first);
}

TEST(ShapeTessellation, ClosedShapesFaceOutwardAndEncloseTheirVolume) {
    struct Case {
        const char*      name;
        engine::ShapeDesc shape;
        float            tolerance; ///< Share of the true volume the coarse surface may miss.
    };
    engine::ShapeDesc box, sphere, capsule;
    box.kind        = engine::ShapeKind::Box;
    box.halfExtents = {1, 2, 3};
    // The box sits away from the origin, which must not alter its volume of 2 * 4 * 6 = 48.
    box.center      = {5, 0, 0};
    sphere.kind     = engine::ShapeKind::Sphere;
    sphere.radius   = 2;
    capsule.kind    = engine::ShapeKind::Capsule;
    capsule.radius  = 0.5f;
    capsule.height  = 3;
    capsule.axis    = engine::CapsuleAxis::Z;
    // A pure rotation keeps volume and handedness, so the turned mesh is compared with the volume
    // of the unturned shape.
    engine::Mat4 turned = glm::mat4_cast(engine::math::euler(20, 40, 60));
    for (const Case& c : {Case{"box", box, 1e-4f}, Case{"sphere", sphere, 0.4f}, Case{"capsule", capsule, 0.3f}}) {
        // The lists start empty for each shape, so one shape's triangles are not summed into the
        // next one's volume.
        std::vector<Vec3> v;
        std::vector<int>  t;
        engine::shape::appendTriangles(c.shape, turned, v, t);
        float truth = engine::shape::volume(c.shape);
        float got   = signedVolume(v, t);
        // Faces wound inward would give a negative sum, which a comparison of magnitudes alone
        // would miss.
        EXPECT_GT(got, 0.0f) << c.name;
        EXPECT_NEAR(got, truth, truth * c.tolerance) << c.name;
    }
}

} // namespace
} // namespace physics_test
