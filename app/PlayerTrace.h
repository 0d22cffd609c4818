#pragma once
// `bocage sim --player-trace FILE`: four times a second of game time, one JSON line of what the
// deployed player sees and holds: his health, position, aim, weapon and rounds, and
// the living enemy soldiers within reach, each with the turn and tilt of the aim that would put
// him under the crosshair. It is what an author of an input script (docs/player_run.jsonl) needs
// to steer the player by mouse and stick as a person would, from a run of the battle so far.

#include "engine/core/Subsystem.h"

#include <fstream>
#include <string>

namespace app {

class PlayerTrace : public engine::Subsystem {
public:
    static constexpr double kSampleSeconds = 0.25; ///< Game time between lines.
    static constexpr float  kEnemyReach    = 150;  ///< Enemies farther than this are left out, metres.

    /// Writes to `path`; `ok()` says whether it could be opened.
    void open(const std::string& path) { mOut.open(path, std::ios::trunc); }
    bool ok() const { return mOut.is_open() && mOut.good(); }

    void endFrame(engine::World& world) override;

private:
    std::ofstream mOut;
    double        mNextSample = 0;
};

} // namespace app
