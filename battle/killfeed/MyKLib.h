#pragma once
// One kill badge of the player's kill stack. Its animator plays "MK" as it appears and
// "MKMove_1" .. "MKMove_4" to slide it to a stack position. The animator poses humanoid bones
// only, so the badge's animated part is a child named after the root bone ("Hips"); each frame,
// after the animator ran, the badge takes that child's offset as its position on the canvas.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {
class Animator;
}

namespace battle {

/// Highest stack position a badge can be moved to.
inline constexpr int kBadgeStackPositions = 4;

class MyKLib : public engine::Component {
    BOCAGE_COMPONENT(MyKLib)
public:
    engine::Ref<engine::Animator> anim;       ///< Plays the badge's states; the object's own when unset.
    float                          moveFade = 0.25f; ///< Seconds a move blends from where the badge is.

    /// Activates the badge and plays "MK" for 0, "MKMove_1" .. "MKMove_4" for 1 .. 4; other values only activate it.
    void SetEf(int d);
    /// Removes the badge's object.
    void AutoHide();
    /// Activates the badge's object.
    void SetOn();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Object> mCarrier; ///< The animated child whose offset places the badge.
    engine::Vec2                mHome{0.0f}; ///< The badge's canvas position with no offset.
};

} // namespace battle
