#pragma once
// Position, rotation and scale of an object and its place in the hierarchy. Local values are
// stored; world values are derived on demand and cached until the transform or an ancestor moves.

#include "engine/core/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : mObject(owner) {}
    Transform(const Transform&)            = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return mObject; }

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return mLocalPosition; }
    const Quat& localRotation() const { return mLocalRotation; }
    const Vec3& localScale() const { return mLocalScale; }
    void        setLocalPosition(const Vec3& p);
    void        setLocalRotation(const Quat& q);
    void        setLocalScale(const Vec3& s);
    Vec3        localEulerAngles() const;
    void        setLocalEulerAngles(const Vec3& degrees);

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * axis::kForward; }
    Vec3 right() const { return rotation() * axis::kRight; }
    Vec3 up() const { return rotation() * axis::kUp; }
    /// Turns the transform so that its forward axis points at `target`, with `worldUp` as up.
    void lookAt(const Vec3& target, const Vec3& worldUp = axis::kUp);
    void rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
    void translate(const Vec3& delta, bool inWorldSpace = false);

    const Mat4& localToWorld() const;
    Mat4        worldToLocal() const;
    Vec3        transformPoint(const Vec3& p) const;
    Vec3        inverseTransformPoint(const Vec3& p) const;
    Vec3        transformDirection(const Vec3& d) const;        ///< Rotation only.
    Vec3        inverseTransformDirection(const Vec3& d) const; ///< Rotation only.
    Vec3        transformVector(const Vec3& v) const;           ///< Rotation and scale.

    // Hierarchy.
    Transform*                     parent() const { return mParent; }
    Transform&                     root();
    const std::vector<Transform*>& children() const { return mChildren; }
    int                            childCount() const { return int(mChildren.size()); }
    Transform*                     child(int index) const;
    /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int  siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;
    /// Child by name or by a "/"-separated path below this transform; inactive children included.
    Transform* find(std::string_view path) const;
    /// Depth-first search of the whole subtree by name.
    Transform* findDeep(std::string_view name) const;

    /// Differs from every value read before whenever the world pose of this transform changed
    /// since (through it or an ancestor).
    uint64_t version() const {
        if (mWorldDirty) localToWorld();
        return mVersion;
    }

    /// Part of fixed scenery (see `Object::setStatic`).
    bool isStatic() const { return mStatic; }
    /// Counts every move, layer change and static flag change of static objects, in all worlds:
    /// while it stands still, no static object has changed.
    static uint64_t staticChanges() { return sStaticChanges; }

private:
    friend class Object;
    friend class World;
    void markDirty();
    void detachFromParent();

    Object&                 mObject;
    Vec3                    mLocalPosition{0.0f};
    Quat                    mLocalRotation = kIdentityRotation;
    Vec3                    mLocalScale{1.0f};
    Transform*              mParent = nullptr;
    std::vector<Transform*> mChildren;
    // The world pose, settled together whenever something moved: the matrix, and the rotation
    // and scale that the matrix holds mixed.
    mutable Mat4            mWorld{1.0f};
    mutable Quat            mWorldRotation = kIdentityRotation;
    mutable Vec3            mWorldScale{1.0f};
    mutable bool            mWorldDirty = true;
    bool                    mStatic     = false;
    uint64_t                mVersion    = 0;

    static inline uint64_t sStaticChanges = 0;
};

} // namespace engine
