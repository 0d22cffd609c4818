#include "engine/physics/internal/CharacterMotor.h"

#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/Convert.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {
constexpr int   kMaxSlides       = 4;      ///< Surfaces one move may slide along.
constexpr int   kMaxRecoveries   = 4;      ///< Push-outs tried before a move.
constexpr float kMinSkin         = 1e-3f;  ///< Metres.
constexpr float kMinSweep        = 1e-5f;  ///< Shorter sweeps are skipped, metres.
constexpr float kRecoverySlop    = 1e-3f;  ///< Overlap left alone, metres.
constexpr float kMaxSnapSlopeTan = 2.0f;   ///< Caps how far a walk downhill is pulled to the ground per metre.
constexpr float kLedgeProbeInset = 0.02f;  ///< How far past a ledge's edge its top face is probed, metres.
constexpr float kLedgeProbeRise  = 0.05f;  ///< Height above the edge the probe starts from, metres.
} // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, Slot& self, const CharacterController& cc)
    : mWorld(world), mSelf(self), mCc(cc) {
    // Only the layers the capsule collides with: the others' colliders would be swept and then refused.
    mFilter.layers     = world.matrix().collidingWith(self.layer);
    mFilter.skip       = &self;
    mFilter.asCollider = &self;
    mSkin              = std::max(cc.skinWidth, kMinSkin);
    mWalkableCos       = std::cos(math::clamp(cc.slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
}

void CharacterMotor::placeAt(const Vec3& center) const {
    mSelf.object->setWorldTransform(makeTransform(center, kIdentityRotation));
}

CharacterMotor::Reach CharacterMotor::sweep(const Vec3& from, const Vec3& delta) const {
    float length = glm::length(delta);
    if (length < kMinSweep) return {length, false, Vec3(0.0f), Vec3(0.0f)};
    const auto& shape = static_cast<const btConvexShape&>(*mSelf.shape);
    SweepHit    h     = mWorld.sweep(shape, makeTransform(from, kIdentityRotation), makeTransform(from + delta, kIdentityRotation), mFilter);
    if (!h.hit) return {length, false, Vec3(0.0f), Vec3(0.0f)};
    return {std::max(0.0f, h.fraction * length - mSkin), true, h.normal, h.point};
}

bool CharacterMotor::standsOn(const Reach& r) const {
    if (!r.hit) return false;
    if (r.normal.y >= mWalkableCos) return true;
    // On a ledge the sweep meets the edge at a slant; the face beyond the edge tells whether it is ground.
    Vec3 across(r.normal.x, 0.0f, r.normal.z);
    if (glm::length(across) <= 0) return false;
    Vec3       probe = r.point - glm::normalize(across) * kLedgeProbeInset + axis::kUp * kLedgeProbeRise;
    RaycastHit hit;
    return mWorld.raycast(probe, -axis::kUp, 2.0f * kLedgeProbeRise, mFilter, hit) && hit.normal.y >= mWalkableCos;
}

Vec3 CharacterMotor::recover(Vec3 center) const {
    for (int i = 0; i < kMaxRecoveries; ++i) {
        placeAt(center);
        Vec3  push;
        float depth = 0;
        if (!mWorld.deepestPenetration(mSelf, mFilter, push, depth) || depth < kRecoverySlop) break;
        center += push * (depth + kRecoverySlop);
    }
    return center;
}

Vec3 CharacterMotor::move(Vec3 center, const Vec3& displacement, int& flags) {
    bool wasGrounded = flags & collision_flags::kBelow;
    flags            = collision_flags::kNone;
    center           = recover(center);

    Vec3  horizontal(displacement.x, 0.0f, displacement.z);
    float rise = std::max(displacement.y, 0.0f), fall = std::max(-displacement.y, 0.0f);
    float walk = glm::length(horizontal);

    // Up: the requested rise, plus the step offset while walking on the ground.
    float lift = (wasGrounded && walk > 0) ? std::max(mCc.stepOffset, 0.0f) : 0.0f;
    float up   = 0;
    if (lift + rise > 0) {
        Reach r = sweep(center, axis::kUp * (lift + rise));
        up      = r.distance;
        if (r.hit && up < rise) flags |= collision_flags::kAbove;
        center.y += up;
    }
    float stepped = std::min(lift, up); // Lift to give back on the way down.

    // Across: slide along what blocks; walls and slopes too steep to walk turn the move sideways.
    Vec3 remaining = horizontal;
    Vec3 heading   = walk > 0 ? horizontal / walk : Vec3(0.0f);
    for (int i = 0; i < kMaxSlides; ++i) {
        float length = glm::length(remaining);
        if (length < kMinSweep) break;
        Reach r = sweep(center, remaining);
        Vec3  dir = remaining / length;
        center += dir * r.distance;
        if (!r.hit) break;
        Vec3 n = r.normal;
        if (n.y < mWalkableCos) {
            flags |= collision_flags::kSides;
            Vec3 flat(n.x, 0.0f, n.z);
            n = glm::length(flat) > 0 ? glm::normalize(flat) : -dir;
        }
        remaining = dir * (length - r.distance);
        remaining -= n * glm::dot(remaining, n);
        if (glm::dot(remaining, heading) <= 0) break; // Never slide back against the walk.
    }

    // Down: the requested fall and the step given back; a walk on the ground also follows the ground
    // down within the step offset and the slope limit.
    float down = stepped + fall;
    float snap = 0;
    if (wasGrounded && rise == 0) {
        float slopeTan = std::min(std::tan(math::clamp(mCc.slopeLimit, 0.0f, 89.0f) * math::kDeg2Rad), kMaxSnapSlopeTan);
        snap           = std::max(mCc.stepOffset, 0.0f) + walk * slopeTan;
    }
    Reach r = sweep(center, -axis::kUp * (down + snap + mSkin));
    if (standsOn(r)) {
        center.y -= r.distance;
        flags |= collision_flags::kBelow;
    } else if (r.hit && r.distance < down) {
        // Landed on a slope too steep to stand on: slide down along it with what is left of the fall.
        center.y -= r.distance;
        flags |= collision_flags::kSides;
        Vec3 rest = -axis::kUp * (down - r.distance);
        rest -= r.normal * glm::dot(rest, r.normal);
        Reach slide = sweep(center, rest);
        if (glm::length(rest) > 0) center += glm::normalize(rest) * slide.distance;
    } else {
        center.y -= down;
    }
    placeAt(center);
    return center;
}

} // namespace engine::physics_detail
