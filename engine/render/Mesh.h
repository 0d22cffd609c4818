#pragma once
// Triangle meshes. Scenes name them by id: a built-in shape ("box", "sphere", "capsule",
// "cylinder", "plane") or a file content/meshes/ID.json (custom triangles or a terrain).
// Front faces wind clockwise seen from outside: cross(b - a, c - a) points out of the mesh.

#include "engine/core/Asset.h"
#include "engine/core/Types.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Mesh {
    Mesh();
    std::vector<Vec3>     vertices; ///< Mesh space, world units.
    std::vector<Vec3>     normals;  ///< One per vertex, unit length.
    std::vector<Vec2>     uv;       ///< One per vertex, or empty.
    std::vector<Color>    colors;   ///< One per vertex, or empty for white.
    std::vector<uint32_t> triangles; ///< Three vertex indices per triangle.
    Bounds                bounds;   ///< Mesh-space box around the vertices.

    /// Call after editing the arrays or the bounds, so the renderer uploads them again and
    /// renderers measure their world bounds anew.
    void markChanged() { ++mVersion; }
    uint64_t version() const { return mVersion; }
    uint64_t uid() const { return mUid; }

    void recalculateBounds();
    /// Smooth normals from the triangles, weighted by their areas.
    void recalculateNormals();
    /// Empty when the arrays agree with each other, else what is wrong with them.
    std::string validate() const;

private:
    uint64_t mVersion = 1;
    uint64_t mUid;
};

} // namespace engine::render

template <>
struct engine::AssetLoader<engine::render::Mesh> {
    static std::shared_ptr<engine::render::Mesh> load(std::string_view id, std::string& error);
};
