/*
 * Keeps an object and its crowd agent in step: the crowd does the planning and moving, and this
 * code carries positions, settings and commands between the two. Being enabled only puts the agent
 * on NavigationSystem's list; join() later gives it a crowd slot. Until then destinations and the
 * stopped flag are held here and handed over on joining. Each frame beforeStep() passes outside
 * changes to the crowd, the crowd moves, and afterStep() writes the result back. mPlacedAt links
 * the two steps, as it tells the agent's own moves from those of other code.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>

namespace engine::nav {

namespace {
// A direction taken from a velocity near zero is unstable and would make a halting agent twitch.
constexpr float kTurnMinSpeed     = 0.1f;  ///< m/s; slower agents keep their heading.
constexpr float kMovedFromOutside = 1e-3f; ///< Metres the object may drift before it counts as moved.
} // namespace

BOCAGE_REGISTER(NavMeshAgent, engine::Component) {
    t.setting("speed", &NavMeshAgent::speed);
    t.setting("acceleration", &NavMeshAgent::acceleration);
    t.setting("angularSpeed", &NavMeshAgent::angularSpeed);
    t.setting("stoppingDistance", &NavMeshAgent::stoppingDistance, range::kLength);
    t.setting("radius", &NavMeshAgent::radius, range::kLength);
    t.setting("height", &NavMeshAgent::height, range::kLength);
    t.setting("autoBraking", &NavMeshAgent::autoBraking);
    t.setting("updateRotation", &NavMeshAgent::updateRotation);
    t.method("MoveTo", &NavMeshAgent::moveTo);
    t.method("ResetPath", &NavMeshAgent::resetPath);
    t.method("Stop", &NavMeshAgent::stop);
    t.method("Resume", &NavMeshAgent::resume);
}

// The agent has no crowd slot yet when this returns, so a setDestination() made straight
// afterwards goes into mPendingTarget.
void NavMeshAgent::OnEnable() { world().system<NavigationSystem>().addAgent(*this); }
void NavMeshAgent::OnDisable() { world().system<NavigationSystem>().removeAgent(*this); }

NavCrowd* NavMeshAgent::crowd() const { return mAgent == kNoAgent ? nullptr : mCrowd; }

NavAgentParams NavMeshAgent::agentParams() const {
    return {radius, height, speed, acceleration, stoppingDistance, autoBraking};
}

// Off the mesh the target is stored unchecked, so true then means it was kept, not that a navmesh
// lies near it.
bool NavMeshAgent::setDestination(const Vec3& target) {
    if (NavCrowd* c = crowd()) return c->setDestination(mAgent, target);
    mPendingTarget    = target;
    mHasPendingTarget = true;
    return true;
}

// The position is read once; a target that moves on is not followed. Null is ignored and the
// current path stays.
void NavMeshAgent::moveTo(Object* target) {
    if (target) setDestination(target->transform().position());
}

// The held target is cleared too, or an agent still waiting for a navmesh would set off on
// joining.
void NavMeshAgent::resetPath() {
    mHasPendingTarget = false;
    if (NavCrowd* c = crowd()) c->resetPath(mAgent);
}

void NavMeshAgent::setStopped(bool stopped) {
    mStopped = stopped;
    if (NavCrowd* c = crowd()) c->setStopped(mAgent, stopped);
}

// False has two outcomes: without a crowd the object is still moved to the raw position, while a
// refusal by the crowd leaves the object where it was.
bool NavMeshAgent::warp(const Vec3& position) {
    NavCrowd* c = crowd();
    if (!c) {
        transform().setPosition(position);
        return false;
    }
    if (!c->warp(mAgent, position)) return false;
    mHasPendingTarget = false;
    // Recording the snapped position keeps the next beforeStep() from taking this move for one
    // made by game code.
    mPlacedAt         = c->position(mAgent);
    transform().setPosition(mPlacedAt);
    return true;
}

bool NavMeshAgent::hasPath() const { return crowd() && mCrowd->hasPath(mAgent); }
bool NavMeshAgent::pathPending() const {
    return crowd() ? mCrowd->pathState(mAgent) == NavAgentPath::Pending : mHasPendingTarget;
}
bool NavMeshAgent::isPathPartial() const { return crowd() && mCrowd->isPathPartial(mAgent); }
Vec3 NavMeshAgent::destination() const { return crowd() ? mCrowd->destination(mAgent) : mPendingTarget; }
Vec3 NavMeshAgent::velocity() const { return crowd() ? mCrowd->velocity(mAgent) : Vec3(0.0f); }
float NavMeshAgent::remainingDistance() const {
    if (crowd()) return mCrowd->remainingDistance(mAgent);
    // A waiting target gives kUnknownDistance rather than 0, so a test such as remainingDistance()
    // < 1 does not report arrival before the walk has begun.
    return mHasPendingTarget ? kUnknownDistance : 0.0f;
}
std::vector<Vec3> NavMeshAgent::pathCorners() const { return crowd() ? mCrowd->pathCorners(mAgent) : std::vector<Vec3>{}; }

bool NavMeshAgent::join(NavCrowd& c) {
    const Vec3 at = transform().position();
    mAgent        = c.add(at, agentParams());
    if (mAgent == kNoAgent) {
        // A waiting agent tries to join again each frame; the flag limits the warning to one until
        // a join succeeds.
        if (!mWarnedOffMesh)
            log::warning("NavMeshAgent on '" + object().name() + "': no navmesh within reach of (" + std::to_string(at.x) +
                         ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "), or the crowd is full; it waits");
        mWarnedOffMesh = true;
        return false;
    }
    mWarnedOffMesh = false;
    mCrowd         = &c;
    mPlacedAt      = c.position(mAgent);
    transform().setPosition(mPlacedAt);
    // A fresh crowd slot knows nothing of earlier commands, so the stopped state and the held
    // destination are passed on again.
    c.setStopped(mAgent, mStopped);
    if (mHasPendingTarget) c.setDestination(mAgent, mPendingTarget);
    mHasPendingTarget = false;
    return true;
}

// The destination must be read before remove(), while the slot still exists. Without a slot this
// changes no held target, so calling it twice does no harm.
void NavMeshAgent::leave() {
    if (NavCrowd* c = crowd()) {
        // A destination being walked to is taken up again on the next navmesh.
        if (c->pathState(mAgent) != NavAgentPath::None) {
            mPendingTarget    = c->destination(mAgent);
            mHasPendingTarget = true;
        }
        c->remove(mAgent);
    }
    mAgent = kNoAgent;
    mCrowd = nullptr;
}

void NavMeshAgent::beforeStep(NavCrowd& c) {
    const Vec3 at = transform().position();
    // Measured from where the agent last put the object: a shift of 0.0005 m is ignored, one of
    // 0.01 m warps the agent.
    if (glm::distance(at, mPlacedAt) > kMovedFromOutside) {
        // Game code moved the object: the agent follows it there, keeping its destination, or
        // waits off the mesh (as a new agent would) when it was moved away from the mesh.
        const bool walking = c.pathState(mAgent) != NavAgentPath::None;
        // State and destination are read ahead of the warp, which may drop the path they come
        // from.
        const Vec3 target  = c.destination(mAgent);
        if (!c.warp(mAgent, at)) {
            leave();
            return;
        }
        if (walking) c.setDestination(mAgent, target);
    }
    // Comparing every frame lets game code write the public fields directly; a changed speed
    // reaches the crowd at the next step.
    if (const NavAgentParams wanted = agentParams(); !(wanted == c.params(mAgent))) c.setParams(mAgent, wanted);
}

void NavMeshAgent::afterStep(NavCrowd& c, float deltaTime) {
    mPlacedAt       = c.position(mAgent);
    const Vec3 v    = c.velocity(mAgent);
    // Only the horizontal part counts, so walking up a slope does not pitch the object. The speed
    // test below also keeps a zero vector away from normalize().
    const Vec3 flat = Vec3(v.x, 0.0f, v.z);
    if (!updateRotation || glm::length(flat) < kTurnMinSpeed) {
        transform().setPosition(mPlacedAt);
        return;
    }
    const Quat facing = math::lookRotation(glm::normalize(flat));
    // The turn is capped by time: 120 degrees/s over a 0.02 s frame allows 2.4 degrees.
    const Quat turned = math::rotateTowards(transform().rotation(), facing, angularSpeed * deltaTime);
    transform().setPositionAndRotation(mPlacedAt, turned);
}

} // namespace engine::nav
