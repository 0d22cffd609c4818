#pragma once
// Scalar, vector and rotation helpers in the game's convention: left-handed, Y up, Z forward,
// angles in degrees, Euler angles applied Z, then X, then Y.

#include "engine/core/Types.h"

#include <limits>

namespace engine::math {

inline constexpr float kPi      = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon  = 1e-6f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float clamp(float v, float lo, float hi);
float clamp01(float v);
int   clamp(int v, int lo, int hi);
/// a + (b - a) * t with t clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
/// Interpolates angles in degrees along the shorter way.
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
/// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped spring toward `target`; `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = 1e30f);
/// t wrapped into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
float sign(float v); ///< 1 for v >= 0, else -1.
bool  approximately(float a, float b);

Vec3  lerp(const Vec3& a, const Vec3& b, float t);
Vec3  moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3  smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// Angle between two directions in degrees, 0..180.
float angle(const Vec3& from, const Vec3& to);
/// Angle from `from` to `to` in degrees, signed by the turn about `axisDir` (left-handed).
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axisDir);
Vec3  projectOnPlane(const Vec3& v, const Vec3& normal);
Vec3  normalizeSafe(const Vec3& v);
float magnitude(const Vec3& v);
float sqrMagnitude(const Vec3& v);
float distance(const Vec3& a, const Vec3& b);

/// Rotation from Euler degrees: Z first, then X, then Y.
Quat  euler(const Vec3& degrees);
Quat  euler(float x, float y, float z);
/// Euler degrees of a rotation, each in [0, 360).
Vec3  toEuler(const Quat& q);
Quat  angleAxis(float degrees, const Vec3& axisDir);
/// Rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
Quat  lookRotation(const Vec3& forward, const Vec3& up = axis::kUp);
Quat  fromToRotation(const Vec3& from, const Vec3& to);
Quat  slerp(const Quat& a, const Quat& b, float t);
Quat  rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle between two rotations in degrees.
float angle(const Quat& a, const Quat& b);
Vec3  slerp(const Vec3& a, const Vec3& b, float t);

/// The matrix that scales by `s`, rotates by `r`, then moves by `t`, built without products.
Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s = Vec3(1.0f));
/// `a * b` for two matrices whose last row is (0, 0, 0, 1): the products with that row are
/// left out, which gives the full product's values (up to the sign of a zero).
Mat4 affineProduct(const Mat4& a, const Mat4& b);

} // namespace engine::math
