/*
 * Forwards queries and collision rules to the physics system of whichever world is current, so
 * callers need not hold a world themselves. Nothing is stored here: each call looks the system up
 * and passes its arguments on unchanged.
 */
#pragma once
// Shorthands for the queries and rules of the current world's physics, as game code uses them.

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine::physics {

// The lookup is repeated on each call, so a change of current world takes effect at once. Code
// that keeps the returned reference stays with the old world's system.
inline PhysicsSystem& system() { return World::current().system<PhysicsSystem>(); }

// By default the ignored layer and triggers are left out, here and in the other queries; a caller
// that wants trigger zones on that layer must change both the mask and the flag.
inline bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = PhysicsSystem::kUnlimited,
                    LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false) {
    return system().raycast(origin, direction, hit, maxDistance, layers, includeTriggers);
}
inline std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = PhysicsSystem::kUnlimited,
                                          LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false) {
    return system().raycastAll(origin, direction, maxDistance, layers, includeTriggers);
}
// The two end points bound the query, so it takes no maximum distance.
inline bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask layers = layer::kDefaultQueryMask,
                     bool includeTriggers = false) {
    return system().linecast(start, end, hit, layers, includeTriggers);
}
inline bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                       float maxDistance = PhysicsSystem::kUnlimited, LayerMask layers = layer::kDefaultQueryMask,
                       bool includeTriggers = false) {
    return system().sphereCast(origin, radius, direction, hit, maxDistance, layers, includeTriggers);
}
inline std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask layers = layer::kDefaultQueryMask,
                                            bool includeTriggers = false) {
    return system().overlapSphere(center, radius, layers, includeTriggers);
}
// Writes into storage supplied by the caller, whereas the overload above returns a new vector.
inline int overlapSphere(const Vec3& center, float radius, std::span<Collider*> out, LayerMask layers = layer::kDefaultQueryMask,
                         bool includeTriggers = false) {
    return system().overlapSphere(center, radius, out, layers, includeTriggers);
}
// The rule goes to the world that is current at the time of the call.
inline void ignoreLayerCollision(int a, int b, bool ignore = true) { system().ignoreLayerCollision(a, b, ignore); }
inline void ignoreCollision(Collider& a, Collider& b, bool ignore = true) { system().ignoreCollision(a, b, ignore); }

} // namespace engine::physics
