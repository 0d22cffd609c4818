#pragma once
// Plans the paths crowd agents are waiting for, in full and within an iteration budget per
// update. DetourCrowd alone plans a few agents per update with short searches, which leaves
// hundreds of agents standing for seconds after they are all given destinations at once.

#include "engine/nav/NavCrowd.h"
#include "engine/nav/detail/DetourPtr.h"

#include <functional>
#include <vector>

namespace engine::nav::detail {

/// A finished search for one agent's current move request.
struct PlannedPath {
    int              agent = -1;
    const dtPolyRef* polys = nullptr; ///< From the polygon the agent stands on.
    int              count = 0;
    /// Ends on the way to the goal: longer than the planner keeps, or the search used up its
    /// share before it got there.
    bool cutShort = false;
};

class CrowdPlanner {
public:
    /// Paths of up to `maxPath` polygons.
    CrowdPlanner(const dtNavMesh& mesh, int maxPath);

    /// Plans for agents whose move request is waiting, spending up to `iterations` A* node
    /// expansions and handing each finished path to `deliver`; a search that runs out carries
    /// over to the next update. A search that has spent `searchShare` expansions hands over
    /// the path to the polygon nearest the goal it found, so that one far goal cannot hold up
    /// the agents behind it. An agent with no path to its goal gets the failed state.
    void update(dtCrowd& crowd, const dtQueryFilter& filter, int iterations, int searchShare,
                const std::function<void(const PlannedPath&)>& deliver);
    /// Abandons the search in progress (the mesh changed, or its agent went away).
    void restart();
    int  currentAgent() const { return mAgent; }
    /// A query for read-only questions between updates; it does not disturb a search in progress.
    dtNavMeshQuery&     query() const { return *mQuery; }
    const NavSearchStats& stats() const { return mStats; }

private:
    bool start(dtCrowd& crowd, int agent, const dtQueryFilter& filter);
    void tally(bool stopped);
    void finish(dtCrowd& crowd, dtStatus status, bool stopped, const std::function<void(const PlannedPath&)>& deliver);

    const dtNavMesh&       mMesh;
    NavQueryPtr            mQuery;
    std::vector<dtPolyRef> mPath;
    int                    mAgent   = -1; ///< Agent of the search in progress.
    int                    mSpent   = 0;  ///< Expansions the search in progress has taken.
    int                    mCursor  = 0;  ///< Where the next scan for waiting agents begins.
    dtPolyRef              mGoalRef = 0;
    float                  mGoal[3] = {};
    NavSearchStats         mStats;
};

/// Whether the crowd has a move request of this agent that still needs a path.
bool awaitsPath(const dtCrowdAgent& agent);

} // namespace engine::nav::detail
