#pragma once
// Collide-and-slide for a character capsule: lift by the step offset, slide along what blocks
// the horizontal move, then settle down onto walkable ground. Every move is a continuous sweep,
// so no speed carries the capsule through a wall or a floor.

#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
class CharacterController;
}

namespace engine::physics_detail {

inline constexpr float kMinCharacterRadius = 0.01f; ///< Metres.

class CharacterMotor {
public:
    CharacterMotor(PhysicsWorld& world, Slot& self, const CharacterController& cc);

    /// Moves the capsule centred at `center` by `displacement` metres; `flags` holds the last
    /// move's collision_flags on entry (for grounding) and this move's on return. Returns the new centre.
    Vec3 move(Vec3 center, const Vec3& displacement, int& flags);

private:
    /// How far the capsule can go from `from` along `delta`, stopping the skin width short.
    struct Reach {
        float distance; ///< Metres travelled.
        bool  hit;
        Vec3  normal;
        Vec3  point;
    };
    Reach sweep(const Vec3& from, const Vec3& delta) const;
    /// Whether what a downward sweep met is ground to stand on.
    bool  standsOn(const Reach& r) const;
    Vec3  recover(Vec3 center) const;
    void  placeAt(const Vec3& center) const;

    PhysicsWorld&              mWorld;
    Slot&                      mSelf;
    const CharacterController& mCc;
    QueryFilter                mFilter;
    float                      mSkin;
    float                      mWalkableCos; ///< Cosine of the slope limit.
};

} // namespace engine::physics_detail
