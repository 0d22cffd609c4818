#pragma once
// Triangle data for MeshCollider, loaded from Wavefront OBJ files (positions and faces only).

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CollisionMesh {
    std::vector<Vec3> vertices;  ///< Metres, in the object's frame.
    std::vector<int>  triangles; ///< Three vertex indices per triangle.
};

/// Loads content/meshes/ID.obj.
template <>
struct AssetLoader<CollisionMesh> {
    static std::shared_ptr<CollisionMesh> load(std::string_view id, std::string& error);
};

/// Parses OBJ text; polygons are split into fans. Returns null and sets `error` (naming `source`
/// and the line) when the text is broken.
std::shared_ptr<CollisionMesh> parseObjMesh(std::string_view text, const std::string& source, std::string& error);

} // namespace engine
