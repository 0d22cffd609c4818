#pragma once
// The world's navigation: owns the navmesh (with its tile cache) and the crowd, moves the
// agents and turns their objects, and carves obstacles into the mesh. Updated in preUpdate.

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace engine::nav {

class NavMeshAgent;
class NavMeshObstacle;

/// Where navmesh cache files go unless set: $XDG_CACHE_HOME/bocage/nav, else ~/.cache/bocage/nav.
std::filesystem::path defaultNavCacheDirectory();

class NavigationSystem : public Subsystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    /// Bakes `input` into the world's navmesh, replacing any other; throws NavError.
    void bake(const NavBuildInput& input, const NavBakeSettings& settings);
    /// Loads the cache file of this geometry and these settings when there is a sound one,
    /// otherwise bakes and writes it; a broken file is logged and baked over. Throws NavError
    /// on bad input. True when the mesh came from the cache.
    bool bakeOrLoad(const NavBuildInput& input, const NavBakeSettings& settings);
    /// Gathers the static colliders on `layers` from the world's physics and bakes or loads them.
    bool bakeFromWorld(World& world, const NavBakeSettings& settings, LayerMask layers = LayerMask::all());
    /// Makes `mesh` the world's navmesh; agents and obstacles move onto it.
    void setNavMesh(std::unique_ptr<NavMesh> mesh);
    /// The world's navmesh, or null before one is baked or loaded.
    NavMesh* navMesh() const { return mMesh.get(); }
    /// Fraction 0..1 of the bake under way; 1 when none is.
    float bakeProgress() const { return mBakeProgress; }
    /// Also told the fraction as a bake goes on.
    void setBakeProgressListener(NavBakeProgress listener) { mProgressListener = std::move(listener); }

    /// Where bakeOrLoad() keeps its cache files; created when first written.
    void                         setCacheDirectory(std::filesystem::path directory) { mCacheDirectory = std::move(directory); }
    const std::filesystem::path& cacheDirectory() const { return mCacheDirectory; }
    /// The cache file for a bake key inside the cache directory.
    std::filesystem::path cacheFileFor(uint64_t key) const;

    /// Books `surface` to bake once its scene is awake (see NavMeshSurface).
    void scheduleBake(NavMeshSurface& surface) { mScheduled = surface.ref<NavMeshSurface>(); }
    /// Runs the booked bake, if there is one.
    void bakeScheduled();

    /// Nearest navmesh point within `maxDistance` metres; none without a navmesh.
    std::optional<NavHit> samplePosition(const Vec3& point, float maxDistance);
    /// Nearest point within `maxDistance` metres on the ground most of the navmesh is joined to
    /// (see NavMesh::sampleMainGround); none without a navmesh.
    std::optional<NavHit> sampleMainGround(const Vec3& point, float maxDistance);
    NavPath               calculatePath(const Vec3& from, const Vec3& to);

    /// The crowd, once there is a navmesh.
    NavCrowd* crowd() const { return mCrowd.get(); }
    /// Crowd size for the next navmesh.
    void setMaxAgents(int maxAgents) { mMaxAgents = maxAgents; }
    /// Tile rebuilds per frame while obstacles change.
    void setRebuildsPerFrame(int rebuilds) { mRebuildsPerFrame = rebuilds; }
    /// True when every obstacle change is carved into the mesh.
    bool obstaclesUpToDate() const { return mObstaclesUpToDate; }

    void preUpdate(World& world) override;

    // Called by the components as they are enabled and disabled.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);

private:
    std::unique_ptr<NavMesh> bakeWithProgress(const NavBuildInput& input, const NavBakeSettings& settings);

    Ref<NavMeshSurface>           mScheduled;
    std::unique_ptr<NavMesh>      mMesh;
    std::unique_ptr<NavCrowd>     mCrowd;
    std::vector<NavMeshAgent*>    mAgents;
    std::vector<NavMeshObstacle*> mObstacles;
    std::filesystem::path         mCacheDirectory;
    NavBakeProgress               mProgressListener;
    float                         mBakeProgress      = 1;
    int                           mMaxAgents         = kDefaultMaxAgents;
    int                           mRebuildsPerFrame  = kRebuildsPerUpdate;
    bool                          mObstaclesUpToDate = true;
};

} // namespace engine::nav
