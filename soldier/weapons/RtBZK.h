#pragma once
// A launcher's reload turn. Its reload animation calls `ToReRT` as the reload begins and
// `ToInitRT` once the new round is in: the launcher model turns about its vertical axis by 20
// degrees a frame to face back (180) and then home again (0), so the round goes in at its rear.
// A launcher whose arms hold it with hand targets instead (`NoSet`) swaps the hands between
// their stored poses and rest: stored while held and after the reload, at rest during it and
// when put away. A turning launcher put away mid-turn comes out again the right way round.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

namespace soldier {

class RtBZK : public engine::Component {
    BOCAGE_COMPONENT(RtBZK)
public:
    static constexpr float kTurnStep = 20.0f;  ///< Degrees of yaw a frame.
    static constexpr float kTurnedAway = 180.0f;

    engine::Ref<engine::Object> BZK;   ///< The launcher model's pivot.
    bool                        NoSet = false; ///< Hand poses instead of the turn.
    engine::Ref<engine::Object> RIK, LIK; ///< Right and left hand targets.
    engine::Vec3                RIKPos{0.0f}, RIKRT{0.0f}; ///< The right hand's stored local position and Euler angles.
    engine::Vec3                LIKPos{0.0f}, LIKRT{0.0f}; ///< The left hand's.

    void OnEnable() override;
    void OnDisable() override;
    /// The reload begins: the model turns away, or the hands go to rest.
    void ToReRT();
    /// The round is in: the model turns home, or the hands take their stored poses.
    void ToInitRT();

    /// The model's yaw now, degrees.
    float yaw() const { return mYaw; }

private:
    engine::Routine TurnAway();
    engine::Routine TurnBack();
    void            setYaw(float degrees);
    void            holdHands(bool stored);

    float mYaw = 0; ///< Kept here: Euler angles read back from a turned pivot may come out folded.
};

} // namespace soldier
