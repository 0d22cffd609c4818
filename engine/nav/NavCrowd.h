#pragma once
// Agents walking on a NavMesh, steered by DetourCrowd: each follows its path, keeps clear of
// the others and slows down for its goal. Paths are planned in full by our own planner within
// an iteration budget per update, instead of the crowd's small per-update quotas.

#include "engine/nav/NavMesh.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine::nav {

using NavAgentId = int;
inline constexpr NavAgentId kNoAgent              = -1;
inline constexpr int        kDefaultMaxAgents     = 512;    ///< Agents a crowd holds at once.
inline constexpr float      kMaxAgentRadius       = 4.0f;   ///< Metres; larger radii are clamped.
inline constexpr int        kDefaultPathIterations = 1024;  ///< A* node expansions per update (about 0.4 ms).
inline constexpr int        kSearchShareUpdates   = 4;      ///< One search takes at most this many updates' expansions.
inline constexpr float      kShiftGoalDistance    = 4.0f;   ///< Metres a goal may move and keep its path, its end walked over.
inline constexpr float      kArrivalTolerance     = 0.1f;   ///< Metres past the stopping distance.
inline constexpr float      kUnknownDistance      = std::numeric_limits<float>::infinity();

struct NavAgentParams {
    float radius           = 0.5f;  ///< Metres, for keeping clear of other agents.
    float height           = 2.0f;  ///< Metres.
    float speed            = 3.5f;  ///< Top speed, m/s.
    float acceleration     = 8.0f;  ///< m/s².
    float stoppingDistance = 0.0f;  ///< Stops this far from the goal, metres.
    bool  autoBraking      = true;  ///< Slows down in time to stop at the goal rather than overshoot.

    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

/// What the crowd's path planner has done since the crowd was made.
struct NavSearchStats {
    uint64_t searches   = 0; ///< Path searches run to their end, stopped, or given up for a newer request.
    uint64_t iterations = 0; ///< A* node expansions they took.
    uint64_t stopped    = 0; ///< Searches that used up their share and handed over a path part of the way.
    int      longest    = 0; ///< Most expansions one search took.
    uint64_t shifted    = 0; ///< Destinations that moved so little that no search was needed.
};

enum class NavAgentPath {
    None,    ///< No destination, or arrived.
    Pending, ///< Destination set, path not planned yet.
    Valid,   ///< Following a path.
    Failed,  ///< No path to the destination.
};

class NavCrowd {
public:
    /// Agents walk on `mesh`, which must outlive the crowd.
    explicit NavCrowd(NavMesh& mesh, int maxAgents = kDefaultMaxAgents);
    ~NavCrowd();
    NavCrowd(const NavCrowd&)            = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Places an agent on the mesh near `position`; kNoAgent when the mesh is not within reach
    /// (2 m across, 3 m up or down) or the crowd is full.
    NavAgentId add(const Vec3& position, const NavAgentParams& params);
    void       remove(NavAgentId agent);
    void       setParams(NavAgentId agent, const NavAgentParams& params);
    const NavAgentParams& params(NavAgentId agent) const;

    /// Plans a path to the mesh point nearest `target` that the agent can walk to: a target on
    /// ground the agent cannot reach (a roof, the top of a hedge) gives way to the nearest point
    /// it can. False, keeping the old destination, when no mesh is within reach of `target` or
    /// no point the agent can reach is within 64 m of it. A target less than
    /// kShiftGoalDistance from the current destination, a short walk away from it on the mesh,
    /// keeps the path with its end moved over.
    bool setDestination(NavAgentId agent, const Vec3& target);
    /// Drops the path; the agent slows to a halt.
    void resetPath(NavAgentId agent);
    /// A stopped agent keeps its path but brakes to a halt until resumed.
    void setStopped(NavAgentId agent, bool stopped);
    bool isStopped(NavAgentId agent) const;
    /// Moves the agent to the mesh point nearest `position` at once, dropping its path and speed.
    bool warp(NavAgentId agent, const Vec3& position);

    /// Plans waiting paths, then moves every agent by `deltaTime` seconds.
    void update(float deltaTime);

    Vec3         position(NavAgentId agent) const; ///< On the mesh, metres.
    Vec3         velocity(NavAgentId agent) const; ///< m/s.
    NavAgentPath pathState(NavAgentId agent) const;
    bool         hasPath(NavAgentId agent) const { return pathState(agent) == NavAgentPath::Valid; }
    /// True when the path ends short of the destination, which cannot be reached.
    bool         isPathPartial(NavAgentId agent) const;
    /// The destination as snapped to the mesh.
    Vec3         destination(NavAgentId agent) const;
    /// Metres left along the path; 0 without a path, kUnknownDistance while one is pending.
    float        remainingDistance(NavAgentId agent) const;
    /// The path as corners, starting where the agent stands and ending at its end point.
    std::vector<Vec3> pathCorners(NavAgentId agent) const;

    int  agentCount() const;
    /// A* node expansions the planner may spend per update; one search takes at most
    /// kSearchShareUpdates times as many.
    void setPathIterationsPerUpdate(int iterations);
    NavSearchStats searchStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine::nav
