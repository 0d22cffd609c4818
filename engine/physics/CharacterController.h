#pragma once
// A capsule moved by explicit displacements that slides along what it meets, climbs steps up
// to `stepOffset`, treats slopes steeper than `slopeLimit` as walls and is never pushed by bodies.

#include "engine/physics/Collider.h"

namespace engine {

/// Bits of what a move touched.
namespace collision_flags {
inline constexpr int kNone  = 0;
inline constexpr int kSides = 1;
inline constexpr int kAbove = 2;
inline constexpr int kBelow = 4;
} // namespace collision_flags

class CharacterController : public Collider {
    BOCAGE_COMPONENT(CharacterController)
public:
    float height          = 2.0f;  ///< Tip to tip, metres.
    float radius          = 0.5f;  ///< Metres.
    Vec3  center{0.0f};            ///< Capsule centre from the object origin, metres.
    float stepOffset      = 0.3f;  ///< Tallest step climbed without jumping, metres.
    float slopeLimit      = 45.0f; ///< Steepest walkable slope, degrees.
    float skinWidth       = 0.08f; ///< Gap kept to surfaces, metres.
    float minMoveDistance = 0.001f; ///< Shorter moves are skipped, metres.

    /// Moves by `displacement` metres, sliding along what it meets; returns collision_flags bits.
    int  move(const Vec3& displacement);
    bool isGrounded() const { return mFlags & collision_flags::kBelow; }
    int  collisionFlags() const { return mFlags; }
    /// Displacement of the last move divided by its frame time, m/s.
    Vec3 velocity() const { return mVelocity; }

    /// Upright at the object's position whatever its rotation; `center` is in world axes.
    Mat4 frame() const override;

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;

private:
    /// Whether a move pressing a grounded capsule straight down may keep it where it rests.
    bool resting(const Vec3& displacement) const;
    void noteRest(const Vec3& displacement, float moved);

    int  mFlags = collision_flags::kNone;
    Vec3 mVelocity{0.0f};
    // The rest a downward press found: the pose and shape it holds for, and until when.
    uint64_t mRestVersion = 0;
    Vec3     mRestCenter{0.0f};
    float    mRestHeight = 0, mRestRadius = 0;
    double   mRestUntil  = -1;
};

} // namespace engine
