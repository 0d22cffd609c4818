#pragma once
// Conversions between engine and Bullet maths types; both use the same rotation formulas.

#include "engine/core/Transform.h"
#include "engine/core/Types.h"

#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

inline btVector3    toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3         toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat         toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

inline btTransform makeTransform(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

/// An object's world position and rotation, without its scale.
inline btTransform objectFrame(const Transform& t) { return makeTransform(t.position(), t.rotation()); }

/// A pure translation.
inline btTransform offsetBy(const Vec3& v) { return btTransform(btQuaternion::getIdentity(), toBt(v)); }

/// Position and rotation of a matrix without scale (the columns are normalised).
inline btTransform toBt(const Mat4& m) {
    btMatrix3x3 basis;
    for (int c = 0; c < 3; ++c) {
        Vec3 axis = glm::normalize(Vec3(m[c]));
        basis[0][c] = axis.x;
        basis[1][c] = axis.y;
        basis[2][c] = axis.z;
    }
    return btTransform(basis, btVector3(m[3].x, m[3].y, m[3].z));
}

inline Mat4 toMat(const btTransform& t) {
    Mat4 m(1.0f);
    const btMatrix3x3& b = t.getBasis();
    for (int c = 0; c < 3; ++c) m[c] = Vec4(b[0][c], b[1][c], b[2][c], 0.0f);
    m[3] = Vec4(toVec(t.getOrigin()), 1.0f);
    return m;
}

} // namespace engine::physics_detail
