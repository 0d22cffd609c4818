#pragma once
// Procedural meshes, centred on the origin, sizes in world units.

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace engine::render::shapes {

inline constexpr int kDefaultSegments = 24; ///< Divisions around round shapes.
inline constexpr int kDefaultRings    = 16; ///< Divisions from pole to pole.

std::shared_ptr<Mesh> box(const Vec3& size = Vec3(1.0f));
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = kDefaultSegments, int rings = kDefaultRings);
/// Upright along Y; `height` includes both round ends.
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = kDefaultSegments,
                              int rings = kDefaultRings);
/// Upright along Y, with flat caps.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = kDefaultSegments);
/// Flat in XZ facing +Y, split into `divisions` squares on a side.
std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int divisions = 10);
/// A square in XY facing -Z (towards a camera that looks along +Z).
std::shared_ptr<Mesh> quad(float size = 1.0f);

/// The built-in shape with this asset id ("box", "sphere", "capsule", "cylinder", "plane",
/// "quad"), or null.
std::shared_ptr<Mesh> byName(std::string_view id);

} // namespace engine::render::shapes
