#include "engine/physics/internal/TerrainSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine::physics_detail {

namespace {

/// Casts the shape at each triangle the heightfield hands out near the sweep.
class TriangleCast : public btTriangleCallback {
public:
    TriangleCast(const btConvexShape& shape, const btTransform& from, const btTransform& to, const btTransform& terrainPose,
                 TerrainSweepReceiver& receiver)
        : mShape(shape), mFrom(from), mTo(to), mTerrainPose(terrainPose), mReceiver(receiver),
          mMotion(to.getOrigin() - from.getOrigin()) {}

    void processTriangle(btVector3* corner, int part, int index) override {
        // The triangles carry no margin of their own: the caller keeps its skin from the ground.
        btTriangleShape triangle(corner[0], corner[1], corner[2]);
        triangle.setMargin(0);
        btVoronoiSimplexSolver   simplex;
        btGjkConvexCast          cast(&mShape, &triangle, &simplex);
        btConvexCast::CastResult r;
        r.m_fraction = mReceiver.closest();
        if (!cast.calcTimeOfImpact(mFrom, mTo, mTerrainPose, mTerrainPose, r)) return;
        if (r.m_normal.length2() <= SIMD_EPSILON || r.m_fraction >= mReceiver.closest()) return;
        TerrainSweepHit hit;
        hit.fraction = float(r.m_fraction);
        hit.point    = r.m_hitPoint;
        // A face is met from whichever side the sweep comes: its normal is turned to face it.
        hit.normal   = r.m_normal.normalized();
        if (hit.normal.dot(mMotion) > 0) hit.normal = -hit.normal;
        hit.part     = part;
        hit.triangle = index;
        mReceiver.report(hit);
    }

private:
    const btConvexShape&  mShape;
    const btTransform&    mFrom;
    const btTransform&    mTo;
    const btTransform&    mTerrainPose;
    TerrainSweepReceiver& mReceiver;
    btVector3             mMotion;
};

} // namespace

void sweepTerrain(const btConvexShape& shape, const btTransform& from, const btTransform& to, const btCollisionObject& terrain,
                  TerrainSweepReceiver& receiver) {
    const btTransform& pose    = terrain.getWorldTransform();
    const btTransform  toLocal = pose.inverse();
    const btTransform  start   = toLocal * from;
    btVector3          lo, hi;
    // The bounds of the whole sweep in the terrain's frame: the heightfield hands out the
    // triangles of the cells under them.
    shape.calculateTemporalAabb(start, (toLocal * to).getOrigin() - start.getOrigin(), btVector3(0, 0, 0), 1, lo, hi);
    TriangleCast cast(shape, from, to, pose, receiver);
    static_cast<const btConcaveShape*>(terrain.getCollisionShape())->processAllTriangles(&cast, lo, hi);
}

} // namespace engine::physics_detail
