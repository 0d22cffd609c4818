/*
 * Stateless helpers that build on one another: repeat underlies deltaAngle, which the angle
 * versions of lerp, moveTowards and smoothDamp use to turn the short way. The vector and rotation
 * functions test for zero-length, parallel or opposite directions before dividing or choosing an
 * axis. The only state carried between calls is the velocity that smoothDamp callers keep.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int   clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75. An empty range gives 0
// instead of dividing by zero.
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

// Floor, unlike truncation, wraps negative values upward: -30 with length 360 becomes 330. The
// clamp catches rounding spill.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Folds a cycle of twice the length into a rise and a fall: t = 5 with length 3 gives 3 - |5 - 3|
// = 1.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20 below.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // Within reach, the caller's own target value is returned. Otherwise the step aims at current
    // + d, so 350 towards 10 by at most 5 gives 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// Critically damped spring, integrated with the exp() approximation that game engines use.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime        = std::max(0.0001f, smoothTime);
    float omega       = 2.0f / smoothTime;
    float x           = omega * deltaTime;
    float e           = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change      = current - target;
    float origTarget  = target;
    float maxChange   = maxSpeed * smoothTime;
    // Limits speed by limiting the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows a change of at most 5. The target is then moved to match.
    change            = clamp(change, -maxChange, maxChange);
    target            = current - change;
    float temp        = (velocity + omega * change) * deltaTime;
    velocity          = (velocity - omega * temp) * e;
    float output      = target + (change + temp) * e;
    // True when the step passed the real target, or when there was no distance to cover. The value
    // then lands on the target and the velocity becomes zero, which prevents oscillation.
    if ((origTarget - current > 0.0f) == (output > origTarget)) {
        output   = origTarget;
        velocity = deltaTime > 0 ? (output - origTarget) / deltaTime : 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Restates the target as the nearest equivalent angle, so the spring never takes the long way
    // round.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
    // The tolerance is relative for large values, about 1e-4 near 100, with a floor of 8e-6 so
    // that comparisons near zero still work.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3  d    = target - current;
    float dist = glm::length(d);
    // The zero test keeps the division below valid even when maxDistance is negative.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d / dist * maxDistance;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

float magnitude(const Vec3& v) { return glm::length(v); }
float sqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 normalizeSafe(const Vec3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vec3(0.0f);
}

float angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// In a left-handed frame, a positive turn about an axis follows the left-hand rule; the
// cross product below is the same formula either way, so the sign matches Euler rotation.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axisDir) {
    float a = angle(from, to);
    return glm::dot(axisDir, glm::cross(from, to)) < 0.0f ? -a : a;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length means the normal need not be unit length.
    return v - normal * (glm::dot(v, normal) / n2);
}

Quat angleAxis(float degrees, const Vec3& axisDir) { return glm::angleAxis(degrees * kDeg2Rad, normalizeSafe(axisDir)); }

Quat euler(const Vec3& d) {
    return angleAxis(d.y, axis::kUp) * angleAxis(d.x, axis::kRight) * angleAxis(d.z, axis::kForward);
}
Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Snaps values just under a full turn to 0, so tiny negative angles don't show up as nearly
    // 360.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

// Inverse of euler(): R = Ry * Rx * Rz; the third row/column of the matrix gives X directly.
Vec3 toEuler(const Quat& qIn) {
    Quat  q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q); // column-major: m[col][row]
    float sx = -m[2][1];             // row 1, column 2
    sx       = clamp(sx, -1.0f, 1.0f);
    float x  = std::asin(sx);
    float y, z;
    // With X near 90 or -90 degrees, both arguments of each atan2 here approach zero, and only a
    // combination of Y and Z is still defined.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = normalizeSafe(forward);
    if (glm::dot(f, f) < 1e-12f) return kIdentityRotation;
    Vec3 r = glm::cross(up, f);
    // When up is zero or parallel to forward it gives no right axis, so a world axis that is not
    // nearly parallel to f stands in.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? axis::kUp : axis::kRight, f);
    r      = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = normalizeSafe(from), b = normalizeSafe(to);
    float d = glm::dot(a, b);
    // For opposite directions the half-way quaternion vanishes, so this makes a half turn about an
    // arbitrary perpendicular axis.
    if (d < -0.999999f) {
        Vec3 ortho = glm::cross(axis::kRight, a);
        if (glm::dot(ortho, ortho) < 1e-6f) ortho = glm::cross(axis::kUp, a);
        return glm::angleAxis(kPi, glm::normalize(ortho));
    }
    // Half-way quaternion: stable for small turns, which matter to IK at arm's length.
    Quat q(1.0f + d, glm::cross(a, b));
    float len = glm::length(q);
    return len > 0.0f ? q / len : kIdentityRotation;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float a = angle(from, to);
    // The angle reads as exactly 0 below roughly 0.16 degrees, so such small differences snap to
    // the goal. This also avoids dividing by zero.
    if (a == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / a)));
}

Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s) {
    const glm::mat3 m = glm::mat3_cast(r);
    return Mat4(Vec4(m[0] * s.x, 0.0f), Vec4(m[1] * s.y, 0.0f), Vec4(m[2] * s.z, 0.0f), Vec4(t, 1.0f));
}

Mat4 affineProduct(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 3; ++c) r[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    // Only this column adds a[3], because the last element is 1 in b's fourth column and 0 in the
    // others.
    r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return r;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t        = clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    // A vector near zero length has no direction to turn from, so a straight blend is used.
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    Vec3  na = a / la, nb = b / lb;
    float ang = std::acos(clamp(glm::dot(na, nb), -1.0f, 1.0f));
    // Length and direction are blended separately: halfway between (1,0,0) and (0,3,0) has length
    // 2 at 45 degrees.
    float len = la + (lb - la) * t;
    if (ang < 1e-5f) return na * len;
    Vec3 axisDir = glm::cross(na, nb);
    // Opposite directions have no unique turning axis, so any perpendicular one is taken.
    if (glm::dot(axisDir, axisDir) < 1e-12f) axisDir = glm::cross(std::fabs(na.y) < 0.99f ? axis::kUp : axis::kRight, na);
    return glm::angleAxis(ang * t, glm::normalize(axisDir)) * na * len;
}

} // namespace engine::math
