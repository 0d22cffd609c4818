#pragma once
// What contact calls and queries report.

#include "engine/core/Types.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Object;

/// One point of a contact between two colliders.
struct ContactPoint {
    Vec3      point{0.0f};  ///< World position, metres.
    Vec3      normal{0.0f}; ///< Unit, from the other surface toward this collider.
    float     separation = 0; ///< Metres, negative while the surfaces overlap.
    Collider* thisCollider  = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact as one side of it sees it (OnCollisionEnter, Stay and Exit).
struct Collision {
    Collider*  thisCollider = nullptr;
    Collider*  collider     = nullptr; ///< The other collider.
    Rigidbody* rigidbody    = nullptr; ///< The other collider's body, or null when it is static.
    Object*    object       = nullptr; ///< The other collider's object.
    /// Velocity of the other body relative to this one before the solver acted, m/s.
    Vec3 relativeVelocity{0.0f};
    /// Impulse the solver applied to this side over the step, N·s.
    Vec3                      impulse{0.0f};
    std::vector<ContactPoint> contacts; ///< Empty on exit.
};

/// A query hit.
struct RaycastHit {
    Collider*  collider  = nullptr;
    Rigidbody* rigidbody = nullptr; ///< Null when the collider is static.
    Object*    object    = nullptr; ///< The collider's object.
    Vec3       point{0.0f};         ///< World position, metres.
    Vec3       normal{0.0f};        ///< Unit surface normal at the point.
    float      distance = 0;        ///< Metres along the ray (or sweep) from its origin.
};

} // namespace engine
