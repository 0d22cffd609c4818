#include "engine/nav/detail/CrowdPlanner.h"

#include "engine/nav/detail/NavMeshImpl.h"

#include <DetourCommon.h>

#include <algorithm>

namespace engine::nav::detail {

bool awaitsPath(const dtCrowdAgent& agent) {
    // Requests the crowd already queued are taken over too: its queue finishes a few paths a
    // second, and the result it would have delivered simply expires.
    return agent.active && (agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                            agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                            agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

CrowdPlanner::CrowdPlanner(const dtNavMesh& mesh, int maxPath)
    : mMesh(mesh), mQuery(dtAllocNavMeshQuery()), mPath(size_t(maxPath)) {
    mQuery->init(&mesh, kQueryNodes);
}

void CrowdPlanner::update(dtCrowd& crowd, const dtQueryFilter& filter, int iterations, int searchShare,
                          const std::function<void(const PlannedPath&)>& deliver) {
    const int agents  = crowd.getAgentCount();
    int       scanned = 0;
    while (iterations > 0) {
        if (mAgent < 0) {
            bool found = false;
            while (!found && scanned < agents) {
                const int agent = mCursor;
                mCursor         = (mCursor + 1) % agents;
                ++scanned;
                found = awaitsPath(*crowd.getAgent(agent)) && start(crowd, agent, filter);
            }
            if (!found) return;
        }
        int            done   = 0;
        const dtStatus status = mQuery->updateSlicedFindPath(std::min(iterations, searchShare - mSpent), &done);
        iterations -= std::max(done, 1);
        mSpent += std::max(done, 1);
        const bool stopped = dtStatusInProgress(status) && mSpent >= searchShare;
        if (dtStatusInProgress(status) && !stopped) return;
        finish(crowd, status, stopped, deliver);
        mAgent = -1;
    }
}

void CrowdPlanner::restart() {
    if (mAgent >= 0) tally(false);
    mAgent = -1;
}

void CrowdPlanner::tally(bool stopped) {
    ++mStats.searches;
    mStats.iterations += uint64_t(mSpent);
    mStats.longest = std::max(mStats.longest, mSpent);
    if (stopped) ++mStats.stopped;
}

bool CrowdPlanner::start(dtCrowd& crowd, int agent, const dtQueryFilter& filter) {
    const dtCrowdAgent& ag    = *crowd.getAgent(agent);
    const dtPolyRef     start = ag.corridor.getFirstPoly();
    // An agent on a polygon that was just rebuilt is re-placed by the crowd's next update.
    if (!mMesh.isValidPolyRef(start) || !mMesh.isValidPolyRef(ag.targetRef)) return false;
    if (dtStatusFailed(mQuery->initSlicedFindPath(start, ag.targetRef, ag.npos, ag.targetPos, &filter))) return false;
    mAgent   = agent;
    mSpent   = 0;
    mGoalRef = ag.targetRef;
    dtVcopy(mGoal, ag.targetPos);
    return true;
}

void CrowdPlanner::finish(dtCrowd& crowd, dtStatus searchStatus, bool stopped,
                          const std::function<void(const PlannedPath&)>& deliver) {
    tally(stopped);
    dtCrowdAgent& ag = *crowd.getEditableAgent(mAgent);
    // A new destination arrived while searching: the scan will plan for that one instead.
    const bool sameRequest = awaitsPath(ag) && ag.targetRef == mGoalRef && dtVequal(ag.targetPos, mGoal);
    if (!sameRequest || dtStatusFailed(searchStatus)) return;
    int            count  = 0;
    const dtStatus status = mQuery->finalizeSlicedFindPath(mPath.data(), &count, int(mPath.size()));
    if (dtStatusFailed(status) || count == 0) {
        ag.targetState = DT_CROWDAGENT_TARGET_FAILED;
        return;
    }
    // The agent may have walked on while a long search ran over several updates.
    const dtPolyRef* at = std::find(mPath.data(), mPath.data() + count, ag.corridor.getFirstPoly());
    if (at == mPath.data() + count) return;
    deliver({mAgent, at, count - int(at - mPath.data()), stopped || dtStatusDetail(status, DT_BUFFER_TOO_SMALL)});
}

} // namespace engine::nav::detail
