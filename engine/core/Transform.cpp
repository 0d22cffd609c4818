/*
 * Keeps each object's local pose and derives the world pose from it on demand. Setters change
 * local values and call markDirty(), which flags the subtree; localToWorld() later rebuilds the
 * cached matrix, rotation and scale, parents first. World-space setters convert their input into
 * the parent's space and end in the same local fields. Reparenting also keeps the parent's child
 * list or the world's root list in step, along with the object's active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// A dirty transform's whole subtree is dirty, and reading a version cleans the transform and its
// ancestors first. So the subtree below an already dirty child has been marked since anyone last
// looked at it, and the walk stops there: a moving soldier marks only the parts that were read.
void Transform::markDirty() {
    const bool wasDirty = mWorldDirty;
    mWorldDirty         = true;
    // Counted before the early return, so a second change to a dirty transform still gives it a
    // new version.
    ++mVersion;
    if (mStatic) ++sStaticChanges;
    if (wasDirty) return;
    for (Transform* c : mChildren)
        if (!c->mWorldDirty) c->markDirty();
}

// Setting the pose a transform already has changes nothing: its subtree is not marked moved, so
// the physics and render caches of objects standing still (an agent that did not walk this
// frame) stay valid.
void Transform::setLocalPosition(const Vec3& p) {
    if (p == mLocalPosition) return;
    mLocalPosition = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalised before comparing, because the stored rotation is normalised too; a scaled copy of
    // the same quaternion should not count as a change.
    const Quat n = glm::normalize(q);
    if (n == mLocalRotation) return;
    mLocalRotation = n;
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    if (s == mLocalScale) return;
    mLocalScale = s;
    markDirty();
}
Vec3 Transform::localEulerAngles() const { return math::toEuler(mLocalRotation); }
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(math::euler(d)); }

const Mat4& Transform::localToWorld() const {
    if (mWorldDirty) {
        const Mat4 local = math::trs(mLocalPosition, mLocalRotation, mLocalScale);
        if (mParent) {
            // This call must come first: it brings the parent's cached rotation and scale up to
            // date, and the next two lines read those directly.
            mWorld         = math::affineProduct(mParent->localToWorld(), local);
            mWorldRotation = mParent->mWorldRotation * mLocalRotation;
            // Multiplied per axis without regard to rotation. With a parent scale of (2, 1, 1) and
            // a child turned 90 degrees about z, this says x is doubled while the matrix stretches
            // the child's y.
            mWorldScale    = mParent->mWorldScale * mLocalScale;
        } else {
            mWorld         = local;
            mWorldRotation = mLocalRotation;
            mWorldScale    = mLocalScale;
        }
        mWorldDirty = false;
    }
    return mWorld;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    // Called for its side effect of refreshing mWorldRotation.
    localToWorld();
    return mWorldRotation;
}

Vec3 Transform::lossyScale() const {
    localToWorld();
    return mWorldScale;
}

Vec3 Transform::eulerAngles() const { return math::toEuler(rotation()); }

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(mParent ? mParent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    // World rotation is parent * local, so the local part is the parent's inverse * q.
    setLocalRotation(mParent ? glm::inverse(mParent->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vec3& d) { setRotation(math::euler(d)); }

// Compares and stores both parts together, so a move with a turn marks the subtree and raises the
// version once, not twice.
void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    const Vec3 localPosition = mParent ? mParent->inverseTransformPoint(p) : p;
    const Quat localRotation = glm::normalize(mParent ? glm::inverse(mParent->rotation()) * q : q);
    if (localPosition == mLocalPosition && localRotation == mLocalRotation) return;
    mLocalPosition = localPosition;
    mLocalRotation = localRotation;
    markDirty();
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 of the position gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(d, d) > 1e-12f) setRotation(math::lookRotation(d, worldUp));
}

void Transform::rotate(const Vec3& e, bool inWorldSpace) {
    Quat r = math::euler(e);
    // The side of the product picks the axes: r on the left turns about the world's, r on the
    // right about the transform's own.
    if (inWorldSpace) setRotation(r * rotation());
    else setLocalRotation(mLocalRotation * r);
}

void Transform::translate(const Vec3& delta, bool inWorldSpace) {
    // A local delta is rotated but not scaled, so the distance moved does not depend on the
    // object's scale.
    setPosition(position() + (inWorldSpace ? delta : transformDirection(delta)));
}

// For an unrotated object at (10, 0, 0) with scale 2, the input (1, 0, 0) gives (12, 0, 0) as a
// point, (2, 0, 0) as a vector and (1, 0, 0) as a direction.
Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorld() * Vec4(v, 0.0f)); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return *t;
}

Transform* Transform::child(int index) const {
    return index >= 0 && index < childCount() ? mChildren[size_t(index)] : nullptr;
}

// Leaves the transform in neither a child list nor the root list and does not mark it dirty;
// setParent() completes both steps.
void Transform::detachFromParent() {
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        mParent = nullptr;
    } else if (mObject.mInWorld) {
        mObject.world().detachRoot(mObject);
    }
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == mParent) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return; // would make a cycle
    // The world pose is read while the old parent is still linked; afterwards it could no longer
    // be computed.
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    detachFromParent();
    mParent = newParent;
    if (newParent) newParent->mChildren.push_back(this);
    else if (mObject.mInWorld) mObject.world().attachRoot(mObject);
    // Otherwise the local values stay and the object moves along with its new parent's space.
    if (worldPositionStays) {
        mLocalPosition = mParent ? mParent->inverseTransformPoint(p) : p;
        mLocalRotation = mParent ? glm::normalize(glm::inverse(mParent->rotation()) * q) : q;
        Vec3 ps        = mParent ? mParent->lossyScale() : Vec3(1.0f);
        // Divides out the parent's scale per axis, and keeps the world value where that scale is
        // zero: world (4, 3, 5) under (2, 1, 0) gives (2, 3, 5).
        mLocalScale    = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    }
    // The fields above were written directly, so this one call covers them all, and it is needed
    // even when they were left alone, as the parent has changed.
    markDirty();
    if (mObject.mInWorld) {
        bool parentActive = !mParent || mParent->mObject.activeInHierarchy();
        mObject.refreshActiveInHierarchy(parentActive);
    }
}

int Transform::siblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : std::vector<Transform*>();
    if (!mParent) {
        const auto& roots = mObject.world().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &mObject) return int(i);
        // Reached when the object is not among the world's roots.
        return 0;
    }
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!mParent) return; // root order is creation order
    auto& list = mParent->mChildren;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the index counts the other siblings: moving B in A, B, C to 2
    // gives A, C, B. setAsLastSibling() passes the full count and relies on this clamp.
    index = math::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (mParent) setSiblingIndex(int(mParent->mChildren.size()));
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &ancestor) return true;
    return false;
}

// An empty path returns this transform. At each level the first child with the name is taken and
// later namesakes are not tried, even if only they hold the rest of the path.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t           slash = path.find('/');
        std::string_view part  = path.substr(0, slash);
        const Transform* next  = nullptr;
        for (Transform* c : t->mChildren)
            if (c->mObject.name() == part) { next = c; break; }
        t    = next;
        // "Body/Arm" continues with "Arm"; after the last part the path is empty, which ends the
        // loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// Searches depth first and skips this transform itself, so a match deep under the first child wins
// over a direct child further on.
Transform* Transform::findDeep(std::string_view name) const {
    for (Transform* c : mChildren) {
        if (c->mObject.name() == name) return c;
        if (Transform* f = c->findDeep(name)) return f;
    }
    return nullptr;
}

} // namespace engine
