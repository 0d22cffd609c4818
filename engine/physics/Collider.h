#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or
// an ancestor and moves with it; without one it is static (moved only through its Transform).
// Its layer is its object's layer, and every collider keeps its identity in queries and contacts
// even when several share one body.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsWorld;
}

class Collider : public Component {
    BOCAGE_COMPONENT(Collider)
public:
    /// Reports overlaps as trigger calls instead of colliding.
    bool isTrigger = false;

    /// Geometry in this object's frame with its world scale applied.
    virtual ShapeDesc shape() const = 0;

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// True when the world point lies inside this collider (open surfaces contain nothing).
    bool containsPoint(const Vec3& worldPoint) const;
    /// World-space bounds, metres.
    void worldBounds(Vec3& min, Vec3& max) const;
    /// Position and rotation of the collider's frame (its object's, without scale).
    virtual Mat4 frame() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Slot of this collider in its world's physics system while enabled, else -1.
    int physicsId() const { return mPhysicsId; }

private:
    friend class physics_detail::PhysicsWorld;
    int        mPhysicsId = -1;
    Rigidbody* mOwner     = nullptr; ///< Resolved by the physics system.
};

} // namespace engine
