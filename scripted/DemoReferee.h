#pragma once
// Keeps the demo scene's score and ends it when a side has nobody left or time is up.

#include "engine/core/ComponentType.h"

#include <string>
#include <vector>

namespace scripted {

class DemoFighter;

class DemoReferee : public engine::Component {
    BOCAGE_COMPONENT(DemoReferee)
public:
    float timeLimit = 300.0f; ///< Seconds of game time before the demo ends as a draw or on kills.

    void Start() override;
    void RecordKill(engine::Object* attacker, DemoFighter& victim);
    /// Once a second: ends the demo when a side is wiped out or the time limit is reached.
    void CheckEnd();

private:
    struct Row {
        std::string name;
        int         side   = 0;
        int         kills  = 0;
        int         deaths = 0;
    };
    Row& row(const std::string& name, int side);
    void finish();

    std::vector<Row> mRows;
    bool             mFinished = false;
};

} // namespace scripted
