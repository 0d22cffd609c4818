#pragma once
// A stand-in fighter for the demo scene: it waits a random while, fires at a random enemy,
// and falls after two hits. It exercises the frame loop, routines, calls by name and the
// event log until the real soldiers exist.

#include "engine/core/ComponentType.h"

#include <string>

namespace scripted {

class DemoFighter : public engine::Component {
    BOCAGE_COMPONENT(DemoFighter)
public:
    int         side     = 0;        ///< 0 US, 1 RU.
    std::string weapon   = "M1903";  ///< Shown in the feed.
    float       accuracy = 0.35f;    ///< Chance that a shot hits, 0..1.
    float       minPause = 1.0f;     ///< Seconds between shots, drawn from [minPause, maxPause].
    float       maxPause = 4.0f;
    int         health   = 100;

    void Start() override;
    /// A hit by `attacker`: 50 damage; at 0 the fighter reports its death and falls half a second later.
    void TakeHit(engine::Object* attacker);
    /// Removes the fallen fighter (called by name after its death).
    void Fall();

private:
    engine::Routine Fight();
};

} // namespace scripted
