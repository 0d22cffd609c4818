/*
 * Registers enabled colliders with their world's physics and answers point, bounds and ownership
 * queries about them. Point tests and bounds both go through shape(), which remakes the cached
 * geometry when its inputs or the world scale differ, and frame(), which places that geometry
 * without scale. Scale is therefore applied once, inside the shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

BOCAGE_REGISTER(Collider, Component) { t.setting("isTrigger", &Collider::isTrigger); }

void Collider::OnEnable() { world().system<PhysicsSystem>().detail().addCollider(*this); }

void Collider::OnDisable() {
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->detail().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The stored owner counts only while the collider holds a physics slot; otherwise the parent
    // chain is searched, starting at this object.
    if (mPhysicsId >= 0 && mOwner) return mOwner;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

const ShapeDesc& Collider::shape() const {
    const Vec3        scale  = transform().lossyScale();
    const ShapeInputs inputs = shapeInputs();
    if (mShapeVersion == 0 || scale != mShapeScale || !(inputs == mShapeInputs)) {
        mShape       = makeShape(scale);
        mShapeScale  = scale;
        mShapeInputs = inputs;
        ++mShapeVersion;
    }
    return mShape;
}

Mat4 Collider::frame() const {
    const Transform& t = transform();
    return math::trs(t.position(), t.rotation());
}

bool Collider::containsPoint(const Vec3& worldPoint) const {
    return shape::contains(shape(), Vec3(glm::inverse(frame()) * Vec4(worldPoint, 1.0f)));
}

void Collider::worldBounds(Vec3& min, Vec3& max) const {
    Vec3 lo, hi;
    shape::localBounds(shape(), lo, hi);
    Mat4 m = frame();
    min = Vec3(1e30f), max = Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is binary 101, so hi.x, lo.y, hi.z. All eight are
        // needed because rotation can make any corner the extreme one.
        Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        min = glm::min(min, w), max = glm::max(max, w);
    }
}

} // namespace engine
