/*
 * Owns the world's navmesh and the crowd that walks it, and drives the agents and obstacles listed
 * with it. A mesh is baked or loaded from a cache file named by its key, then installed through
 * setNavMesh(), which detaches everything from the old one. Each preUpdate() cuts obstacles,
 * rebuilds tiles, moves the crowd and places the objects, in that order. A booked bake runs before
 * the first query or update that needs it. mCrowd exists whenever mMesh does, so testing the mesh
 * is enough.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavError.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorldGeometry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine::nav {

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sixteen digits and the terminator fill the 17 bytes. Padding gives names of equal length: 255
// becomes 00000000000000ff.
std::string hex(uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(key));
    return text;
}
} // namespace

// A variable that is set but empty counts as unset, which avoids a path relative to the working
// directory.
std::filesystem::path defaultNavCacheDirectory() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "bocage" / "nav";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "bocage" / "nav";
    return std::filesystem::temp_directory_path() / "bocage" / "nav";
}

NavigationSystem::NavigationSystem() : mCacheDirectory(defaultNavCacheDirectory()) {}

// The lists are walked here because leave() still needs the crowd, which is destroyed after this
// body.
NavigationSystem::~NavigationSystem() {
    // Components outliving the system (the world tears down in any order) must not reach back.
    for (NavMeshAgent* a : mAgents) a->leave();
    for (NavMeshObstacle* o : mObstacles) o->forget();
}

std::filesystem::path NavigationSystem::cacheFileFor(uint64_t key) const { return mCacheDirectory / (hex(key) + ".bin"); }

std::unique_ptr<NavMesh> NavigationSystem::bakeWithProgress(const NavBuildInput& input, const NavBakeSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    mBakeProgress    = 0;
    auto progress    = [this](float fraction) {
        mBakeProgress = fraction;
        if (mProgressListener) mProgressListener(fraction);
    };
    std::unique_ptr<NavMesh> mesh;
    try {
        mesh = NavMesh::bake(input, settings, progress);
    } catch (...) {
        // A failed bake also ends at 1, so code watching the progress does not wait on a fraction
        // that will never advance.
        mBakeProgress = 1;
        throw;
    }
    log::info("nav: baked " + std::to_string(mesh->tileCount()) + " tiles, " + std::to_string(mesh->polygonCount()) +
              " polygons in " + std::to_string(secondsSince(start)) + " s");
    return mesh;
}

// The new mesh is complete before setNavMesh() runs, so a bake that throws leaves the current one
// in use.
void NavigationSystem::bake(const NavBuildInput& input, const NavBakeSettings& settings) {
    setNavMesh(bakeWithProgress(input, settings));
}

// Returns true when the mesh came from the cache and false when it was baked. Bad settings or
// input throw before any file is looked for.
bool NavigationSystem::bakeOrLoad(const NavBuildInput& input, const NavBakeSettings& settings) {
    if (std::string error = validate(settings); !error.empty()) throw NavError(error);
    if (std::string error = validate(input); !error.empty()) throw NavError(error);
    const uint64_t              key  = NavMesh::keyFor(input, settings);
    const std::filesystem::path file = cacheFileFor(key);
    std::error_code             missing;
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // leads to a bake.
    if (std::filesystem::exists(file, missing)) {
        try {
            const auto start = std::chrono::steady_clock::now();
            setNavMesh(NavMesh::load(file, key));
            log::info("nav: loaded " + file.string() + " in " + std::to_string(secondsSince(start)) + " s");
            return true;
        } catch (const NavError& e) {
            // An unreadable or mismatched file is not fatal: control falls through to the bake,
            // whose save() targets the same path.
            log::warning(std::string(e.what()) + "; baking again");
        }
    }
    std::unique_ptr<NavMesh> mesh = bakeWithProgress(input, settings);
    try {
        // Saving comes before the move below, which empties this pointer. A failed save costs only
        // the cache, as the mesh is still installed.
        mesh->save(file);
    } catch (const NavError& e) {
        log::warning(std::string(e.what()) + "; the navmesh will be baked again next time");
    }
    setNavMesh(std::move(mesh));
    return false;
}

bool NavigationSystem::bakeFromWorld(World& world, const NavBakeSettings& settings, LayerMask layers) {
    return bakeOrLoad(gatherStaticGeometry(world, layers), settings);
}

// Agents leave first, while the old crowd can still tell them their destinations. The crowd goes
// before the mesh it steers on. The next preUpdate() joins the agents to the new crowd and cuts
// the obstacles again.
void NavigationSystem::setNavMesh(std::unique_ptr<NavMesh> mesh) {
    for (NavMeshAgent* a : mAgents) a->leave();
    for (NavMeshObstacle* o : mObstacles) o->forget();
    mCrowd.reset();
    mMesh = std::move(mesh);
    if (mMesh) mCrowd = std::make_unique<NavCrowd>(*mMesh, mMaxAgents);
    mObstaclesUpToDate = true;
}

void NavigationSystem::bakeScheduled() {
    NavMeshSurface* surface = mScheduled.get();
    // Cleared before baking, so one booking gives one attempt even if it fails.
    mScheduled.reset();
    if (surface) surface->bake();
}

std::optional<NavHit> NavigationSystem::samplePosition(const Vec3& point, float maxDistance) {
    // Lets a query made while the scene is still starting find the mesh instead of reporting none.
    bakeScheduled();
    return mMesh ? mMesh->samplePosition(point, maxDistance) : std::nullopt;
}

std::optional<NavHit> NavigationSystem::sampleMainGround(const Vec3& point, float maxDistance) {
    bakeScheduled();
    return mMesh ? mMesh->sampleMainGround(point, maxDistance) : std::nullopt;
}

NavPath NavigationSystem::calculatePath(const Vec3& from, const Vec3& to) {
    bakeScheduled();
    // Without a mesh the default NavPath is returned, with status Invalid and no corners.
    return mMesh ? mMesh->calculatePath(from, to) : NavPath{};
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    // A second entry would step the same agent twice a frame.
    if (std::find(mAgents.begin(), mAgents.end(), &agent) == mAgents.end()) mAgents.push_back(&agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    agent.leave();
    std::erase(mAgents, &agent);
}

void NavigationSystem::addObstacle(NavMeshObstacle& obstacle) {
    if (std::find(mObstacles.begin(), mObstacles.end(), &obstacle) == mObstacles.end()) mObstacles.push_back(&obstacle);
}

void NavigationSystem::removeObstacle(NavMeshObstacle& obstacle) {
    // The cut has to be lifted while its id is known; forget() then covers the case without a
    // mesh.
    if (mMesh) obstacle.uncut(*mMesh);
    obstacle.forget();
    std::erase(mObstacles, &obstacle);
}

void NavigationSystem::preUpdate(World& world) {
    bakeScheduled();
    if (!mMesh) return;
    const float deltaTime = world.time().deltaTime;
    for (NavMeshObstacle* o : mObstacles) o->sync(*mMesh, deltaTime);
    // Rebuilding is spread over frames, so a large change may stay unfinished for a while; the
    // flag records whether it is done. Doing it before the crowd moves lets agents use the tiles
    // rebuilt this frame.
    mObstaclesUpToDate = mMesh->updateObstacles(mRebuildsPerFrame);

    for (NavMeshAgent* a : mAgents) {
        if (a->isOnNavMesh()) a->beforeStep(*mCrowd);
        else a->join(*mCrowd);
    }
    mCrowd->update(deltaTime);
    // Membership is tested again because beforeStep() may have taken an agent off the mesh and
    // join() may have failed.
    for (NavMeshAgent* a : mAgents)
        if (a->isOnNavMesh()) a->afterStep(*mCrowd, deltaTime);
}

} // namespace engine::nav
