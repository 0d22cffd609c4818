#pragma once
// Bounding-volume trees for queries: one per layer over the colliders held as their own objects
// (in Bullet's broadphase or, for those no contact needs, here alone), and one over the bodies.
// A ray, sweep or overlap that asks for a few layers walks only their trees.

#include "engine/core/Types.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>

namespace engine::physics_detail {

/// Where an object sits in the index; a default one is in no tree.
struct QueryLeaf {
    btDbvtNode* node = nullptr;
    int         tree = -1;
};

class QueryIndex {
public:
    static constexpr int kLayerTrees = 32;
    static constexpr int kBodyTree   = kLayerTrees; ///< Bodies hold colliders of several layers.

    /// Visits the objects a ray may hit; `reach` is how far the ray still needs to look, and
    /// `visit` returns it as it is after the visit.
    struct RayVisitor {
        virtual ~RayVisitor()                      = default;
        virtual float visit(btCollisionObject& o) = 0;
        virtual float reach() const               = 0;
    };
    struct BoxVisitor {
        virtual ~BoxVisitor()                     = default;
        virtual void visit(btCollisionObject& o) = 0;
    };

    /// Enters `o` into `tree` with the bounds `lo`..`hi`; unusable bounds (see Bounds.h) keep it out.
    void insert(QueryLeaf& leaf, int tree, btCollisionObject& o, const btVector3& lo, const btVector3& hi);
    /// Re-bounds a moved object; its tree changes only when it left its leaf's slack.
    void move(const QueryLeaf& leaf, const btVector3& lo, const btVector3& hi);
    void remove(QueryLeaf& leaf);
    /// Rebalances each tree whose leaves changed since the last call: rebuilt whole after many
    /// arrivals (a scene loading its scenery), else by a few rotations.
    void optimize();

    /// Visits, tree by tree (the bodies first, then the layers of `layers` in order), the objects
    /// whose bounds the ray from `from` along the unit `dir` enters within the visitor's reach.
    /// Nearer branches are walked first, so a hit found early prunes everything behind it. A
    /// sweep passes its shape's bounds about its origin (`shapeLo`..`shapeHi`), which widen every
    /// node by as much.
    void ray(const btVector3& from, const btVector3& dir, LayerMask layers, RayVisitor& visitor,
             const btVector3& shapeLo = btVector3(0, 0, 0), const btVector3& shapeHi = btVector3(0, 0, 0));
    /// Visits the objects of the bodies' tree (unless `bodies` is false) and the trees of `layers`
    /// whose bounds meet the box.
    void overlap(const btVector3& lo, const btVector3& hi, LayerMask layers, BoxVisitor& visitor, bool bodies = true);
    /// Bounds of everything in the trees; false when they are empty.
    bool bounds(btVector3& lo, btVector3& hi) const;

private:
    template <bool Swept>
    void rayTree(const btDbvt& tree, const btVector3& from, const btVector3& inverse, const unsigned signs[3],
                 const btVector3& shapeLo, const btVector3& shapeHi, RayVisitor& visitor);

    struct Pending {
        const btDbvtNode* node;
        float             entry; ///< Where the ray enters the node's bounds.
    };
    std::array<btDbvt, kLayerTrees + 1> mTrees;
    std::array<bool, kLayerTrees + 1>   mTouched{};
    std::array<int, kLayerTrees + 1>    mArrivals{}; ///< Leaves inserted since the last optimize.
    btAlignedObjectArray<Pending>       mRayStack;
    btAlignedObjectArray<const btDbvtNode*> mBoxStack;
};

} // namespace engine::physics_detail
