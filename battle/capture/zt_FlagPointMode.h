#pragma once
// A capture point: a trigger zone with a flag pole and a cloth. Tanks, computer soldiers and the
// player entering the zone are counted per side; when one side outnumbers the other, a flag of
// another side is lowered (3 units/s), recoloured at the bottom and raised (1 unit/s) for the
// leading side, and the point becomes that side's at the top, with a capture notice; a flag
// raised again for the side that already holds the point announces nothing. An owned
// point opens its side's vehicle spawners 10 s after each decision. Only a unit newly added to
// its side's list can start a change, so a unit already counted never raises a held flag again;
// and equal numbers before any side has led move nothing.
//
// Presence: before and after every list change the point drops the names of units no longer
// there. It looks at every collider within 50 units of its position and keeps a listed name only
// while a collider of that living unit overlaps the zone (world bounds against the bounds of the
// zone's trigger colliders). A unit leaving through one collider stays counted while another of
// its colliders is still in the zone, so units with several colliders count from their first
// entry to their last exit. The zone must lie within 50 units of the point, and it needs a body
// (a kinematic Rigidbody) so that soldiers, whose colliders have none, set off its trigger.

#include "contracts/CapturePoint.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <set>
#include <string>
#include <vector>

namespace engine {
class Collider;
class World;
} // namespace engine

namespace battle {

enum class FlagState {
    Locked = 0, ///< The zone ignores everything.
    Free   = 1, ///< Not held.
    End    = 2, ///< Held, flag up.
};

/// Cloth movement of `MoveType`.
inline constexpr int kFlagStill    = 0;
inline constexpr int kFlagRaising  = 1;
inline constexpr int kFlagLowering = 2;

class zt_FlagPointMode : public contracts::CapturePoint {
    BOCAGE_COMPONENT(zt_FlagPointMode)
public:
    // Scene settings (and NowTeam, Spawn0, Spawn1 of contracts::CapturePoint).
    FlagState                                State   = FlagState::Free;
    engine::Ref<engine::Object>              Cloth;        ///< The flag cloth; moves up and down the pole.
    engine::Ref<engine::Object>              Uppoint;      ///< Top of the pole.
    engine::Color                            TeamMaterial_0{0.0f, 0.0f, 1.0f, 1.0f};                      ///< Cloth of side 0.
    engine::Color                            TeamMaterial_1{0.6509804f, 0.6509804f, 0.6509804f, 1.0f};    ///< Cloth of side 1.
    std::string                              PointName; ///< Text key of the point's name.
    engine::Ref<engine::Object>              Tank0SpawnObj, Tank1SpawnObj; ///< Tank spawners of side 0 and 1.
    engine::Ref<engine::Object>              Jet0SpawnObj, Jet1SpawnObj;   ///< Plane spawners of side 0 and 1.

    // State.
    engine::Vec3             FlagPoint{0.0f};    ///< The cloth's local position at start (the bottom).
    engine::Vec3             NewFlagPoint{0.0f}; ///< Raised local position: 0.38 below `Uppoint`.
    std::vector<std::string> TeamList_0, TeamList_1; ///< Names of the side-0 and side-1 units in the zone.
    bool                     CanMove        = false;
    int                      MoveType       = kFlagStill;
    float                    MoveSpeed      = 1; ///< Current cloth speed, units per second.
    int                      doTeam         = -1; ///< The side the flag is going to.
    int                      oldTeam        = -1; ///< The side that held the point before the current change.
    bool                     canChangeColor = false; ///< Recolour the cloth at the next raising step.

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Re-decides the owner from the two lists and starts the flag moving.
    void UpdateFlag();
    /// Cloth colour of side `a` (0 or 1); other values leave it as it is.
    void ChangeFlag(int a);
    /// Activates the vehicle spawners of `NowTeam` and deactivates the other side's.
    void SetVC();

private:
    engine::Routine SetVCLater();
    /// Names of the units with a collider in the zone, looked for within 50 units; `except` is
    /// left out, and with `alive` only living units count.
    std::set<std::string> present(const engine::Collider* except, bool alive) const;
    /// Drops listed units that are no longer present.
    void purge();
    /// Whether `c` overlaps one of the zone's trigger colliders.
    bool inZone(const engine::Collider& c) const;
    std::vector<std::string>& listOf(int side) { return side == 1 ? TeamList_1 : TeamList_0; }
    /// The cloth has reached the bottom (it now rises) or the top (the point is held by `doTeam`).
    void arrive();
    /// The capture notice, the event and the side-elimination check.
    void announceCapture(int previousTeam);
};

/// Number of the active capture points of `world` that `side` holds.
int pointsHeldBy(const engine::World& world, int side);

} // namespace battle
