#pragma once
// Solid scenery that certainly blocks a sight line, so that most of the candidates a soldier looks
// at need no ray. The static boxes, spheres and capsules on the sight layers sit in a uniform grid
// over the ground plane. A segment from the eye that passes well inside one of them, short of the
// target's own colliders, is blocked whatever else lies on it: the line test meets that collider's
// surface first. The grid only ever answers "blocked"; every other case goes to the line test, so
// a soldier sees exactly whom the line test alone would let him see.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/physics/Shape.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Component;
class Object;
class World;
} // namespace engine

namespace infantry {

class SightOccluders {
public:
    /// The occluders that blocked the last lines from one eye, tried before the grid's cells: the
    /// lines a soldier looks along mostly meet the same hedge. Good for one grid and one eye.
    struct Recent {
        static constexpr std::uint32_t kNone = ~std::uint32_t(0);
        std::array<std::uint32_t, 4>   occluders{kNone, kNone, kNone, kNone}; ///< Latest first.
    };

    /// Grid of the enabled, solid, static colliders of `world` on `layers`.
    void build(const engine::World& world, engine::LayerMask layers);
    /// True when the segment from `eye` to `target`'s position certainly meets a collider of the
    /// grid, still as it was at the build, before any collider of `target` itself. `recent`, when
    /// given, is tried first and keeps the occluder found.
    bool blocks(const engine::Vec3& eye, const engine::Object& target, Recent* recent = nullptr) const;
    size_t size() const { return mOccluders.size(); }

private:
    struct Occluder {
        engine::Ref<engine::Collider> collider;
        engine::Vec3                  position{0.0f}; ///< Of the collider's frame at the build.
        engine::Quat                  rotation{1, 0, 0, 0};
        engine::ShapeDesc             shape;
    };
    /// An occluder in one cell, with a sphere around it that most segments pass by.
    struct CellEntry {
        engine::Vec3  centre{0.0f};
        float         sqrRadius = 0;
        std::uint32_t occluder  = 0;
    };
    /// The collider is enabled, solid, static, on the layers and where it was at the build.
    bool unchanged(const Occluder& o) const;
    /// The segment from `eye` to `end` runs inside the collider, and `eye` lies outside it.
    static bool crosses(const Occluder& o, const engine::Vec3& eye, const engine::Vec3& end);
    /// Occluder `index` blocks the segment from `eye` to `end`, short of `target`.
    bool blockedBy(std::uint32_t index, const engine::Vec3& eye, const engine::Vec3& end, const engine::Object& target) const;

    engine::LayerMask          mLayers;
    std::vector<Occluder>      mOccluders;
    engine::Vec2               mOrigin{0.0f}; ///< Ground-plane corner of the first cell (x, z).
    int                        mColumns = 0, mRows = 0;
    std::vector<std::uint32_t> mCellStart; ///< Start of each cell's run in mCellEntries, plus the end.
    std::vector<CellEntry>     mCellEntries;
};

/// The occluders of the battle run by `manager`, over `layers`; built again for another manager,
/// other layers, or after static scenery changed (at most once every few seconds of game time).
const SightOccluders& sightOccludersFor(engine::Component& manager, engine::LayerMask layers);

} // namespace infantry
