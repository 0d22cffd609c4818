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

    /// Geometry in this object's frame with its world scale applied. Kept from call to call and
    /// made again only when a setting it comes from or the world scale changed.
    const ShapeDesc& shape() const;
    /// Changes whenever `shape()` made the geometry again.
    uint32_t shapeVersion() const {
        shape();
        return mShapeVersion;
    }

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

protected:
    /// The settings a collider's geometry is made from; the same inputs and world scale make the
    /// same geometry. Each kind fills the fields it has.
    struct ShapeInputs {
        Vec3        center{0.0f};
        Vec3        size{0.0f};
        float       radius = 0, height = 0;
        int         axis   = 0;
        bool        convex = false;
        const void* asset  = nullptr;
        bool operator==(const ShapeInputs&) const = default;
    };
    virtual ShapeInputs shapeInputs() const = 0;
    /// Makes the geometry from the settings and the world scale `scale` (signed, as lossyScale).
    virtual ShapeDesc makeShape(const Vec3& scale) const = 0;

private:
    friend class physics_detail::PhysicsWorld;
    mutable ShapeDesc   mShape;
    mutable ShapeInputs mShapeInputs;
    mutable Vec3        mShapeScale{0.0f};
    mutable uint32_t    mShapeVersion = 0; ///< 0: not made yet.
    int        mPhysicsId = -1;
    Rigidbody* mOwner     = nullptr; ///< Resolved by the physics system.
};

} // namespace engine
