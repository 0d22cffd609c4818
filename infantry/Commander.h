#pragma once
// One side's commander. Started by the game controller, it fields the side's squads 3 s later at
// the capture points the side holds, gives squads their objective and spawn points, collects the
// enemies they report, forgets empty squads, and owns the artillery strike: distant gun reports,
// a delivery delay, then shells scattered round a known enemy.
//
// When a strike starts: every commander counts `currentArtilleryCooldown` down, from
// `ArtilleryCooldownTime` at Init and after each strike from its last burst, so there is no strike
// in the battle's first minute and a minute of quiet follows each strike. A strike is aimed only
// at a known enemy with at least two more enemies within 25 m of him (a burst's reach) that the
// commander's squads fight, within their weapons' reach, and no soldier of the commander's own
// side within 50 m; and never while the other side's shells fall or within a minute of its last
// burst, so the two sides do not shell in step. Once all that holds, the commander of the side the player is not on strikes at once; the commander of the
// player's side does the same while the player is not deployed (no player soldier alive), and
// while he is deployed waits for the HUD's artillery button, whose click sets
// `artilleryRequested` for the commander to take up.

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace infantry {

class GameController;
class SquadController;
struct SquadType;

/// The commanders' teams; a side name is the team's name.
enum class STeam { US = 0, JP = 1, USS = 2, GER = 3 };

/// "US", "JP", "USS" or "GER".
const char* teamName(STeam team);

/// The player's soldier is deployed and alive.
bool playerDeployed();

/// Enemies besides the target, fought by the commander's squads, that must be within
/// `kArtilleryClusterRadius` of it for a strike.
inline constexpr int kArtilleryClusterOthers = 2;
/// A burst's killing reach, and the radius of the enemy group a strike is aimed at (m).
inline constexpr float kArtilleryClusterRadius = 25.0f;
/// No strike is aimed at an enemy this close to a soldier of the commander's side (m).
inline constexpr float kArtilleryFriendlyClearance = 50.0f;
/// Seconds from the last burst of one side's strike before the other side may strike.
inline constexpr float kArtillerySidesGap = 60.0f;
/// `lastShellTime` before the first burst: long before any battle starts.
inline constexpr double kBeforeAnyShell = -1e9;

class Commander : public engine::Component {
    BOCAGE_COMPONENT(Commander)
public:
    int                                      Relationship = -1;  ///< The side this commander leads.
    std::vector<engine::AssetRef<SquadType>> SquadsConf;         ///< Squad types to draw from.
    std::vector<engine::Ref<SquadController>> squads;            ///< Live squads.
    float                                    ReinforceRate         = 30; ///< Range of a draw at start (s); unused.
    float                                    currentReinforceTime  = 0;
    float                                    ArtilleryCooldownTime = 60; ///< Seconds from one strike to the next.
    float                                    ArtilleryDeliveryTime = 30; ///< Seconds from the gun reports to the shells.
    int                                      ArtilleryRoundsMin = 9, ArtilleryRoundsMax = 18; ///< Shells: min..max − 1.
    float                                    currentArtilleryCooldown = 0; ///< Seconds until the next strike may start.
    float                                    ArtilleryRadius = 50; ///< Shell scatter on each horizontal axis (m).
    std::vector<engine::Ref<engine::Object>> knownEnemies;        ///< The enemies a squad last reported.
    std::vector<engine::Ref<engine::Object>> PlaneSpawns;         ///< Kept on the scenes; unused.
    int                                      availableBombers = 0;
    int                                      MaxBombers       = 5; ///< Unused.
    float                                    currentAirplaneTime   = 0;
    float                                    AirplaneReinforceTime = 30; ///< Range of a draw at start (s); unused.
    engine::Ref<engine::AudioSource>         artilleryOrigin;     ///< Plays the distant gun reports.
    engine::Ref<GameController>              controller;
    STeam                                    Team = STeam::US;
    engine::Quat                             startRotation = engine::kIdentityRotation; ///< Facing of every soldier spawned.
    bool artilleryRequested = false; ///< Set by the HUD's artillery button; taken up once a strike may start.
    int    shellsInFlight    = 0;             ///< Shells of this commander's strikes still to burst.
    double lastShellTime     = kBeforeAnyShell; ///< Game time of this commander's last burst.

    /// Checks that every squad type fields soldiers of this side; a commander with one that does
    /// not logs which and fields nothing.
    void Awake() override;
    /// Counts the artillery cooldown down and starts a strike when the rule above says so.
    void Update() override;

    /// Starts the battle: squads are fielded 3 s later.
    void Init(GameController* gameController);
    /// Fields `count` squads, each of a random type at a random spawn point of this side.
    void SpawnSquads(int count);
    /// A random spawn point of a capture point this side holds, or null.
    engine::Object* GetSpawnPos();
    /// An objective point for a squad, from the game controller.
    engine::Vec3 GetNewOrders();
    /// A squad's enemies replace the known ones.
    void ReportTargets(std::vector<engine::Ref<engine::Object>> list);
    /// Forgets a squad that stayed empty.
    void RemoveSquad(SquadController* squad);
    /// Drops squads that are gone.
    void PurgeSquadList();
    /// Drops known enemies that are gone or dead.
    void PurgeTargets();
    /// Uses up one available bomber.
    void SpawnBomber();
    /// Starts a strike on a random known enemy that the strike rule above allows; nothing
    /// without one.
    void ArtilleryStrike();

    /// The cooldown has run out, the other side has not struck within a minute, and a known
    /// enemy may be shelled.
    bool artilleryReady() const;
    /// False after a squad type of the other side was found at wake.
    bool fieldsSquads() const { return !mRejectedSquadTypes; }

private:
    engine::Routine SpawnRoutine(int count);
    void            RPCArtyOriginSounds(int rounds);
    engine::Routine ArtyOriginSoundsRoutine(int rounds);
    engine::Routine ArtilleryRoutine(engine::Vec3 target, int rounds);
    engine::Routine DeliverRound(engine::Vec3 target);
    void            RpcArtySound(engine::Vec3 position);
    void            ArtyRoundHit(engine::Vec3 shellPoint);
    void            RpcVisualExplosion(engine::Vec3 position);
    bool            playerWaitsToCall() const;
    /// The living known enemies the strike rule allows as targets.
    std::vector<engine::Object*> artilleryTargets() const;
    /// Another side's strike is under way or burst its last shell less than `kArtillerySidesGap` ago.
    bool            rivalStruckLately() const;

    std::vector<engine::Ref<Commander>> mRivals; ///< The other sides' commanders, found at Init.
    bool mStarted            = false; ///< Init has run.
    bool mRejectedSquadTypes = false;
    int  mSquadsFielded      = 0;     ///< Names the next squad.
};

} // namespace infantry
