// The commander's artillery strike: gun reports from far away, the delivery delay, then one
// routine per shell: its incoming sound, its fall and its burst.

#include "infantry/BurstShake.h"
#include "infantry/Commander.h"

#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"
#include "infantry/SquadController.h"

#include "world/BlastVictims.h"

#include "contracts/BattleManager.h"
#include "contracts/SideTargets.h"

#include "engine/audio/ClipList.h"
#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <set>

namespace infantry {

namespace {

constexpr float kAimAbove          = 100.0f; ///< Shells start this far above the enemy they are aimed at (m).
constexpr float kReportGapMax      = 3.0f;   ///< Longest pause before each gun report (s).
constexpr float kReportPitchMin    = 0.9f, kReportPitchMax = 1.1f;
constexpr float kReportVolumeMin   = 0.2f, kReportVolumeMax = 0.35f;
constexpr float kShellGapMax       = 3.0f;   ///< Longest pause before each shell (s).
constexpr float kFallMin           = 1.0f, kFallMax = 2.0f; ///< Seconds from the incoming sound to the burst.
constexpr float kBurstDamage       = 100.0f;
constexpr float kKillRadius        = 25.0f;  ///< Soldiers closer than this to a burst are hit (m).
constexpr float kShakeRadius       = 100.0f; ///< Cameras within this of a burst shake (m).
constexpr float kBlastForce        = 100.0f;
constexpr float kBlastRadius       = 25.0f;  ///< Bodies within this of a burst are pushed (m).
constexpr float kExplosionLinger   = 5.0f;   ///< An explosion stays at least this long, for its smoke (s).
constexpr const char* kArtilleryCause = "Shredded by artillery";
/// Shells find soldiers by their spottable colliders and leave tanks to the tank war.
constexpr world::BlastReach kArtilleryReach{engine::layer::kSpottable, false};

/// Seconds `clip` sounds on `source`; 0 without a clip.
float playTime(const std::shared_ptr<engine::AudioClip>& clip, const engine::AudioSource& source) {
    // Pitch scales the playing speed, so a 4 s clip at pitch 0.8 sounds for 5 s. The floor of 0.01
    // keeps a zero or negative pitch from giving an infinite or negative time.
    return clip ? float(clip->length()) / std::max(source.pitch, 0.01f) : 0.0f;
}

} // namespace

// Works in two passes: first gather the enemies the squads are fighting, then test each known
// enemy against the friendly clearance and the size of the group around him. The result is empty
// without a battle manager or for a side other than 0 and 1, since the lookup of the side's own
// units knows just those two.
std::vector<engine::Object*> Commander::artilleryTargets() const {
    std::vector<engine::Object*>     targets;
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder || (Relationship != 0 && Relationship != 1)) return targets;
    // The enemies the side's squads fight at this moment, within their weapons' reach.
    std::vector<const engine::Object*> engaged;
    for (const auto& squad : squads)
        if (const SquadController* s = squad.get())
            for (const auto& member : s->Members)
                if (const SoldierBehavior* m = member.get(); m && m->targetInReach()) engaged.push_back(m->CurrentEnemyTarget.get());
    // Several soldiers often fight the same enemy. Sorting by address and dropping repeats makes
    // him count once: targets A, A, B leave A and B, so A has one other enemy near him at most,
    // too few for a strike.
    std::sort(engaged.begin(), engaged.end());
    engaged.erase(std::unique(engaged.begin(), engaged.end()), engaged.end());
    // The battle manager's list of the other side's targets holds this side's living units.
    const auto& own = (Relationship == 0 ? holder->ru_target : holder->us_target).list();
    // Compares squared distances, height included, and excludes the limit itself. A friend 30 m
    // east and 40 m north gives 900 + 1600 = 2500, which is not below 50 x 50, so he does not
    // block the strike.
    auto within = [](const engine::Vec3& at, const engine::Object& o, float radius) {
        return engine::math::sqrMagnitude(o.transform().position() - at) < radius * radius;
    };
    for (const auto& known : knownEnemies) {
        const engine::Object* enemy = known.get();
        if (!enemy || contracts::isDead(*enemy)) continue;
        const engine::Vec3 at     = enemy->transform().position();
        const bool         ownNear = std::any_of(own.begin(), own.end(), [&](const engine::Ref<engine::Object>& o) {
            return o && within(at, *o, kArtilleryFriendlyClearance);
        });
        if (ownNear) continue;
        // The candidate himself is left out of the count, and so are enemies who died while still
        // being some soldier's current target. The candidate need not be fought by anyone; being
        // known is enough.
        const auto others = std::count_if(engaged.begin(), engaged.end(), [&](const engine::Object* o) {
            return o != enemy && !contracts::isDead(*o) && within(at, *o, kArtilleryClusterRadius);
        });
        if (others >= kArtilleryClusterOthers) targets.push_back(known.get());
    }
    return targets;
}

// Shells still to burst block this side whatever the clock says; after the last one the gap runs.
// A rival's last burst at 100 s blocks until just before 160 s. A rival that has never fired holds
// a time so far in the past that the gap test passes at once.
bool Commander::rivalStruckLately() const {
    const double now = engine::time().time;
    return std::any_of(mRivals.begin(), mRivals.end(), [now](const engine::Ref<Commander>& rival) {
        return rival && (rival->shellsInFlight > 0 || now - rival->lastShellTime < kArtillerySidesGap);
    });
}

// The cooldown is set only after a target is found, so a call that finds none changes neither the
// cooldown nor the shell count.
void Commander::ArtilleryStrike() {
    PurgeTargets();
    const std::vector<engine::Object*> targets = artilleryTargets();
    if (targets.empty()) return;
    currentArtilleryCooldown = ArtilleryCooldownTime;
    // The upper bound is excluded, so the index stays inside the list; the early return above
    // guarantees there is at least one entry.
    const engine::Object& enemy = *targets[size_t(engine::random::rangeExclusive(0, int(targets.size())))];
    // The aim point is fixed here, so the shells do not follow the enemy if he moves during the
    // delivery delay.
    const engine::Vec3 target   = enemy.transform().position() + engine::axis::kUp * kAimAbove;
    // With the default 9 and 18 this draws 9 to 17 shells.
    const int          rounds   = engine::random::rangeExclusive(ArtilleryRoundsMin, ArtilleryRoundsMax);
    engine::events::emit("artillery_strike", {{"side", Relationship}, {"target", engine::events::point(target)}, {"rounds", rounds}});
    // The whole strike is counted at once, before any shell falls, so the other side's commander
    // already holds back during the delivery delay. DeliverRound takes the shells off one by one.
    shellsInFlight += rounds;
    RPCArtyOriginSounds(rounds);
    startRoutine(ArtilleryRoutine(target, rounds), "ArtilleryRoutine");
}

void Commander::RPCArtyOriginSounds(int rounds) { startRoutine(ArtyOriginSoundsRoutine(rounds), "ArtyOriginSoundsRoutine"); }

// Plays one report per shell. Nine reports end within 9 x 3 = 27 s, inside the default 30 s
// delivery delay, while seventeen can take up to 51 s and overlap the first shells.
engine::Routine Commander::ArtyOriginSoundsRoutine(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        co_await engine::WaitSeconds(engine::random::range(0.0f, kReportGapMax));
        // Looked up again after each pause, because these objects may have gone while the routine
        // slept. A missing one skips this report but leaves the later ones their chance.
        const contracts::BattleManager* holder = contracts::BattleManager::Instance();
        engine::AudioSource*             source = artilleryOrigin.get();
        const engine::Object*            report = holder ? holder->ArtilleryOrigin.get() : nullptr;
        const engine::AudioSource*       clips  = report ? report->getComponent<engine::AudioSource>() : nullptr;
        if (!source || !clips || !clips->clip) continue;
        source->pitch = engine::random::range(kReportPitchMin, kReportPitchMax);
        source->playOneShot(clips->clip, engine::random::range(kReportVolumeMin, kReportVolumeMax));
    }
}

// The target is taken by value because the routine outlives the call that starts it; a reference
// to the caller's local would dangle after the first wait.
engine::Routine Commander::ArtilleryRoutine(engine::Vec3 target, int rounds) {
    co_await engine::WaitSeconds(ArtilleryDeliveryTime);
    for (int i = 0; i < rounds; ++i) {
        co_await engine::WaitSeconds(engine::random::range(0.0f, kShellGapMax));
        // Each shell runs in its own routine, so the falls overlap and bursts can come out of
        // order: one started at 0 s with a 2 s fall lands after one started at 0.5 s with a 1 s
        // fall.
        startRoutine(DeliverRound(target), "DeliverRound");
    }
}

engine::Routine Commander::DeliverRound(engine::Vec3 target) {
    // The two axes are drawn separately, so shells cover a square, not a circle: with a radius of
    // 50 m a corner shell lands about 71 m from the centre. The height stays that of the aim
    // point.
    const engine::Vec3 shell = target + engine::axis::kForward * engine::random::range(-ArtilleryRadius, ArtilleryRadius) +
                               engine::axis::kRight * engine::random::range(-ArtilleryRadius, ArtilleryRadius);
    RpcArtySound(shell);
    co_await engine::WaitSeconds(engine::random::range(kFallMin, kFallMax));
    ArtyRoundHit(shell);
    // Count and time change together with no wait between them, so a rival never sees zero shells
    // beside an outdated burst time. A shell that finds no ground is counted off here as well.
    --shellsInFlight;
    lastShellTime = engine::time().time;
}

void Commander::RpcArtySound(engine::Vec3 position) {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const engine::AudioSource*       model  = holder ? holder->ArtilleryIncomingAudioSource.get() : nullptr;
    if (!model) return;
    engine::Object*      sound  = world().instantiate(model->object(), position, engine::kIdentityRotation);
    engine::AudioSource* source = sound->getComponent<engine::AudioSource>();
    const auto           clip   = engine::randomClip(holder->ArtilleryIncomingSounds);
    if (source && clip) source->playOneShot(clip);
    // The copy is removed once its clip has played out, or with no delay if there is nothing to
    // play.
    world().destroy(*sound, source ? playTime(clip, *source) : 0.0f);
}

void Commander::ArtyRoundHit(engine::Vec3 shellPoint) {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return;
    engine::RaycastHit ground;
    // The scatter moved the shell sideways, so the ground under it is found by a ray straight
    // down. Without a hit there is no explosion, damage, shake or event.
    if (!engine::physics::raycast(shellPoint, -engine::axis::kUp, ground, engine::PhysicsSystem::kUnlimited, holder->ShootingMask))
        return;
    const engine::Vec3 h = ground.point;
    RpcVisualExplosion(h);

    // One query reaches every camera that shakes; the soldiers among them closer than the kill
    // radius die, each hit once however many of his colliders the burst reached.
    const auto heard  = engine::physics::overlapSphere(h, kShakeRadius, holder->HearingSpottingMask);
    int        killed = 0;
    for (const world::BlastVictim& v : world::blastVictims(h, heard, kArtilleryReach)) {
        if (v.kind != world::BlastVictimKind::Soldier || v.distance >= kKillRadius) continue;
        auto* health = v.object->getComponent<SoldierHealth>();
        if (!health) continue;
        // Read before the damage so that a soldier who was already dead does not add to the kills
        // reported in the event.
        const bool wasAlive = health->Alive;
        health->TakeDamage(kBurstDamage, kArtilleryCause, -1, "", "");
        if (wasAlive && !health->Alive) ++killed;
    }
    std::set<engine::CameraShaker*> shaken;
    for (engine::Collider* c : heard) {
        // Searches from the collider's root downwards, so a collider on any limb finds the unit's
        // camera shaker. The set then lets each shaker react once per burst.
        engine::CameraShaker* shaker = c->transform().root().object().getComponentInChildren<engine::CameraShaker>();
        if (shaker && shaken.insert(shaker).second) shakeForBurst(*shaker, holder->ShakeMultiplier);
    }
    for (engine::Collider* c : engine::physics::overlapSphere(h, kBlastRadius, holder->ShootingMask))
        if (engine::Rigidbody* body = c->attachedRigidbody()) body->addExplosionForce(kBlastForce, h, kBlastRadius);
    engine::events::emit("artillery_shell", {{"side", Relationship}, {"position", engine::events::point(h)}, {"killed", killed}});
}

void Commander::RpcVisualExplosion(engine::Vec3 position) {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const engine::TemplateRef*       effect = nullptr;
    if (holder && !holder->ArtilleryExplosions.empty())
        effect = &holder->ArtilleryExplosions[size_t(engine::random::rangeExclusive(0, int(holder->ArtilleryExplosions.size())))];
    // An effect is set only when the battle manager exists, so the code below can use the manager
    // without another test.
    if (!effect || !*effect) return;
    engine::Object*      explosion = world().instantiate(*effect->target, position, engine::kIdentityRotation);
    engine::AudioSource* source    = explosion->getComponent<engine::AudioSource>();
    const auto           clip      = engine::randomClip(holder->ArtilleryExplosionSounds);
    if (source && clip) source->playOneShot(clip);
    // A 3 s clip still leaves the explosion standing for 5 s, while an 8 s clip keeps it for 8 s.
    world().destroy(*explosion, std::max(kExplosionLinger, source ? playTime(clip, *source) : 0.0f));
}

} // namespace infantry
