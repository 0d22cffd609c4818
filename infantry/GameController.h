#pragma once
// The scene's one spawn-point controller: at start it picks the two target areas on the ground
// and starts every commander; it keeps the list of all squads of the battle and picks the ground
// points commanders send their squads to. One scene object named "Game_Controller" carries it.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace infantry {

class Commander;
class SquadController;

/// Target areas lie within this distance of the centre line on x, and within the map on z (m).
inline constexpr float kMapHalfExtent = 900.0f;
/// Height the ground tests cast down from (m).
inline constexpr float kGroundTestHeight = 500.0f;
/// Ground tests `GetTarget` makes, each at a new random offset, before it gives up.
inline constexpr int kTargetTries = 8;

class GameController : public engine::Component {
    BOCAGE_COMPONENT(GameController)
public:
    /// The scene's game controller, found on first use and cached; null when the scene has none.
    static GameController* Instance();

    std::vector<engine::Ref<infantry::SquadController>> Squads;      ///< Every squad spawned, both sides.
    std::vector<engine::Ref<infantry::Commander>>       commanders;  ///< The scene's commanders, found at start.
    engine::Vec3                                        gerSpawn{0.0f}; ///< Target area of every team but "GER".
    engine::Vec3                                        sovSpawn{0.0f}; ///< Target area of the team "GER".

    void Start() override;

    /// Picks both target areas again; with `firstTime` also starts every commander.
    void RefreshSpawns(bool firstTime);
    /// The ground point below `start` with x clamped to the map and z to [zMin, zMax], or (0, 0, 0).
    engine::Vec3 TestPosition(engine::Vec3 start, float zMin, float zMax);
    /// A ground point near the target area of the commander team named `team`; after
    /// kTargetTries misses it logs and returns the area itself.
    engine::Vec3 GetTarget(std::string team);
    /// Forgets `squad` and every squad that is gone.
    void ForgetSquad(const infantry::SquadController* squad);
};

} // namespace infantry
