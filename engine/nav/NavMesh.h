#pragma once
// A baked navmesh: the walkable surface as a tiled Detour mesh, the tile cache that carving
// obstacles rebuild it through, and the queries on it. Made by baking triangles or by loading
// a cache file; holds no library types in its interface.

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavQueryTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine::nav {

/// Names one carving obstacle of a NavMesh; 0 is none.
using NavObstacleId = uint32_t;

inline constexpr float kDefaultSnapDistance = 2.0f; ///< How far path ends may lie from the mesh, metres.
inline constexpr int   kRebuildsPerUpdate   = 4;    ///< Tiles updateObstacles() rebuilds per call by default.

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&)            = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Bakes from `input`; throws NavError on bad input or settings.
    static std::unique_ptr<NavMesh> bake(const NavBuildInput& input, const NavBakeSettings& settings,
                                         const NavBakeProgress& progress = {});
    /// Loads a file written by save(); throws NavError naming the file and what is wrong with it,
    /// including a key other than `expectedKey` (0 accepts any).
    static std::unique_ptr<NavMesh> load(const std::filesystem::path& file, uint64_t expectedKey = 0);
    /// Writes the mesh as baked, without obstacles; throws NavError naming the file.
    void save(const std::filesystem::path& file) const;

    /// The cache key this mesh was baked under.
    static uint64_t keyFor(const NavBuildInput& input, const NavBakeSettings& settings);
    uint64_t        key() const;
    const NavBakeSettings& settings() const;
    int             tileCount() const;    ///< Tile layers holding polygons.
    int             polygonCount() const;

    /// Nearest point on the mesh within `maxDistance` metres of `point`, if there is one.
    std::optional<NavHit> samplePosition(const Vec3& point, float maxDistance) const;
    /// As samplePosition, on the mesh's largest island alone: the ground most of the mesh is
    /// joined to, passing over rooftops and hedge tops that no walk reaches or leaves.
    std::optional<NavHit> sampleMainGround(const Vec3& point, float maxDistance) const;
    /// Shortest walk from `from` to `to`, each snapped to the mesh within `snapDistance`.
    NavPath calculatePath(const Vec3& from, const Vec3& to, float snapDistance = kDefaultSnapDistance) const;

    // Carving obstacles. Changes reach the mesh through updateObstacles().
    /// Starts cutting `shape`, widened by the agent radius, out of the mesh. An obstacle reaching
    /// no tile cuts nothing and holds no tile-cache slot; one reaches at most 8 tile layers.
    NavObstacleId addObstacle(const NavObstacleShape& shape);
    void          removeObstacle(NavObstacleId id);
    /// Sends queued changes to the tile cache and rebuilds up to `maxRebuilds` touched tiles;
    /// true once every change is in the mesh.
    bool updateObstacles(int maxRebuilds = kRebuildsPerUpdate);
    /// Obstacles the tile cache holds slots for, including ones still being removed.
    int obstacleSlotsInUse() const;
    /// Bumped whenever tiles are rebuilt; paths planned before then may cross stale polygons.
    uint64_t revision() const;

    struct Impl;

private:
    friend class NavCrowd; // steers on the same Detour mesh
    Impl&       impl() { return *mImpl; }
    const Impl& impl() const { return *mImpl; }
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine::nav
