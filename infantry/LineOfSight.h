#pragma once
// A soldier's sight, on the eye object: every 1 to 4 s it line-tests the enemy side's target
// list and reports to the behaviour the enemies seen at two refreshes in a row; an enemy player
// within 30 m is locked on at once, walls or not. Candidates behind solid static scenery are
// turned down by the sight grid (SightOccluders) without a ray. The eye is also where shots start.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <unordered_set>
#include <vector>

namespace infantry {

class SoldierBehavior;
class TeamSetup;

class LineOfSight : public engine::Component {
    BOCAGE_COMPONENT(LineOfSight)
public:
    engine::Ref<TeamSetup>                   _team;
    engine::Ref<SoldierBehavior>             _controller;
    std::vector<engine::Ref<engine::Object>> _enemiesInRange; ///< Kept empty.
    /// Candidates of the current target list that passed the line test at the last refresh.
    std::vector<engine::Ref<engine::Object>> _enemiesInSight;
    float                                    _currentWaitTime = 0; ///< Seconds to the next refresh.
    /// Spotting score of each candidate seen recently, in the order first seen (a small map).
    struct Spotting {
        engine::Ref<engine::Object> target;
        float                       score = 0;
    };
    std::vector<Spotting>                    _enemiesBeingSpotted;

    void Awake() override;
    void Update() override;

    /// Wake-time set-up: finds the side and behaviour, becomes the behaviour's eye.
    void Init();
    /// True when a segment from the eye to `target` first hits `target` itself.
    bool CheckLineOfSightToEnemy(engine::Object& target);
    /// Draws a new wait of 1 to 4 s.
    void ResetRefreshTime();

private:
    using ObjectSet = std::unordered_set<const engine::Object*>;
    /// Line-tests the candidates, then scores them and reports the ones seen long enough.
    void refresh();
    /// Scores the candidates in sight and drains the others; returns the ones to report.
    std::vector<engine::Ref<engine::Object>> scoreSightings();

    // Membership of the two lists above, so that a refresh costs in proportion to the enemies
    // and not to their square.
    ObjectSet mInSight;
    ObjectSet mSpotted;
};

} // namespace infantry
