#include "engine/render/MeshShapes.h"

#include "engine/core/Math.h"
#include "engine/render/MeshGrid.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::render::shapes {

namespace {

/// One side of a box: outward normal and the direction that looks "up" on it.
struct BoxFace {
    Vec3 normal;
    Vec3 up;
};

constexpr BoxFace kBoxFaces[] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}},
};

/// A point on a round surface of revolution around Y at `angle` radians.
Vec3 around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

/// A flat disc cap around Y at height `y`, facing `normalY` (+1 up, -1 down).
void appendCap(Mesh& mesh, float radius, float y, float normalY, int segments) {
    const Vec3 normal(0, normalY, 0);
    const auto centre = uint32_t(mesh.vertices.size());
    mesh.vertices.push_back({0, y, 0});
    mesh.normals.push_back(normal);
    mesh.uv.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const Vec3 dir = around(2.0f * math::kPi * float(i) / float(segments));
        mesh.vertices.push_back(dir * radius + Vec3(0, y, 0));
        mesh.normals.push_back(normal);
        mesh.uv.push_back({0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) appendOrientedTriangle(mesh, centre, centre + 1 + i, centre + 2 + i);
}

} // namespace

std::shared_ptr<Mesh> box(const Vec3& size) {
    auto       mesh = std::make_shared<Mesh>();
    const Vec3 half = size * 0.5f;
    for (const BoxFace& face : kBoxFaces) {
        // Right as seen from outside, looking against the normal.
        const Vec3 right = glm::cross(face.up, -face.normal);
        appendGrid(*mesh, 1, 1, [&](float s, float t) {
            const Vec3 p = face.normal + right * (s * 2.0f - 1.0f) + face.up * (t * 2.0f - 1.0f);
            return SurfacePoint{p * half, face.normal};
        });
    }
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    appendGrid(*mesh, segments, rings, [&](float s, float t) {
        const float polar = math::kPi * (1.0f - t); // t = 0 at the bottom pole.
        const Vec3  n     = around(-2.0f * math::kPi * s) * std::sin(polar) + Vec3(0, std::cos(polar), 0);
        return SurfacePoint{n * radius, n};
    });
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int rings) {
    auto        mesh     = std::make_shared<Mesh>();
    const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f; // Half the straight part.
    // Each half of the profile runs over `rings / 2` steps of the pole-to-pole angle; the middle
    // row is duplicated so that the straight part is a band of its own.
    const int half = std::max(1, rings / 2);
    appendGrid(*mesh, segments, 2 * half + 1, [&](float s, float t) {
        const int   row   = int(std::lround(t * float(2 * half + 1)));
        const bool  upper = row > half;
        const float polar = math::kPi * (1.0f - float(upper ? row - 1 : row) / float(2 * half));
        const Vec3  n     = around(-2.0f * math::kPi * s) * std::sin(polar) + Vec3(0, std::cos(polar), 0);
        return SurfacePoint{n * radius + Vec3(0, upper ? straight : -straight, 0), n};
    });
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
    auto        mesh = std::make_shared<Mesh>();
    const float half = height * 0.5f;
    appendGrid(*mesh, segments, 1, [&](float s, float t) {
        const Vec3 n = around(-2.0f * math::kPi * s);
        return SurfacePoint{n * radius + Vec3(0, (t * 2.0f - 1.0f) * half, 0), n};
    });
    appendCap(*mesh, radius, half, 1.0f, segments);
    appendCap(*mesh, radius, -half, -1.0f, segments);
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> plane(float width, float depth, int divisions) {
    auto mesh = std::make_shared<Mesh>();
    appendGrid(*mesh, divisions, divisions, [&](float s, float t) {
        return SurfacePoint{{(s - 0.5f) * width, 0.0f, (t - 0.5f) * depth}, {0, 1, 0}};
    });
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> quad(float size) {
    auto mesh = std::make_shared<Mesh>();
    appendGrid(*mesh, 1, 1, [&](float s, float t) {
        return SurfacePoint{{(s - 0.5f) * size, (t - 0.5f) * size, 0.0f}, {0, 0, -1}};
    });
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> byName(std::string_view id) {
    if (id == "box") return box();
    if (id == "sphere") return sphere();
    if (id == "capsule") return capsule();
    if (id == "cylinder") return cylinder();
    if (id == "plane") return plane();
    if (id == "quad") return quad();
    return nullptr;
}

} // namespace engine::render::shapes
