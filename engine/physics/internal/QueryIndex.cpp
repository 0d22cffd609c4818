/*
 * Keeps objects in dynamic bounding-volume trees and finds those whose bounds a ray, sweep or box
 * meets. Insertions, moves and removals mark their tree as touched, and `optimize` later
 * rebalances just the marked ones. Queries only compare bounds: the visitor does the exact test
 * and, for rays, returns a shorter reach that prunes the rest of the walk. The trees hold plain
 * pointers, so an object must be removed before it is destroyed. The traversal stacks are members
 * shared by all queries, so a visitor must not start another query of the same kind on the same
 * index.
 */
#include "engine/physics/internal/QueryIndex.h"

#include "engine/physics/internal/Bounds.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine::physics_detail {

namespace {

/// Room a moving leaf keeps around its object, metres: a walking soldier's colliders re-enter
/// their tree every few frames instead of every frame.
constexpr float kMovingSlack = 0.5f;
/// A tree that gained this many leaves since it was last balanced is rebuilt from the top.
constexpr int kRebuildArrivals = 64;

} // namespace

void QueryIndex::insert(QueryLeaf& leaf, int tree, btCollisionObject& o, const btVector3& lo, const btVector3& hi) {
    // Leaving the old tree first means a leaf is in one tree at most. If the tree number or the
    // bounds are then refused, the leaf stays in none.
    remove(leaf);
    if (tree < 0 || tree > kBodyTree) return;
    if (!usableBounds(lo, hi)) return reportUnusableBounds(o, lo, hi);
    leaf.node              = mTrees[size_t(tree)].insert(btDbvtVolume::FromMM(lo, hi), &o);
    leaf.tree              = tree;
    mTouched[size_t(tree)] = true;
    ++mArrivals[size_t(tree)];
}

void QueryIndex::move(const QueryLeaf& leaf, const btVector3& lo, const btVector3& hi) {
    if (!leaf.node) return;
    // Unusable bounds leave the leaf where it was.
    if (!usableBounds(lo, hi)) return reportUnusableBounds(*static_cast<btCollisionObject*>(leaf.node->data), lo, hi);
    btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    // Bullet's `update` does nothing while the stored bounds contain the new ones; otherwise it
    // stores them widened by the slack. On one axis, 0 to 1 is stored as -0.5 to 1.5, so a move to
    // 0.3 to 1.3 costs nothing, while 0.6 to 1.6 re-enters the tree.
    if (mTrees[size_t(leaf.tree)].update(leaf.node, bounds, kMovingSlack)) mTouched[size_t(leaf.tree)] = true;
}

void QueryIndex::remove(QueryLeaf& leaf) {
    // Makes a second removal, or one of a leaf never entered, do nothing.
    if (!leaf.node) return;
    mTrees[size_t(leaf.tree)].remove(leaf.node);
    mTouched[size_t(leaf.tree)] = true;
    leaf = QueryLeaf{};
}

void QueryIndex::optimize() {
    for (size_t t = 0; t < mTrees.size(); ++t) {
        if (!mTouched[t]) continue;
        mTouched[t] = false;
        // A tree of 250 leaves with few arrivals gets 1 + 250 / 100 = 3 incremental passes. The
        // count is cleared either way, so only arrivals between two calls add up to a rebuild.
        if (mArrivals[t] >= kRebuildArrivals) mTrees[t].optimizeTopDown();
        else mTrees[t].optimizeIncremental(1 + mTrees[t].m_leaves / 100);
        mArrivals[t] = 0;
    }
}

void QueryIndex::ray(const btVector3& from, const btVector3& dir, LayerMask layers, RayVisitor& visitor,
                     const btVector3& shapeLo, const btVector3& shapeHi) {
    btVector3 inverse;
    unsigned  signs[3];
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to an axis gets a huge finite inverse instead of a division by zero.
        inverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[k];
        signs[k]   = inverse[k] < 0;
    }
    // A ray's walk skips the widening of every node it tests.
    const bool swept = !shapeLo.isZero() || !shapeHi.isZero();
    auto       walk  = [&](const btDbvt& tree) {
        if (swept) rayTree<true>(tree, from, inverse, signs, shapeLo, shapeHi, visitor);
        else rayTree<false>(tree, from, inverse, signs, shapeLo, shapeHi, visitor);
    };
    // Walked whatever `layers` holds, since a body may carry several layers, so visitors must
    // check the layer themselves.
    walk(mTrees[kBodyTree]);
    for (int t = 0; t < kLayerTrees; ++t)
        if (layers.contains(t)) walk(mTrees[size_t(t)]);
}

template <bool Swept>
void QueryIndex::rayTree(const btDbvt& tree, const btVector3& from, const btVector3& inverse, const unsigned signs[3],
                         const btVector3& shapeLo, const btVector3& shapeHi, RayVisitor& visitor) {
    if (!tree.m_root) return;
    // Read anew for each tree, so a hit in one tree shortens the walk of the next.
    float reach = visitor.reach();
    // Where the ray enters a node's bounds within the reach, or false when it misses them.
    auto enters = [&](const btDbvtNode* node, float& entry) {
        btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        // Growing the node lets the shape be treated as a point: bounds of 4 to 6 and a shape of
        // -0.5 to 0.5 give 3.5 to 6.5.
        if constexpr (Swept) bounds[0] -= shapeHi, bounds[1] -= shapeLo;
        btScalar        t         = 0;
        if (!btRayAabb2(from, inverse, signs, bounds, t, 0, reach)) return false;
        entry = float(t);
        return true;
    };
    mRayStack.resize(0);
    float entry;
    if (enters(tree.m_root, entry)) mRayStack.push_back({tree.m_root, entry});
    while (mRayStack.size() > 0) {
        // Copied, because the pushes below reuse or reallocate the slot it came from.
        const Pending top = mRayStack[mRayStack.size() - 1];
        mRayStack.pop_back();
        if (top.entry > reach) continue; // A hit found since it was pushed lies nearer.
        if (top.node->isleaf()) {
            reach = visitor.visit(*static_cast<btCollisionObject*>(top.node->data));
            continue;
        }
        float      near = 0, far = 0;
        const bool a    = enters(top.node->childs[0], near);
        const bool b    = enters(top.node->childs[1], far);
        // The nearer child goes on top of the stack.
        if (a && b && near < far) {
            mRayStack.push_back({top.node->childs[1], far});
            mRayStack.push_back({top.node->childs[0], near});
        } else {
            if (a) mRayStack.push_back({top.node->childs[0], near});
            if (b) mRayStack.push_back({top.node->childs[1], far});
        }
    }
}

void QueryIndex::overlap(const btVector3& lo, const btVector3& hi, LayerMask layers, BoxVisitor& visitor, bool bodies) {
    struct Collect : btDbvt::ICollide {
        explicit Collect(BoxVisitor& v) : visitor(v) {}
        void        Process(const btDbvtNode* leaf) override { visitor.visit(*static_cast<btCollisionObject*>(leaf->data)); }
        BoxVisitor& visitor;
    } collect(visitor);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    auto walk = [&](const btDbvt& tree) {
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, box, mBoxStack, collect);
    };
    if (bodies) walk(mTrees[kBodyTree]);
    for (int t = 0; t < kLayerTrees; ++t)
        if (layers.contains(t)) walk(mTrees[size_t(t)]);
}

// Moved leaves include their slack, so the result may be larger than the objects. When the trees
// are empty, `lo` and `hi` are not written.
bool QueryIndex::bounds(btVector3& lo, btVector3& hi) const {
    bool any = false;
    for (const btDbvt& tree : mTrees) {
        if (!tree.m_root) continue;
        const btDbvtVolume& v = tree.m_root->volume;
        if (!any) lo = v.Mins(), hi = v.Maxs();
        else lo.setMin(v.Mins()), hi.setMax(v.Maxs());
        any = true;
    }
    return any;
}

} // namespace engine::physics_detail
