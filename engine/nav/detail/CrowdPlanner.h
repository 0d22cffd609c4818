#pragma once
// Plans the paths crowd agents are waiting for, in full and within an iteration budget per
// update. DetourCrowd alone plans a few agents per update with short searches, which leaves
// hundreds of agents standing for seconds after they are all given destinations at once.

#include "engine/nav/detail/DetourPtr.h"

#include <functional>
#include <vector>

namespace engine::nav::detail {

/// A finished search for one agent's current move request.
struct PlannedPath {
    int              agent = -1;
    const dtPolyRef* polys = nullptr; ///< From the polygon the agent stands on.
    int              count = 0;
    bool             cutShort = false; ///< Longer than the planner keeps; ends on the way to the goal.
};

class CrowdPlanner {
public:
    /// Paths of up to `maxPath` polygons.
    CrowdPlanner(const dtNavMesh& mesh, int maxPath);

    /// Plans for agents whose move request is waiting, spending up to `iterations` A* node
    /// expansions and handing each finished path to `deliver`; a search that runs out carries
    /// over to the next update. An agent with no path to its goal gets the failed state.
    void update(dtCrowd& crowd, const dtQueryFilter& filter, int iterations,
                const std::function<void(const PlannedPath&)>& deliver);
    /// Abandons the search in progress (the mesh changed, or its agent went away).
    void restart() { mAgent = -1; }
    int  currentAgent() const { return mAgent; }
    /// A query for read-only questions between updates; it does not disturb a search in progress.
    dtNavMeshQuery& query() const { return *mQuery; }

private:
    bool start(dtCrowd& crowd, int agent, const dtQueryFilter& filter);
    void finish(dtCrowd& crowd, dtStatus status, const std::function<void(const PlannedPath&)>& deliver);

    const dtNavMesh&       mMesh;
    NavQueryPtr            mQuery;
    std::vector<dtPolyRef> mPath;
    int                    mAgent   = -1; ///< Agent of the search in progress.
    int                    mCursor  = 0;  ///< Where the next scan for waiting agents begins.
    dtPolyRef              mGoalRef = 0;
    float                  mGoal[3] = {};
};

/// Whether the crowd has a move request of this agent that still needs a path.
bool awaitsPath(const dtCrowdAgent& agent);

} // namespace engine::nav::detail
