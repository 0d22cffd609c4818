#pragma once
// Walks its object over the world's navmesh: give it a destination and it plans a path,
// steers round other agents, moves the object along and turns it to face where it goes.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/nav/NavCrowd.h"

#include <vector>

namespace engine::nav {

class NavMeshAgent : public Component {
    BOCAGE_COMPONENT(NavMeshAgent)
public:
    float speed            = 3.5f;   ///< Top speed, m/s.
    float acceleration     = 8.0f;   ///< m/s².
    float angularSpeed     = 120.0f; ///< Turn rate toward the direction of travel, degrees/s.
    float stoppingDistance = 0.0f;   ///< Stops this far short of the destination, metres.
    float radius           = 0.5f;   ///< Metres, for keeping clear of other agents.
    float height           = 2.0f;   ///< Metres.
    bool  autoBraking      = true;   ///< Slows in time to stop at the destination.
    bool  updateRotation   = true;   ///< Turns the object to face its direction of travel.

    /// Plans a path to the navmesh point nearest `target`. False when no navmesh is near it;
    /// before the agent is on a navmesh the destination is kept until it is.
    bool setDestination(const Vec3& target);
    /// Walks to where `target` is now; for calls by name.
    void moveTo(Object* target);
    /// Drops the path; the agent slows to a halt.
    void resetPath();
    /// Stopping keeps the path but brakes to a halt until resumed.
    void setStopped(bool stopped);
    bool isStopped() const { return mStopped; }
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    /// Moves the agent and its object to the navmesh point nearest `position`, dropping the path.
    bool warp(const Vec3& position);

    /// On a navmesh and moving with the crowd.
    bool isOnNavMesh() const { return mAgent != kNoAgent; }
    bool hasPath() const;
    bool pathPending() const;
    bool isPathPartial() const;
    /// The destination as snapped to the navmesh.
    Vec3 destination() const;
    Vec3 velocity() const; ///< m/s.
    /// Metres left along the path; 0 without one, infinity while it is planned.
    float remainingDistance() const;
    /// The path as corners from the agent's position to its end.
    std::vector<Vec3> pathCorners() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavAgentParams agentParams() const;
    NavCrowd*      crowd() const;
    /// Joins `crowd` where the object stands; false while no navmesh is within reach.
    bool join(NavCrowd& crowd);
    void leave();
    /// Before the crowd moves: warps when the object was moved from outside, passes on settings.
    void beforeStep(NavCrowd& crowd);
    /// After the crowd moves: places and turns the object.
    void afterStep(NavCrowd& crowd, float deltaTime);

    NavAgentId mAgent = kNoAgent;
    NavCrowd*  mCrowd = nullptr;
    Vec3       mPlacedAt{0.0f};  ///< Where this agent last put its object.
    Vec3       mPendingTarget{0.0f};
    bool       mHasPendingTarget = false;
    bool       mStopped          = false;
    bool       mWarnedOffMesh    = false;
};

} // namespace engine::nav
