/*
 * Derives bounds and normals from the vertex and index arrays, checks that those arrays agree, and
 * finds a mesh by id. Each mesh carries a unique id and a version, which together let caches
 * elsewhere notice a different or edited mesh. Arrays from outside should pass validate before
 * recalculateNormals, which follows the indices unchecked.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Content.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshShapes.h"

#include <glm/geometric.hpp>

#include <atomic>
#include <filesystem>

namespace engine::render {

namespace {
// Counting starts at 1, which leaves 0 free to mean "no mesh yet" in a cache. Atomic, so meshes
// made on different threads still get different ids.
std::atomic<uint64_t> gNextMeshUid{1};
}

Mesh::Mesh() : mUid(gNextMeshUid++) {}

void Mesh::recalculateBounds() {
    markChanged(); // renderers keep world bounds until the mesh changes
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, since a default box could pull in a point the mesh doesn't reach.
    bounds = Bounds::fromMinMax(vertices.front(), vertices.front());
    for (const Vec3& v : vertices) bounds.encapsulate(v);
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping round. A leftover partial triple is skipped: 8 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Unnormalised: longer for larger triangles, which weights the average by area.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    // A vertex with no triangle, or only zero-area ones, has a zero sum that cannot be normalised,
    // so it points up.
    for (Vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vec3(0, 1, 0);
}

std::string Mesh::validate() const {
    const size_t n = vertices.size();
    if (n == 0) return "the mesh has no vertices";
    if (normals.size() != n) return "normals: " + std::to_string(normals.size()) + " for " + std::to_string(n) + " vertices";
    if (!uv.empty() && uv.size() != n) return "uv: " + std::to_string(uv.size()) + " for " + std::to_string(n) + " vertices";
    if (!colors.empty() && colors.size() != n)
        return "colors: " + std::to_string(colors.size()) + " for " + std::to_string(n) + " vertices";
    if (triangles.size() % 3 != 0) return "triangles: " + std::to_string(triangles.size()) + " indices is not a multiple of 3";
    // Reports the first bad index only; with 4 vertices the highest allowed index is 3.
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= n)
            return "triangles[" + std::to_string(i) + "] = " + std::to_string(triangles[i]) + " is past the last vertex";
    return {};
}

} // namespace engine::render

std::shared_ptr<engine::render::Mesh> engine::AssetLoader<engine::render::Mesh>::load(std::string_view id,
                                                                                       std::string& error) {
    using namespace engine::render;
    // Built-in shapes win over a file of the same id.
    if (auto builtIn = shapes::byName(id)) return builtIn;
    const std::string path = contentPath("meshes/" + std::string(id) + ".json");
    if (!std::filesystem::exists(path)) {
        error = "no mesh '" + std::string(id) + "': not a built-in shape and no file " + path;
        return nullptr;
    }
    return loadMeshFile(path, error);
}
