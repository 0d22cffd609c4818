#pragma once
// Mesh files, content/meshes/ID.json. Either custom triangles:
//   {"vertices": [[x, y, z], ...], "triangles": [a, b, c, ...],
//    "normals": [[x, y, z], ...], "uv": [[u, v], ...], "colors": ["#RRGGBB" or [r, g, b, a], ...]}
// (normals are computed when absent; uv and colors are optional), or a terrain:
//   {"terrain": {"heightmap": "ID" (content/textures/ID.png) or "heights": [[row along X], ...],
//                "size": [x, height, z]}}

#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine::render {

/// Loads a mesh file; null with `error` naming the file and key when it is broken.
std::shared_ptr<Mesh> loadMeshFile(const std::string& path, std::string& error);

} // namespace engine::render
