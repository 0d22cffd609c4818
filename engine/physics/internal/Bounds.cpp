/*
 * Keeps unusable boxes out of Bullet's broadphase by swapping them for a single far point before
 * the base class stores them, and logs the component concerned. Creation and every later update
 * pass the same test, so a parked object returns as soon as an update brings usable bounds. The
 * log finds its component through the collision object's user index and pointer.
 */
#include "engine/physics/internal/Bounds.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SettingCodec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Records.h"

#include <string>

namespace engine::physics_detail {

namespace {
std::string vectorText(const btVector3& v) {
    return "(" + detail::numberText(v.x()) + ", " + detail::numberText(v.y()) + ", " + detail::numberText(v.z()) + ")";
}
// The flag belongs to the caller's Slot or Body record, so it outlasts the call.
void reportOnce(bool& reported, const Component& c, const std::string& fault) {
    if (reported) return;
    reported = true;
    log::error("physics: " + c.type().name() + " on '" + objectPathOf(&c.object()) + "' " + fault + ": it is left out of collisions and queries");
}
} // namespace

void reportUnusableBounds(const btCollisionObject& o, const btVector3& lo, const btVector3& hi) {
    const std::string fault = "has bounds " + vectorText(lo) + " to " + vectorText(hi) + ", not finite or beyond " +
                              detail::numberText(kMaxWorldCoordinate) + " m";
    // The tag must be checked before the cast, because the user pointer carries no type.
    if (o.getUserIndex() == kTagSlot) {
        auto* s = static_cast<Slot*>(o.getUserPointer());
        reportOnce(s->boundsReported, *s->collider, fault);
    } else if (o.getUserIndex() == kTagBody) {
        auto* b = static_cast<Body*>(o.getUserPointer());
        reportOnce(b->boundsReported, *b->rigidbody, fault);
    }
}

// Shares its flag with the bounds report: a slot logged for either fault stays quiet about the
// other.
void reportUnusableShape(Slot& s, const char* fault) {
    reportOnce(s.boundsReported, *s.collider, fault);
}

btBroadphaseProxy* GuardedBroadphase::createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user,
                                                  int group, int mask, btDispatcher* dispatcher) {
    if (usableBounds(lo, hi)) return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher);
    reportUnusableBounds(*static_cast<btCollisionObject*>(user), lo, hi);
    // The parking point, 2e7 on each axis, lies past the 1e7 limit, so no usable box can equal it.
    return btDbvtBroadphase::createProxy(parking(), parking(), shapeType, user, group, mask, dispatcher);
}

void GuardedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) {
    if (usableBounds(lo, hi)) return btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
    reportUnusableBounds(*static_cast<btCollisionObject*>(proxy->m_clientObject), lo, hi);
    btDbvtBroadphase::setAabb(proxy, parking(), parking(), dispatcher);
}

} // namespace engine::physics_detail
