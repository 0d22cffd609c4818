#pragma once
// The holder's motion in the air: after a jump the stance's jumping curves play from the jump,
// for as many seconds as their largest key count, then its falling curves; after walking off an
// edge the falling curves play from the moment he left the ground. On the ground both targets
// are zero; nothing moves until a curve set has played.

#include "soldier/motion/Motion.h"

#include <memory>

namespace soldier {

struct ACurves;
struct FeelPreset;

class JumpMotion : public Motion {
    BOCAGE_COMPONENT(JumpMotion)
public:
    void Tick() override;

private:
    const ACurves*                    mPlayed = nullptr; ///< The set last played, in mPlayedFrom.
    std::shared_ptr<const FeelPreset> mPlayedFrom;       ///< Kept alive while its set is played.
};

} // namespace soldier
