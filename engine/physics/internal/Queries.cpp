// Ray casts, sweeps and overlap tests that report colliders one by one, even inside a body.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PrimitiveRay.h"
#include "engine/physics/internal/TerrainRay.h"
#include "engine/physics/internal/TerrainSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <map>

namespace engine::physics_detail {

namespace {

/// Hits on surfaces a sweep moves along or away from are not obstacles.
constexpr float kGrazingDot = 1e-3f;

/// The compound child a hit names: Bullet reports it as the triangle index with part -1.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // A null info, or a mesh hit whose part is 0 or more, gives -1, so a mesh's triangle number is
    // not mistaken for a child index.
    return (info && info->m_shapePart == -1) ? info->m_triangleIndex : -1;
}

// The last word on a single collider, where `objectMayMatch` is asked about the whole Bullet
// object. The null test comes first, so callers pass on whatever the slot lookup returned and may
// use the slot once this is true.
bool passes(const PhysicsWorld& w, const Slot* s, const QueryFilter& f) {
    return s && s != f.skip && s->hasGeometry && f.layers.contains(s->layer) && (f.triggers || !s->trigger) &&
           (!f.asCollider || w.slotsMayCollide(*f.asCollider, *s));
}

// Works on the geometry in `applied`, with the point taken into the collider's frame, so a child
// of a compound is tested alone and not with its siblings.
bool containsPoint(const Slot& s, const btVector3& p) {
    return shape::contains(s.applied, toVec(s.worldFrame().invXform(p)));
}

// Needs a slot whose `collider` is set. A collider without an owner gives a null `rigidbody`. A
// normal too short to normalize is passed on as it is, since dividing by its length would give
// garbage.
RaycastHit makeHit(Slot& s, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider  = s.collider;
    h.rigidbody = s.owner ? s.owner->rigidbody : nullptr;
    h.object    = &s.collider->object();
    h.point     = toVec(point);
    h.normal    = toVec(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance  = distance;
    return h;
}

// Takes hits both from Bullet, through `addSingleResult`, and from `RayWalk`, which calls `report`
// itself. With `collectAll` off, each accepted hit shortens the ray; with it on, the fraction
// stays at 1 so that nothing behind a hit is pruned.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& w, const QueryFilter& f, const btVector3& from, const btVector3& to, bool all)
        : world(w), filter(f), from(from), to(to), length((to - from).length()), collectAll(all) {
        // Triangles seen from behind do not count, in keeping with the rule that a ray does not
        // hit what it starts inside.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // A slot with `ownRaycast` is left to `raycastTerrains`; accepting it here too would make
    // `raycastAll` list the same terrain twice.
    bool accepts(const btCollisionObject& o) const {
        if (o.getUserIndex() == kTagSlot && static_cast<const Slot*>(o.getUserPointer())->ownRaycast) return false;
        return world.objectMayMatch(o, filter);
    }

    // Bullet narrows its search to the returned fraction. A rejected hit therefore returns the old
    // value, so that colliders or triangles behind it are still found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Slot* s = world.slotOfHit(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
        if (!passes(world, s, filter) || containsPoint(*s, from)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        report(*s, r.m_collisionObject, r.m_hitFraction, normal);
        return m_closestHitFraction;
    }

    /// Records a hit on a collider that passed the filter.
    void report(Slot& s, const btCollisionObject* o, float fraction, const btVector3& normal) {
        // The fraction runs over the whole ray: 0.25 on a ray of 40 gives a distance of 10.
        RaycastHit hit = makeHit(s, from.lerp(to, fraction), normal, fraction * length);
        if (collectAll) {
            // One collider can report several hits, such as two triangles of a mesh, in no order
            // of distance. The first makes the entry and a later one replaces it only when nearer.
            auto [it, added] = hits.try_emplace(s.id, hit);
            if (!added && hit.distance < it->second.distance) it->second = hit;
            return;
        }
        // An equal fraction passes, so of two hits at the same distance the later one wins, and a
        // hit exactly at the ray's end (fraction 1) counts.
        if (fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        // Bullet's `hasHit()` tests this pointer. It stays null when collecting, so `raycastAll`
        // has to read `hits` instead.
        m_collisionObject    = o;
        best                 = hit;
    }

    const PhysicsWorld&       world;
    // Kept by reference: the filter has to outlive the callback, which each query builds on its
    // own stack.
    const QueryFilter&        filter;
    btVector3                 from, to;
    float                     length;
    bool                      collectAll;
    RaycastHit                best;
    std::map<int, RaycastHit> hits; ///< Nearest hit per collider.
};

/// The collider a Bullet object holds as one box, sphere or capsule, which rays test exactly.
const Slot* primitiveOf(const btCollisionObject& o) {
    // Null sends the object to Bullet's general test. That includes a body that is not `direct`,
    // even if its compound holds only boxes. A `direct` body must have a child, since the first
    // one is read unchecked.
    const Slot* s = nullptr;
    if (o.getUserIndex() == kTagSlot) s = static_cast<const Slot*>(o.getUserPointer());
    else if (o.getUserIndex() == kTagBody && static_cast<const Body*>(o.getUserPointer())->direct)
        s = static_cast<const Body*>(o.getUserPointer())->children.front();
    return (s && isPrimitive(s->applied)) ? s : nullptr;
}

/// Walks the query trees along a ray, testing boxes, spheres and capsules itself and leaving
/// every other shape to Bullet. Only as far as the nearest hit so far still needs looking.
struct RayWalk : QueryIndex::RayVisitor {
    explicit RayWalk(RayCallback& cb) : result(cb) {
        unitDir = toVec((cb.to - cb.from).normalized());
        fromT.setIdentity(), fromT.setOrigin(cb.from);
        toT.setIdentity(), toT.setOrigin(cb.to);
    }

    // The fraction turned into the distance the tree walk prunes by: after a hit at 0.25 on a ray
    // of 40, nodes entered beyond 10 are skipped.
    float reach() const override { return result.m_closestHitFraction * result.length; }

    float visit(btCollisionObject& o) override {
        test(o);
        return reach();
    }

    void test(btCollisionObject& o) {
        // At fraction 0 nothing can be nearer. `accepts` is asked here because the tree walk does
        // not go through `needsCollision`.
        if (result.m_closestHitFraction == 0 || !result.accepts(o)) return;
        const Slot* s = primitiveOf(o);
        if (!s) {
            // Bullet answers through `addSingleResult`, which filters each collider and drops
            // those the ray starts inside.
            btCollisionWorld::rayTestSingle(fromT, toT, &o, o.getCollisionShape(), o.getWorldTransform(), result);
            return;
        }
        // This path bypasses `addSingleResult`, so the collider filter is applied here. The inside
        // test is not needed, as `raycastPrimitive` already misses from within.
        if (!passes(result.world, s, result.filter)) return;
        const btTransform& t = o.getWorldTransform();
        float              distance;
        Vec3               normal;
        // The origin takes the full inverse transform, the direction only the inverse rotation,
        // which for a rotation matrix is its transpose. Lengths are unchanged, so the local
        // distance is also the world distance.
        Vec3               localFrom = toVec(t.invXform(result.from));
        Vec3               localDir  = toVec(t.getBasis().transpose() * toBt(unitDir));
        // The full length is passed, not the current reach; `report` discards a hit behind the
        // best one.
        if (raycastPrimitive(s->applied, localFrom, localDir, result.length, distance, normal))
            result.report(const_cast<Slot&>(*s), &o, distance / result.length, t.getBasis() * toBt(normal));
    }

    RayCallback& result;
    btTransform  fromT, toT;
    Vec3         unitDir;
};

// Keeps the nearest obstacle of a sweep. `skipGrazing` chooses what is ignored: surfaces not
// facing the motion, for `sweep`, or colliders met at the very start, for `sphereCast`.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld& w, const QueryFilter& f, const btVector3& from, const btVector3& to, bool skipGrazing)
        : world(w), filter(f), from(from), dir((to - from).normalized()), skipGrazing(skipGrazing) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.objectMayMatch(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Slot* s = world.slotOfHit(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
        if (!passes(world, s, filter)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // With motion along (1, 0, 0), a floor normal (0, 1, 0) gives 0 and is skipped, while a
        // wall normal (-1, 0, 0) gives -1 and stops the sweep. A contact at fraction 0 still
        // counts if it faces the motion.
        if (skipGrazing && normal.dot(dir) > -kGrazingDot) return m_closestHitFraction;
        // Fraction 0 means the shape touched the collider before moving; the point test also
        // catches a start whose centre lies inside it.
        if (!skipGrazing && (r.m_hitFraction <= 0 || containsPoint(*s, from))) return m_closestHitFraction;
        // Overwrites the earlier hit without comparing fractions, so whoever reports must hand
        // over only hits within `m_closestHitFraction`.
        m_closestHitFraction = r.m_hitFraction;
        hit.hit              = true;
        hit.fraction         = r.m_hitFraction;
        // Despite its name, Bullet fills this member in world space, so it needs no transform.
        hit.point            = toVec(r.m_hitPointLocal);
        hit.normal           = toVec(normal.fuzzyZero() ? normal : normal.normalized());
        hit.slot             = s;
        return r.m_hitFraction;
    }

    const PhysicsWorld& world;
    const QueryFilter&  filter;
    btVector3           from, dir;
    bool                skipGrazing;
    SweepHit            hit;
};

/// Walks the query trees along a sweep, nearest first, and leaves each object it may meet to
/// Bullet's convex cast; the trees hold the colliders Bullet's broadphase leaves out too.
struct SweepWalk : QueryIndex::RayVisitor {
    SweepWalk(const btConvexShape& shape, const btTransform& from, const btTransform& to, SweepCallback& cb)
        : shape(shape), from(from), to(to), length((to.getOrigin() - from.getOrigin()).length()), result(cb) {}

    float reach() const override { return result.m_closestHitFraction * length; }

    float visit(btCollisionObject& o) override {
        // Stops once a hit at the start leaves nothing nearer to find. The object filter is asked
        // here because the trees know only layers and bounds.
        if (result.m_closestHitFraction <= 0 || !result.world.objectMayMatch(o, result.filter)) return reach();
        // The terrain's shape type is the engine's own and has its own sweep; `TerrainHits` feeds
        // the contacts back so that both branches share one set of rules.
        if (o.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            TerrainHits hits(o, result);
            sweepTerrain(shape, from, to, o, hits);
        } else {
            btCollisionWorld::objectQuerySingle(&shape, from, to, &o, o.getCollisionShape(), o.getWorldTransform(), result, 0);
        }
        return reach();
    }

    /// Hands a terrain sweep's contacts to the sweep's callback as Bullet's own sweep would.
    struct TerrainHits : TerrainSweepReceiver {
        TerrainHits(const btCollisionObject& o, SweepCallback& cb) : terrain(o), result(cb) {}
        float closest() const override { return result.m_closestHitFraction; }
        void  report(const TerrainSweepHit& h) override {
            // The info lives on this stack frame, which is enough because the callback reads it
            // during the call and keeps no pointer to it.
            btCollisionWorld::LocalShapeInfo   info{h.part, h.triangle};
            btCollisionWorld::LocalConvexResult r(&terrain, &info, h.normal, h.point, h.fraction);
            result.addSingleResult(r, true);
        }
        const btCollisionObject& terrain;
        SweepCallback&           result;
    };

    const btConvexShape& shape;
    btTransform          from, to;
    float                length;
    SweepCallback&       result;
};

/// Sweeps `shape` from `from` to `to` through the query trees of `layers`; a shape that starts
/// inside a collider does not hit it.
void sweepTrees(QueryIndex& index, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                LayerMask layers, SweepCallback& cb) {
    btVector3 delta = to.getOrigin() - from.getOrigin();
    // Without motion there is no direction to normalize, so the callback keeps its empty hit, even
    // if the shape overlaps something where it stands.
    if (delta.fuzzyZero()) return;
    btVector3 shapeLo, shapeHi;
    // Only the rotation is passed, since the tree walk supplies the position. A sphere of radius
    // 0.5 gives -0.5 to 0.5 on each axis, and every node grows by that.
    shape.getAabb(btTransform(from.getBasis()), shapeLo, shapeHi); // About the shape's origin.
    SweepWalk walk(shape, from, to, cb);
    index.ray(from.getOrigin(), delta.normalized(), layers, walk, shapeLo, shapeHi);
}

/// The collider behind a contact-test wrapper: the first shape up its parents that has one.
Slot* slotOfWrapper(const btCollisionObjectWrapper* w) {
    // A mesh contact arrives on a temporary triangle shape without a user pointer, so the search
    // climbs to the shape that carries one. Shapes tested here must therefore hold a `Slot` or
    // null in that pointer.
    for (; w; w = w->m_parent)
        if (auto* s = static_cast<Slot*>(w->getCollisionShape()->getUserPointer())) return s;
    return nullptr;
}

// Gathers two results from the same contacts: the colliders met, for `overlapSphere`, and the
// deepest contact, for `deepestPenetration`.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld& w, const QueryFilter& f, const btCollisionObject& probe)
        : world(w), filter(f), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.objectMayMatch(*static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may hand over the pair in either order, so the probe is recognised by its
        // address.
        bool                            probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other      = probeFirst ? w1 : w0;
        Slot*                           s          = slotOfWrapper(other);
        // A positive distance is a gap between the shapes; zero is a touch and counts as an
        // overlap.
        if (!passes(world, s, filter) || cp.getDistance() > 0) return 0;
        found.emplace_back(s->id, s);
        // Bullet's normal points from the second object toward the first.
        btVector3 push = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Penetration is a negative distance: contacts at -0.02 and -0.05 leave a depth of 0.05
        // with the second one's direction. A mere touch leaves the depth at 0.
        if (-cp.getDistance() > depth) {
            depth     = -cp.getDistance();
            direction = push;
        }
        return 0;
    }

    const PhysicsWorld&      world;
    const QueryFilter&       filter;
    const btCollisionObject& probe;
    /// By slot id once sorted, so that results come in a stable order; a collider may come twice.
    std::vector<std::pair<int, Slot*>> found;
    float                    depth = 0;
    btVector3                direction{0, 0, 0};
};

} // namespace

// Tests the terrains one after another, without the trees. `dir` must be a unit vector for the
// distances to hold. `hit` receives the nearest terrain, and `all`, when given, one hit for each
// terrain struck.
bool PhysicsWorld::raycastTerrains(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f,
                                   RaycastHit& hit, std::vector<RaycastHit>* all) {
    bool found = false;
    for (Slot* s : mTerrains) {
        if (!passes(*this, s, f)) continue;
        btTransform frame = s->worldFrame();
        Vec3        o     = toVec(frame.invXform(toBt(origin)));
        Vec3        d     = toVec(frame.getBasis().transpose() * toBt(dir));
        float       distance;
        Vec3        normal;
        if (!raycastHeightfield(*s->applied.heightfield, s->applied.scale, o, d, maxDistance, distance, normal)) continue;
        RaycastHit h = makeHit(*s, toBt(origin + dir * distance), frame.getBasis() * toBt(normal), distance);
        if (all) all->push_back(h);
        // `found` is checked first because the caller's `hit` holds nothing meaningful before the
        // first terrain is struck.
        if (!found || distance < hit.distance) hit = h;
        found = true;
    }
    return found;
}

// Terrains come first so that their hit can shorten the ray. With a limit of 100 and ground at 30,
// the trees are walked for 30 only, and a box at 12 is reported at fraction 0.4. On a miss `hit`
// is left untouched.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f, RaycastHit& hit) {
    float      length = std::min(maxDistance, worldReach(origin));
    RaycastHit ground;
    bool       onGround = raycastTerrains(origin, dir, length, f, ground, nullptr);
    // Bullet only needs to look as far as the ground.
    if (onGround) length = ground.distance;
    btVector3   from = toBt(origin), to = toBt(origin + dir * length);
    RayCallback cb(*this, f, from, to, false);
    RayWalk     walk(cb);
    if (length > 0) queryIndex().ray(from, toBt(walk.unitDir), f.layers, walk);
    // The walk ended at the ground, so a collider found by it is no farther and takes precedence,
    // also at equal distance.
    if (cb.hasHit()) hit = cb.best;
    else if (onGround) hit = ground;
    return cb.hasHit() || onGround;
}

// Replaces the contents of `out` with at most one hit per collider from the trees plus the
// terrains' hits, nearest first.
void PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f,
                              std::vector<RaycastHit>& out) {
    out.clear();
    float       length = std::min(maxDistance, worldReach(origin));
    btVector3   from   = toBt(origin), to = toBt(origin + dir * length);
    RayCallback cb(*this, f, from, to, true);
    RayWalk     walk(cb);
    queryIndex().ray(from, toBt(walk.unitDir), f.layers, walk);
    for (auto& [id, h] : cb.hits) out.push_back(h);
    RaycastHit ground;
    raycastTerrains(origin, dir, length, f, ground, &out);
    // The map yields hits by slot id and the terrains follow; the stable sort keeps that order
    // among equal distances, so the result does not depend on the walk.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

SweepHit PhysicsWorld::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, const QueryFilter& f) {
    SweepCallback cb(*this, f, from.getOrigin(), to.getOrigin(), true);
    sweepTrees(queryIndex(), shape, from, to, f.layers, cb);
    return cb.hit;
}



// The distance reported is how far the centre travels before contact, not the distance from
// `origin` to the contact point. On a miss `hit` is left untouched.
bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, const QueryFilter& f,
                              RaycastHit& hit) {
    float         length = std::min(maxDistance, worldReach(origin));
    // A zero or negative radius becomes a tiny sphere, so Bullet still gets a valid shape.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform   from = makeTransform(origin, kIdentityRotation), to = makeTransform(origin + dir * length, kIdentityRotation);
    SweepCallback cb(*this, f, from.getOrigin(), to.getOrigin(), false);
    sweepTrees(queryIndex(), sphere, from, to, f.layers, cb);
    if (!cb.hit.hit) return false;
    hit = makeHit(*cb.hit.slot, toBt(cb.hit.point), toBt(cb.hit.normal), cb.hit.fraction * length);
    return true;
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, const QueryFilter& f, std::vector<Collider*>& out) {
    ++mStats.overlapQueries;
    out.clear();
    btSphereShape     sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(makeTransform(center, kIdentityRotation));
    OverlapCallback cb(*this, f, probe);
    // Boxes, spheres and capsules are tested exactly here; Bullet's contact test takes the rest.
    struct Walk : QueryIndex::BoxVisitor {
        Walk(PhysicsWorld& w, OverlapCallback& cb, btCollisionObject& probe, const btVector3& centre, float radius)
            : world(w), cb(cb), probe(probe), centre(centre), radius(radius) {}
        void visit(btCollisionObject& o) override {
            if (!world.objectMayMatch(o, cb.filter)) return;
            const Slot* s = primitiveOf(o);
            if (!s) {
                // Contacts come back through `addSingleResult`, which applies the collider filter
                // and appends to `found`.
                world.mDynamics->contactPairTest(&probe, &o, cb);
                return;
            }
            // No contact callback runs for these shapes, so the filter is applied here and the
            // slot added directly.
            if (passes(world, s, cb.filter) &&
                sphereTouchesPrimitive(s->applied, toVec(o.getWorldTransform().invXform(centre)), radius))
                cb.found.emplace_back(s->id, const_cast<Slot*>(s));
        }
        PhysicsWorld&      world;
        OverlapCallback&   cb;
        btCollisionObject& probe;
        btVector3          centre;
        float              radius;
    } walk(*this, cb, probe, toBt(center), sphere.getRadius());
    btVector3 lo, hi;
    sphere.getAabb(probe.getWorldTransform(), lo, hi);
    queryIndex().overlap(lo, hi, f.layers, walk);
    // Sorting by id brings repeats from several contact points together, as `unique` removes only
    // neighbours. Each collider is then returned once, in id order.
    std::sort(cb.found.begin(), cb.found.end());
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (auto& [id, s] : cb.found) out.push_back(s->collider);
}

// Needs a collider with its own Bullet object; a compound child has none and returns false. Moving
// along `pushDirection` by `depth` resolves the deepest contact only, so other overlaps may
// remain.
bool PhysicsWorld::deepestPenetration(const Slot& s, const QueryFilter& f, Vec3& pushDirection, float& depth) {
    if (!s.object) return false;
    OverlapCallback cb(*this, f, *s.object);
    struct Walk : QueryIndex::BoxVisitor {
        Walk(PhysicsWorld& w, OverlapCallback& cb, btCollisionObject& probe) : world(w), cb(cb), probe(probe) {}
        void visit(btCollisionObject& o) override {
            // The probe may sit in the trees itself and must not be tested against itself. Boxes
            // and spheres also go to Bullet here, since the exact overlap test gives neither depth
            // nor direction.
            if (&o != &probe && world.objectMayMatch(o, cb.filter)) world.mDynamics->contactPairTest(&probe, &o, cb);
        }
        PhysicsWorld&      world;
        OverlapCallback&   cb;
        btCollisionObject& probe;
    } walk(*this, cb, *s.object);
    btVector3 lo, hi;
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    queryIndex().overlap(lo, hi, f.layers, walk);
    // Touching without penetration counts as free, and both outputs stay unwritten.
    if (cb.depth <= 0) return false;
    pushDirection = toVec(cb.direction);
    depth         = cb.depth;
    return true;
}

} // namespace engine::physics_detail
