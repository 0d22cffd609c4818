#pragma once
// A squad of computer soldiers, made by its side's commander. It spawns its members round a spawn
// point, keeps a living leader (a dead one counts as none, and the formation check appoints a
// living member whenever there is none), keeps the others within `leadRadius` of him, sends him
// toward the enemies within its members' reach or else toward the squad's objective (the nearest
// capture point its side does not hold, the side's squads sharing out those points, else the
// commander's objective point), reports the enemies to the commander, and replaces each member
// that dies 3 s later at one of its side's spawn points with a soldier of the first template
// carrying the same nickname. Empty for 10 s, it is removed. The object itself marks the squad
// on the map: it follows the leader.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"
#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace contracts {
class CapturePoint;
}

namespace infantry {

class Commander;
class SoldierBehavior;
class SoldierHealth;
struct SquadType;

/// Seconds from a member's death to its replacement.
inline constexpr float kReplacementDelay = 3.0f;
/// Seconds a squad may stay empty before it is removed.
inline constexpr float kEmptySquadLife = 10.0f;
/// Shortest pause between two movement updates (s); `moveTime` is the longest.
inline constexpr float kMoveTimeMin = 2.0f;
/// Spawn scatter and formation radius every squad takes at Init (m).
inline constexpr float kLeadRadius = 25.0f;
/// Spawn points are kept within this distance of the world origin (m).
inline constexpr float kSpawnMaxRange = 900.0f;
/// A spawn point's navmesh search widens by this much per try (m) ...
inline constexpr float kSpawnSnapStep = 10.0f;
/// ... for at most this many tries, enough to come down from a point raised above missing
/// terrain, before the soldier is not spawned.
inline constexpr int kSpawnSnapTries = 60;
/// Tries after which a spawn point's navmesh search is reported as slow.
inline constexpr int kSpawnSnapSlowTries = 5;
/// The objective's navmesh search widens by 1 m a frame up to this radius, then gives up (m).
inline constexpr float kObjectiveSnapMaxRadius = 50.0f;

class SquadController : public engine::Component {
    BOCAGE_COMPONENT(SquadController)
public:
    int                                            Relationship = -1; ///< The squad's side: 0 US, 1 RU; set by its commander.
    std::vector<engine::Ref<SoldierBehavior>>      Members;           ///< Living members, in spawn order.
    engine::Ref<SoldierBehavior>                   Leader;            ///< The leader; cleared when the last member dies.
    engine::AssetRef<SquadType>                    SquadInfo;         ///< The squad's kind, set by its commander.
    float                                          leadRadius = 0;    ///< Spawn scatter and formation radius (m).
    float                                          currentFormationTime = 0; ///< Seconds to the next formation check.
    engine::Ref<Commander>                         commander;
    bool                                           contact = false;   ///< The last movement update found enemies.
    float                                          moveTime = 6;      ///< Longest pause between movement updates (s).
    float                                          currentMoveTime = 0; ///< Seconds to the next movement update.
    engine::Vec3                                   targetPosition{0.0f}; ///< The objective, on the navmesh.
    bool                                           ready = false;     ///< Init is done; the per-frame work runs.
    std::vector<engine::Ref<contracts::CapturePoint>> flags;          ///< The scene's capture points, in scene order.
    engine::Ref<contracts::CapturePoint>           objectivePoint;    ///< The point the squad heads for; none: the commander's point.
    bool                                           AttackPoint = false; ///< Drawn at Init; unused.
    std::vector<engine::TemplateRef>               Tmpmembers;        ///< The squad type's templates, for replacements.

    /// Spawns every member round `spawnPosition` facing `targetRotation` and starts the squad;
    /// `Team` is the commander's team name and changes nothing.
    void Init(engine::Vec3 spawnPosition, Commander* squadCommander, engine::Quat targetRotation, std::string Team);
    /// Spawns one soldier of `tmpl` within `leadRadius` of `spawnPosition`, named `sname` (empty:
    /// a free name); null when the template is missing or no navmesh is near.
    engine::Object* ISNewAI(const engine::TemplateRef& tmpl, engine::Vec3 spawnPosition, engine::Quat targetRotation,
                            std::string sname);
    /// Makes each living member the leader in turn; the last one stays leader. With no living
    /// member the squad has no leader.
    void CmdAssignLeader();
    /// The leader while he lives; null when there is none or he has died.
    SoldierBehavior* livingLeader() const;
    /// A member died: it leaves the squad and is replaced 3 s later.
    void CmdKillMember(SoldierHealth* member);

    void Update() override;

private:
    engine::Routine NewGroupUser(std::string name);
    engine::Routine CkSpawn();
    engine::Routine UpdateTargetPositionRoutine();
    void            FormationStep();
    void            MovementStep();
    /// The objective before it is put on the navmesh: the nearest capture point not held that
    /// has room for one more of the side's squads, else the commander's point.
    engine::Vec3    objectiveCandidate();
    /// The point `objectiveCandidate` heads for: of the points the side does not hold, nearest
    /// first and in scene order among equals, the first that fewer than its share of the side's
    /// other squads head for; null when the side holds every point.
    contracts::CapturePoint* pickObjectivePoint() const;
    void            announceLeader();
};

/// The navmesh point nearest `point` within `radius` metres on the ground most of the navmesh is
/// joined to, if there is one: a soldier put on a roof or a hedge top could never walk off it.
std::optional<engine::Vec3> nearestNavPoint(engine::World& world, const engine::Vec3& point, float radius);

} // namespace infantry
