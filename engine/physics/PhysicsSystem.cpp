/*
 * Runs one world's physics step and answers its scene queries by handing both to the PhysicsWorld
 * it owns. A ray or sweep query first reduces its direction to unit length, then prepareQuery
 * brings the scene up to date, then PhysicsWorld searches under a layer and trigger filter. The
 * frame count and fixed time of the last sync are kept, so queries made at the same moment share
 * one sync unless work is pending.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using physics_detail::QueryFilter;

PhysicsSystem::PhysicsSystem() : mWorld(std::make_unique<physics_detail::PhysicsWorld>()) {}
// Defined here, where PhysicsWorld is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::fixedStep(World& world) {
    mOwner = &world;
    mWorld->step(world.time().fixedDeltaTime);
    // The step counts as a sync, so a query right after it syncs again only if work is pending.
    mSyncedFrame     = world.time().frameCount;
    mSyncedFixedTime = world.time().fixedTime;
}

Vec3 PhysicsSystem::gravity() const { return mWorld->gravity(); }
void PhysicsSystem::setGravity(const Vec3& g) { mWorld->setGravity(g); }

const CollisionMatrix& PhysicsSystem::layerMatrix() const { return mWorld->matrix(); }

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) { applyLayerRules({{a, b, ignore}}); }

void PhysicsSystem::applyLayerRules(const std::vector<LayerRule>& rules) {
    // The matrix changes first, so that refreshPairs runs against the new rules.
    mWorld->matrix().apply(rules);
    mWorld->refreshPairs();
}

void PhysicsSystem::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    prepareQuery();
    mWorld->ignorePair(a, b, ignore);
}

bool PhysicsSystem::collisionIgnored(const Collider& a, const Collider& b) { return mWorld->pairIgnored(a, b); }

void PhysicsSystem::syncTransforms() {
    mWorld->sync(false, 0);
    // Before the first step there is no owner, so the current world supplies the clock. With no
    // world at all the stamps are 0 and prepareQuery syncs each time.
    World* w         = mOwner ? mOwner : World::currentOrNull();
    mSyncedFrame     = w ? w->time().frameCount : 0;
    mSyncedFixedTime = w ? w->time().fixedTime : 0;
}

PhysicsStats PhysicsSystem::stats() const { return mWorld->stats(); }

void PhysicsSystem::prepareQuery() {
    World* w = mOwner ? mOwner : World::currentOrNull();
    // The frame stamp starts at its largest value, so the first query syncs. Fixed time is
    // compared too because several fixed steps can fall within one frame.
    if (mWorld->hasPending() || !w || w->time().frameCount != mSyncedFrame || w->time().fixedTime != mSyncedFixedTime)
        syncTransforms();
}

namespace {
/// The unit direction, or false for a zero one.
bool unit(const Vec3& d, Vec3& out) {
    float len = glm::length(d);
    // Written as a negation so that a NaN length is rejected along with zero.
    if (!(len > 0)) return false;
    out = d / len;
    return true;
}
} // namespace

bool PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask layers,
                            bool includeTriggers) {
    Vec3 dir;
    // The negated test also turns away a NaN distance, while the infinite default passes. `hit` is
    // left untouched on this path.
    if (!unit(direction, dir) || !(maxDistance > 0)) return false;
    prepareQuery();
    return mWorld->raycast(origin, dir, maxDistance, QueryFilter{layers, includeTriggers}, hit);
}

void PhysicsSystem::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                               LayerMask layers, bool includeTriggers) {
    // Cleared before the checks, so a rejected ray leaves an empty list and not the hits of an
    // earlier call.
    out.clear();
    Vec3 dir;
    if (!unit(direction, dir) || !(maxDistance > 0)) return;
    prepareQuery();
    mWorld->raycastAll(origin, dir, maxDistance, QueryFilter{layers, includeTriggers}, out);
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layers,
                                                  bool includeTriggers) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, out, maxDistance, layers, includeTriggers);
    return out;
}

bool PhysicsSystem::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask layers, bool includeTriggers) {
    // raycast normalises the difference, so the length is passed separately: (0, 0, 0) to (0, 0,
    // 5) becomes direction (0, 0, 1) and distance 5. Equal points give a zero direction and no
    // hit.
    return raycast(start, end - start, hit, glm::distance(start, end), layers, includeTriggers);
}

bool PhysicsSystem::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                               LayerMask layers, bool includeTriggers) {
    Vec3 dir;
    if (!unit(direction, dir) || !(maxDistance > 0)) return false;
    prepareQuery();
    return mWorld->sphereCast(origin, radius, dir, maxDistance, QueryFilter{layers, includeTriggers}, hit);
}

std::vector<Collider*> PhysicsSystem::overlapSphere(const Vec3& center, float radius, LayerMask layers, bool includeTriggers) {
    std::vector<Collider*> out;
    prepareQuery();
    mWorld->overlapSphere(center, radius, QueryFilter{layers, includeTriggers}, out);
    return out;
}

int PhysicsSystem::overlapSphere(const Vec3& center, float radius, std::span<Collider*> out, LayerMask layers,
                                 bool includeTriggers) {
    prepareQuery();
    mWorld->overlapSphere(center, radius, QueryFilter{layers, includeTriggers}, mScratch);
    // With 3 colliders found and room for 2, the first 2 are copied and 2 is returned, so a full
    // buffer may mean that more were found.
    size_t n = std::min(out.size(), mScratch.size());
    std::copy_n(mScratch.begin(), n, out.begin());
    return int(n);
}

} // namespace engine
