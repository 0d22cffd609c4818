#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavError.h"
#include "engine/nav/detail/CrowdPlanner.h"
#include "engine/nav/detail/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::nav {

using namespace detail;

namespace {
// The crowd re-walks its whole corridor every update to find the next corners, so agents are
// handed their planned route a few polygons at a time, topped up as they walk.
constexpr int   kWindowPolys     = 6;
constexpr int   kRefillBelow     = 4;
const Vec3      kPlacementReach{2.0f, 3.0f, 2.0f};
constexpr float kMinBrakingSpeed = 0.05f; ///< m/s; braking never asks for less, so agents do arrive.
constexpr float kSameSpot        = 1e-3f;
/// Half sizes (m) of the boxes, each larger than the last, searched round an unreachable goal
/// for the nearest point the agent can reach.
constexpr float kReachableSearch[] = {4.0f, 16.0f, 64.0f};
constexpr int   kShiftVisited      = 16;  ///< Polygons the walk from an old goal to a new one may cross.
constexpr int   kCorridorPolys     = 256; ///< Polygons a DetourCrowd corridor holds.

Vec3 toVec3(const float* v) { return {v[0], v[1], v[2]}; }

/// Distance along the crowd's look-ahead corners when they reach the end of the corridor, else -1.
float distanceToCorridorEnd(const dtCrowdAgent& ag) {
    // The crowd sees just a few corners ahead. Without the end flag on the last of them, the sum
    // would stop at some corner halfway and pass for the whole distance.
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1;
    float total = dtVdist(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i) total += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    return total;
}
} // namespace

struct NavCrowd::Impl {
    struct Agent {
        bool                   used = false;
        NavAgentParams         params;
        Vec3                   destination{0.0f};
        bool                   hasDestination = false;
        bool                   stopped        = false;
        // A value of -1 differs from any speed of zero or more, so it forces the next update to
        // push the parameters.
        float                  appliedSpeed   = -1; ///< Top speed last given to the crowd.
        std::vector<dtPolyRef> route;               ///< The planned path; empty once the crowd's corridor holds all of it.
        // Entries before this index are in the corridor or already walked, those from it on still
        // wait. refill() expects the corridor to end at entry handedOut - 1.
        size_t                 handedOut = 0;       ///< Route polygons given to the crowd so far.
        Vec3                   routeEnd{0.0f};      ///< Where the route ends, on its last polygon.
    };

    NavMesh&                      mesh;
    CrowdPtr                      crowd;
    std::unique_ptr<CrowdPlanner> planner;
    std::vector<Agent>            agents;
    std::vector<dtPolyRef>        scratch;
    int                           iterations   = kDefaultPathIterations;
    uint64_t                      seenRevision = 0;
    int                           count        = 0;
    uint64_t                      shifted      = 0; ///< Destinations moved without a search.

    Impl(NavMesh& m, int maxAgents) : mesh(m) {
        dtNavMesh* nav = m.impl().mesh.get();
        crowd.reset(dtAllocCrowd());
        // The crowd is sized for this largest radius, which is why crowdParams() clamps to the
        // same constant.
        if (!crowd || !crowd->init(maxAgents, kMaxAgentRadius, nav))
            throw NavError("nav crowd: could not be set up for " + std::to_string(maxAgents) + " agents");
        *crowd->getEditableFilter(0)        = m.impl().filter;
        // Starts from the crowd's own settings and writes them back to slot 0, the slot
        // crowdParams() selects. Five directions on two rings plus the centre make 11 candidate
        // velocities, tried in a single pass to keep avoidance cheap.
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.velBias                   = 0.5f;
        avoidance.adaptiveDivs              = 5;
        avoidance.adaptiveRings             = 2;
        avoidance.adaptiveDepth             = 1;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
        planner      = std::make_unique<CrowdPlanner>(*nav, kMaxPathPolys);
        // Sized once to match the crowd's slots and not resized afterwards, so references to its
        // elements hold while agents come and go.
        agents.resize(size_t(maxAgents));
        seenRevision = m.revision();
    }

    bool                valid(NavAgentId id) const { return id >= 0 && id < int(agents.size()) && agents[size_t(id)].used; }
    const dtCrowdAgent& agent(NavAgentId id) const { return *crowd->getAgent(id); }
    dtCrowdAgent&       editable(NavAgentId id) { return *crowd->getEditableAgent(id); }

    // The top speed is passed apart from `p` because it drops below p.speed while the agent brakes
    // or is stopped. Sizes get a small positive minimum, and a negative acceleration or speed
    // becomes zero.
    dtCrowdAgentParams crowdParams(const NavAgentParams& p, float topSpeed) const {
        dtCrowdAgentParams c{};
        c.radius                = std::clamp(p.radius, 0.01f, kMaxAgentRadius);
        c.height                = std::max(p.height, 0.01f);
        c.maxAcceleration       = std::max(p.acceleration, 0.0f);
        c.maxSpeed              = std::max(topSpeed, 0.0f);
        // Scales with the agent: a radius of 0.5 m looks 4 m around, the 4 m maximum looks 32 m.
        c.collisionQueryRange   = c.radius * 8.0f; // neighbours and walls kept in view, metres
        c.pathOptimizationRange = c.radius * 30.0f;
        c.separationWeight      = 2.0f;
        // Planned paths are already the shortest, so the per-update visibility shortcut is left out.
        c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                        DT_CROWD_SEPARATION;
        c.obstacleAvoidanceType = 0;
        c.queryFilterType       = 0;
        return c;
    }

    dtPolyRef snap(const Vec3& point, Vec3& onMesh) const { return mesh.impl().nearestPoly(point, kPlacementReach, onMesh); }

    /// True when the corridor runs to the crowd's target polygon.
    static bool corridorReachesTarget(const dtCrowdAgent& ag) { return ag.corridor.getLastPoly() == ag.targetRef; }

    float topSpeed(const Agent& a, const dtCrowdAgent& ag) const {
        if (a.stopped) return 0;
        // Braking needs the real end of the path. While the corridor holds just a stretch of the
        // route, its end is an ordinary point along the way, and slowing for it would make the
        // agent falter at each window.
        if (!a.params.autoBraking || ag.targetState != DT_CROWDAGENT_TARGET_VALID || !corridorReachesTarget(ag))
            return a.params.speed;
        const float left = distanceToCorridorEnd(ag);
        if (left < 0) return a.params.speed;
        // The speed from which full deceleration stops the agent right at its stopping distance.
        const float braking = std::sqrt(2.0f * a.params.acceleration * std::max(0.0f, left - a.params.stoppingDistance));
        // With an acceleration of 8 and no stopping distance, 1 m left gives 4 m/s, cut to the
        // default top speed of 3.5; 0.25 m left gives 2 m/s; at 0 m the minimum of 0.05 applies.
        return std::clamp(braking, kMinBrakingSpeed, a.params.speed);
    }

    /// The polygon of `goal` (on `ref`) when the agent can walk there from where it stands;
    /// else the polygon of the nearest point it can walk to, with `goal` moved there and pulled
    /// in from the edge by the agent's radius. 0 when no such point is within kReachableSearch.
    dtPolyRef reachableGoal(NavAgentId id, dtPolyRef ref, Vec3& goal) const {
        const NavIslands& islands = mesh.impl().currentIslands();
        const NavIsland   own     = islands.of(agent(id).corridor.getFirstPoly());
        // An agent on a polygon that was just rebuilt is re-placed by the crowd's next update.
        if (own == kNoIsland || islands.of(ref) == own) return ref;
        for (float reach : kReachableSearch) {
            Vec3 nearest;
            if (const dtPolyRef found = mesh.impl().nearestPolyOn(own, goal, Vec3(reach), nearest)) {
                goal = mesh.impl().pulledInside(found, nearest, agents[size_t(id)].params.radius);
                return found;
            }
        }
        return 0;
    }

    /// Moves the end of the agent's path over to `goal` on `ref`, when that is close to the
    /// old end and a straight walk from it on the mesh; false when the path has to be planned.
    bool shiftGoal(NavAgentId id, dtPolyRef ref, const Vec3& goal) {
        Agent&        a  = agents[size_t(id)];
        dtCrowdAgent& ag = editable(id);
        if (!a.hasDestination || ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial ||
            glm::distance(goal, toVec3(ag.targetPos)) > kShiftGoalDistance)
            return false;
        const bool       inCorridor = a.route.empty();
        const dtPolyRef* path       = inCorridor ? ag.corridor.getPath() : a.route.data();
        const int        n          = inCorridor ? ag.corridor.getPathCount() : int(a.route.size());
        // A path cut short by its length does not reach the old end yet.
        if (n == 0 || path[n - 1] != ag.targetRef) return false;
        const Vec3 end = inCorridor ? toVec3(ag.corridor.getTarget()) : a.routeEnd;
        dtPolyRef  visited[kShiftVisited];
        int        walked = 0;
        Vec3       reached;
        if (dtStatusFailed(planner->query().moveAlongSurface(path[n - 1], &end.x, &goal.x, &mesh.impl().filter,
                                                             &reached.x, visited, &walked, kShiftVisited)) ||
            walked == 0 || visited[walked - 1] != ref || dtVdist2DSqr(&reached.x, &goal.x) > kSameSpot * kSameSpot)
            return false; // something stands between the old end and the new one
        scratch.assign(path, path + n);
        scratch.resize(size_t(n + walked));
        scratch.resize(size_t(dtMergeCorridorEndMoved(scratch.data(), n, int(scratch.size()), visited, walked)));
        if (inCorridor) {
            if (scratch.size() > size_t(kCorridorPolys)) return false;
            ag.corridor.setCorridor(&goal.x, scratch.data(), int(scratch.size()));
        } else {
            // The polygons the crowd already holds must stay the start of the route.
            if (scratch.size() <= a.handedOut ||
                !std::equal(a.route.begin(), a.route.begin() + std::ptrdiff_t(a.handedOut), scratch.begin()))
                return false;
            a.route    = scratch;
            a.routeEnd = goal;
        }
        ag.targetRef = ref;
        dtVcopy(ag.targetPos, &goal.x);
        ++shifted;
        return true;
    }

    bool request(NavAgentId id, const Vec3& target) {
        Vec3            onMesh;
        const dtPolyRef ref = snap(target, onMesh);
        if (!ref) return false;
        Vec3            goal    = onMesh;
        const dtPolyRef goalRef = reachableGoal(id, ref, goal);
        if (!goalRef) return false;
        Agent& a = agents[size_t(id)];
        if (!shiftGoal(id, goalRef, goal)) {
            a.route.clear();
            if (!crowd->requestMoveTarget(id, goalRef, &goal.x)) return false;
        }
        // Kept as asked for: a path to a goal moved within reach is partial.
        a.destination    = onMesh;
        a.hasDestination = true;
        return true;
    }

    /// Hands the crowd `polys` as its corridor, ending at `end` or on the way there.
    void setCorridor(dtCrowdAgent& ag, const dtPolyRef* polys, int n, bool reachesEnd, const Vec3& end) {
        Vec3 target = end;
        if (!reachesEnd) planner->query().closestPointOnPoly(polys[n - 1], &end.x, &target.x, nullptr);
        ag.corridor.setCorridor(&target.x, polys, n);
    }

    // Turns a finished plan into the agent's route and corridor, called back from the planner
    // inside update(). The plan needs at least one polygon, since its last one decides how it
    // ends.
    void adopt(const PlannedPath& planned) {
        Agent&          a       = agents[size_t(planned.agent)];
        dtCrowdAgent&   ag      = editable(planned.agent);
        const dtPolyRef last    = planned.polys[planned.count - 1];
        // There are three outcomes: the plan ends on the target polygon, it was cut short by its
        // length, or it ends elsewhere because the goal is out of reach. The last one alone is
        // partial.
        const bool      partial = last != ag.targetRef && !planned.cutShort;
        // Copied, so later top-ups do not depend on the planner's own buffer.
        a.route.assign(planned.polys, planned.polys + planned.count);
        a.routeEnd = toVec3(ag.targetPos);
        if (last != ag.targetRef) planner->query().closestPointOnPoly(last, ag.targetPos, &a.routeEnd.x, nullptr);
        if (partial) {
            // The goal cannot be reached: the nearest reachable point becomes the target, so the
            // crowd does not search the whole mesh again every second.
            ag.targetRef = last;
            dtVcopy(ag.targetPos, &a.routeEnd.x);
        }
        // A route cut short by its length keeps the real goal; the crowd asks again near its end.
        const int n = std::min(planned.count, kWindowPolys);
        // A plan of 10 polygons puts 6 in the corridor, ending at the point of the sixth that is
        // closest to routeEnd. A plan of 4 fits whole and ends at routeEnd itself.
        setCorridor(ag, planned.polys, n, n == planned.count, a.routeEnd);
        a.handedOut = size_t(n);
        // An empty route is the sign, read by refill(), pathEnd() and the arrival check, that the
        // corridor holds the whole path.
        if (n == planned.count) a.route.clear();
        // The cached wall segments were gathered for the old corridor. The fields after this put
        // the agent in the state of a finished path request, so the crowd does not wait on its own
        // path queue.
        ag.boundary.reset();
        ag.partial          = partial;
        ag.targetState      = DT_CROWDAGENT_TARGET_VALID;
        ag.targetReplan     = false;
        ag.targetReplanTime = 0;
        ag.targetPathqRef   = DT_PATHQ_INVALID;
    }

    /// Tops the corridor up from the route as the agent walks it.
    void refill(NavAgentId id) {
        Agent&        a  = agents[size_t(id)];
        dtCrowdAgent& ag = editable(id);
        // Nothing is waiting to be handed out, or a newer request is pending and its plan will
        // replace the route.
        if (a.route.empty() || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        // A short corridor not ending at the target makes the crowd plan again after a while;
        // the route has the rest, so the crowd's clock for that is held at zero.
        ag.targetReplanTime = 0;
        const int have      = ag.corridor.getPathCount();
        if (have >= kRefillBelow) return;
        if (ag.corridor.getLastPoly() != a.route[a.handedOut - 1]) {
            a.route.clear(); // the crowd replanned on its own; its corridor is the path now
            return;
        }
        // Fills the window back up. With 10 route polygons, 6 handed out and 3 left in the
        // corridor, this adds 3 and makes 9 handed out; the next top-up adds the tenth and the
        // route is cleared.
        const size_t add = std::min(a.route.size() - a.handedOut, size_t(kWindowPolys - have));
        // The corridor is replaced as one array, so the part still ahead is copied first and the
        // next route polygons go behind it.
        scratch.assign(ag.corridor.getPath(), ag.corridor.getPath() + have);
        scratch.insert(scratch.end(), a.route.begin() + std::ptrdiff_t(a.handedOut),
                       a.route.begin() + std::ptrdiff_t(a.handedOut + add));
        a.handedOut += add;
        const bool reachesEnd = a.handedOut == a.route.size();
        setCorridor(ag, scratch.data(), int(scratch.size()), reachesEnd, a.routeEnd);
        if (reachesEnd) a.route.clear();
    }

    /// The corridor followed by whatever of the route it has not taken in yet.
    std::vector<dtPolyRef> fullPath(NavAgentId id) const {
        const Agent&           a  = agents[size_t(id)];
        const dtCrowdAgent&    ag = agent(id);
        std::vector<dtPolyRef> polys(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
        if (!a.route.empty()) polys.insert(polys.end(), a.route.begin() + std::ptrdiff_t(a.handedOut), a.route.end());
        return polys;
    }

    Vec3 pathEnd(NavAgentId id) const {
        const Agent& a = agents[size_t(id)];
        // While route polygons wait, the corridor's target is just the end of its current window,
        // so the real end comes from routeEnd.
        return a.route.empty() ? toVec3(agent(id).corridor.getTarget()) : a.routeEnd;
    }

    void replanStalePaths() {
        const dtNavMesh& nav   = *mesh.impl().mesh;
        // A polygon ref carries a stamp of its tile that changes when the tile is rebuilt, so refs
        // into a rebuilt tile turn invalid even where the ground looks the same.
        const auto       stale = [&](dtPolyRef ref) { return !nav.isValidPolyRef(ref); };
        // A search under way may have passed through polygons that no longer exist, so it begins
        // again.
        planner->restart();
        for (int id = 0; id < int(agents.size()); ++id) {
            const Agent& a = agents[size_t(id)];
            if (!a.used || !a.hasDestination) continue;
            const dtCrowdAgent& ag = agent(id);
            // Agents that have arrived have no target in the crowd although hasDestination is
            // still set; asking again would send them off once more. Failed ones stay failed until
            // a new destination is set.
            if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED) continue;
            const dtPolyRef* path = ag.corridor.getPath();
            // One dead ref in the corridor, in the waiting route or as the target is enough. Paths
            // clear of the rebuilt tiles are kept, which limits the planning a carved obstacle
            // causes.
            if (std::any_of(path, path + ag.corridor.getPathCount(), stale) ||
                std::any_of(a.route.begin(), a.route.end(), stale) || stale(ag.targetRef))
                request(id, a.destination);
        }
    }
};

// Zero or a negative count still makes a crowd of one.
NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents) : mImpl(std::make_unique<Impl>(mesh, std::max(1, maxAgents))) {}
NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::add(const Vec3& position, const NavAgentParams& params) {
    Impl& m = *mImpl;
    Vec3  onMesh;
    if (!m.snap(position, onMesh)) return kNoAgent;
    const dtCrowdAgentParams p  = m.crowdParams(params, params.speed);
    const NavAgentId         id = m.crowd->addAgent(&onMesh.x, &p);
    if (id < 0) return kNoAgent;
    Impl::Agent& a = m.agents[size_t(id)];
    // The slot may have served an earlier agent, so its record starts from defaults.
    a              = Impl::Agent{};
    a.used         = true;
    a.params       = params;
    // With hasDestination still false this starts no walk; it lets destination() report where the
    // agent was placed.
    a.destination  = onMesh;
    a.appliedSpeed = params.speed;
    ++m.count;
    return id;
}

void NavCrowd::remove(NavAgentId id) {
    Impl& m = *mImpl;
    if (!m.valid(id)) return;
    // Must come before the slot is emptied: a search finishing later would hand its plan to an
    // unused slot or to the next agent in it.
    if (m.planner->currentAgent() == id) m.planner->restart();
    m.crowd->removeAgent(id);
    m.agents[size_t(id)] = {};
    --m.count;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    Impl& m = *mImpl;
    if (!m.valid(id)) return;
    m.agents[size_t(id)].params       = params;
    m.agents[size_t(id)].appliedSpeed = -1; // pushed to the crowd on the next update
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
    // Unknown ids get this default set, which lives as long as the program, so the returned
    // reference stays valid.
    static const NavAgentParams kNone;
    return mImpl->valid(id) ? mImpl->agents[size_t(id)].params : kNone;
}

bool NavCrowd::setDestination(NavAgentId id, const Vec3& target) { return mImpl->valid(id) && mImpl->request(id, target); }

void NavCrowd::resetPath(NavAgentId id) {
    Impl& m = *mImpl;
    if (!m.valid(id)) return;
    m.agents[size_t(id)].hasDestination = false;
    m.agents[size_t(id)].route.clear();
    m.crowd->resetMoveTarget(id);
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    // Only a flag: the next update() sees it in topSpeed() and pushes a top speed of 0 or the
    // normal one.
    if (mImpl->valid(id)) mImpl->agents[size_t(id)].stopped = stopped;
}
bool NavCrowd::isStopped(NavAgentId id) const { return mImpl->valid(id) && mImpl->agents[size_t(id)].stopped; }

bool NavCrowd::warp(NavAgentId id, const Vec3& position) {
    Impl& m = *mImpl;
    Vec3  onMesh;
    if (!m.valid(id)) return false;
    const dtPolyRef ref = m.snap(position, onMesh);
    if (!ref) return false;
    if (m.planner->currentAgent() == id) m.planner->restart();
    // The same reset dtCrowd::addAgent does, keeping the agent's slot and so its id.
    dtCrowdAgent& ag = m.editable(id);
    ag.corridor.reset(ref, &onMesh.x);
    ag.boundary.reset();
    ag.partial          = false;
    ag.topologyOptTime  = 0;
    ag.targetReplanTime = 0;
    ag.nneis            = 0;
    ag.desiredSpeed     = 0;
    ag.ncorners         = 0;
    // Clears the desired, the adjusted and the actual velocity, so the agent does not drift from
    // its new place with its old motion.
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, &onMesh.x);
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    // Comes last, since the route and target belong to the place the agent has left.
    resetPath(id);
    return true;
}

void NavCrowd::update(float deltaTime) {
    Impl& m = *mImpl;
    if (m.mesh.revision() != m.seenRevision) {
        m.seenRevision = m.mesh.revision();
        m.replanStalePaths();
    }
    m.planner->update(*m.crowd, m.mesh.impl().filter, m.iterations, m.iterations * kSearchShareUpdates,
                      [&m](const PlannedPath& p) { m.adopt(p); });
    for (int id = 0; id < int(m.agents.size()); ++id) {
        Impl::Agent& a = m.agents[size_t(id)];
        if (!a.used) continue;
        m.refill(id);
        const float speed = m.topSpeed(a, m.agent(id));
        if (speed != a.appliedSpeed) {
            const dtCrowdAgentParams p = m.crowdParams(a.params, speed);
            m.crowd->updateAgentParameters(id, &p);
            a.appliedSpeed = speed;
        }
    }
    if (deltaTime <= 0) return;
    m.crowd->update(deltaTime, nullptr);

    for (int id = 0; id < int(m.agents.size()); ++id) {
        Impl::Agent& a = m.agents[size_t(id)];
        if (!a.used || !a.hasDestination) continue;
        const dtCrowdAgent& ag = m.agent(id);
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || !a.route.empty() || !Impl::corridorReachesTarget(ag)) continue;
        const float left = distanceToCorridorEnd(ag);
        if (left >= 0 && left <= a.params.stoppingDistance + kArrivalTolerance) m.crowd->resetMoveTarget(id);
    }
}

Vec3 NavCrowd::position(NavAgentId id) const { return mImpl->valid(id) ? toVec3(mImpl->agent(id).npos) : Vec3(0.0f); }
Vec3 NavCrowd::velocity(NavAgentId id) const { return mImpl->valid(id) ? toVec3(mImpl->agent(id).vel) : Vec3(0.0f); }

NavAgentPath NavCrowd::pathState(NavAgentId id) const {
    if (!mImpl->valid(id) || !mImpl->agents[size_t(id)].hasDestination) return NavAgentPath::None;
    switch (mImpl->agent(id).targetState) {
    case DT_CROWDAGENT_TARGET_VALID: return NavAgentPath::Valid;
    case DT_CROWDAGENT_TARGET_FAILED: return NavAgentPath::Failed;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return NavAgentPath::Pending;
    default: return NavAgentPath::None;
    }
}

bool NavCrowd::isPathPartial(NavAgentId id) const {
    if (!hasPath(id)) return false;
    const dtCrowdAgent& ag = mImpl->agent(id);
    // adopt() moves the crowd's target to the nearest reachable point. Should the crowd later
    // replan to that point and clear its own flag, the distance from the requested destination
    // still shows the path falls short.
    return ag.partial || glm::distance(toVec3(ag.targetPos), mImpl->agents[size_t(id)].destination) > kSameSpot;
}

Vec3 NavCrowd::destination(NavAgentId id) const {
    return mImpl->valid(id) ? mImpl->agents[size_t(id)].destination : Vec3(0.0f);
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    switch (pathState(id)) {
    case NavAgentPath::None: return 0;
    case NavAgentPath::Pending:
    case NavAgentPath::Failed: return kUnknownDistance;
    case NavAgentPath::Valid: break;
    }
    const dtCrowdAgent& ag = mImpl->agent(id);
    // The cheap case near the goal: the corners the crowd already holds reach it, so no path has
    // to be straightened.
    if (mImpl->agents[size_t(id)].route.empty() && Impl::corridorReachesTarget(ag))
        if (const float left = distanceToCorridorEnd(ag); left >= 0) return left;
    const NavPath path{PathStatus::Complete, pathCorners(id)};
    // A route cut short by its length: the rest is at least the straight line to the goal.
    const Vec3 end = path.corners.empty() ? toVec3(ag.npos) : path.corners.back();
    return path.length() + glm::distance(end, toVec3(ag.targetPos));
}

std::vector<Vec3> NavCrowd::pathCorners(NavAgentId id) const {
    if (!hasPath(id)) return {};
    const dtCrowdAgent&          ag    = mImpl->agent(id);
    const std::vector<dtPolyRef> polys = mImpl->fullPath(id);
    const Vec3                   end   = mImpl->pathEnd(id);
    // Detour writes into a buffer of full size, which is trimmed to the corners found; count
    // starts at 0, so a query that finds none yields an empty list.
    std::vector<Vec3>            corners(static_cast<size_t>(kMaxCorners));
    int                          count = 0;
    mImpl->planner->query().findStraightPath(ag.npos, &end.x, polys.data(), int(polys.size()), &corners[0].x, nullptr,
                                             nullptr, &count, kMaxCorners);
    corners.resize(size_t(count));
    return corners;
}

int  NavCrowd::agentCount() const { return mImpl->count; }
// At least one expansion per update, so waiting paths keep making progress.
void NavCrowd::setPathIterationsPerUpdate(int iterations) { mImpl->iterations = std::max(1, iterations); }

NavSearchStats NavCrowd::searchStats() const {
    NavSearchStats stats = mImpl->planner->stats();
    stats.shifted        = mImpl->shifted;
    return stats;
}

} // namespace engine::nav
