#pragma once
// The aircraft's damage receiver: whole-number hit points, smoke and fire below half health, the
// kill message of a credited kill, crash damage on hard impacts, and the wreck, which may spin
// down from high up and is removed 10 s after it was destroyed.

#include "aircraft/AIController.h"

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace aircraft {

inline constexpr float       kWreckLifetime   = 10.0f;  ///< Seconds a destroyed aircraft stays.
inline constexpr int         kCrashSpeedKmh   = 50;     ///< Impacts faster than this many whole km/h wreck it.
inline constexpr int         kCrashDamage     = 800;    ///< Damage of such an impact.
inline constexpr float       kSpinStartHeight = 300.0f; ///< Metres above which a wreck may spin down.
inline constexpr float       kSpinEndHeight   = 150.0f; ///< Metres below which the spin stops.
inline constexpr const char* kDeadMark        = " (Die)"; ///< Appended to a destroyed aircraft's name.

class DamageManager : public engine::Component {
    BOCAGE_COMPONENT(DamageManager)
public:
    engine::Ref<engine::Object>                 spPoint;        ///< Kept for the scenes; nothing reads it.
    engine::ClipList                            HitSound;       ///< One plays where a hit lands.
    engine::Ref<engine::Object>                 DieEffect;      ///< The wreck effect, switched on at death.
    engine::Ref<engine::Object>                 WEffect;        ///< Damage smoke below half health.
    int                                         HP    = 100;    ///< Hit points.
    int                                         HPmax = 0;      ///< Hit points at start.
    engine::Ref<engine::render::ParticleSystem> OnFireParticle; ///< Fire below half health.
    engine::Ref<engine::Object>                 DieObj;         ///< Kept for the scenes; nothing reads it.
    engine::Ref<engine::Rigidbody>              rg;             ///< The aircraft's body, taken at start.
    std::string                                 OldName;        ///< The name before it was renamed "Player".
    bool                                        isStatic = false; ///< Kept for the scenes; nothing reads it.
    engine::Ref<AIController>                   jetAI;          ///< The pilot, taken at start.
    int                                         Relationship = -1; ///< The aircraft's side, copied from the pilot.
    bool                                        isPlayer     = false;

    void Start() override;
    /// Crash damage: an impact faster than 50 km/h destroys the aircraft, credited to no one.
    void OnCollisionEnter(const engine::Collision& c) override;

    /// The damage call: `dg` hit points from attacker `owner` of side `F_Relationship` with weapon
    /// `WpID` and extra-icon key `ext`. Ignored once the aircraft is down.
    void ApplyDamage(int dg, const std::string& owner, int F_Relationship, const std::string& WpID, const std::string& ext);
    /// Remembers the name as a computer-flown aircraft (0.5 s after start).
    void AIOld();
    /// Remembers the current name; `p` marks the player's aircraft and renames it "Player".
    void InitOld(bool p);
    /// Back to the remembered name.
    void RestOld();
    /// The wreck: pilot off, wreck effect on (spinning down when high), removal 10 s later.
    void Dead();
    /// With both arguments 1: untagged, pilot and flight model off.
    void OffCtr(int w, int t);

private:
    /// Four wrecks in ten turn about their own forward axis each frame until below 150 m.
    engine::Routine FallingSpin();
};

} // namespace aircraft
