/*
 * Keeps an aircraft's hit points and turns hits and hard impacts into smoke, fire, a reported kill
 * and a wreck. In this code HP falls only in ApplyDamage: OnCollisionEnter feeds crashes into it,
 * and the call that empties HP reports the death, marks the name and hands over to Dead. Start has
 * to run before the first hit, because the half-health tests compare with the HPmax it records.
 * The object's name is shared state: InitOld and RestOld swap it, and the death mark tells
 * OnCollisionEnter to ignore a wreck.
 */
#include "aircraft/DamageManager.h"

#include "contracts/KillMessage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

#include <array>

namespace aircraft {

BOCAGE_REGISTER(DamageManager, engine::Component) {
    using C = DamageManager;
    t.setting("spPoint", &C::spPoint).setting("HitSound", &C::HitSound);
    t.setting("DieEffect", &C::DieEffect).setting("WEffect", &C::WEffect);
    t.setting("HP", &C::HP).setting("OnFireParticle", &C::OnFireParticle).setting("DieObj", &C::DieObj);
    t.setting("isStatic", &C::isStatic).setting("Relationship", &C::Relationship);
    t.method("AIOld", &C::AIOld).method("InitOld", &C::InitOld).method("RestOld", &C::RestOld).method("Dead", &C::Dead);
}

namespace {

constexpr float       kNameDelay     = 0.5f;  ///< Seconds after start before the name is remembered.
constexpr float       kKmhPerMs      = 3.6f;
constexpr float       kSpinStep      = -2.0f; ///< Degrees about the forward axis per frame.
constexpr float       kSpinDecision  = 0.2f;  ///< Seconds before the spin starts.
constexpr int         kSpinChances   = 3;     ///< A draw of 0..9 at most this starts the spin.
constexpr const char* kPlayerName    = "Player";
constexpr const char* kUntagged      = "Untagged";
constexpr const char* kDeadNamePart  = "Die";
/// The controls OffCtr switches off, by type name: the flight model is not part of this module.
constexpr std::array<const char*, 2> kFlightControls{"AIController", "FlightSystem"};

} // namespace

void DamageManager::Start() {
    HPmax = HP;
    if (engine::render::ParticleSystem* fire = OnFireParticle.get()) fire->stop();
    if (auto* body = object().getComponent<engine::Rigidbody>()) rg = body->ref<engine::Rigidbody>();
    invoke("AIOld", kNameDelay);
    // The side set in the scene stands only when there is no pilot. It is copied once, so a later
    // change of the pilot's side does not reach this component.
    if (auto* pilot = object().getComponent<AIController>()) {
        jetAI        = pilot->ref<AIController>();
        Relationship = pilot->Relationship;
    }
}

void DamageManager::AIOld() { InitOld(false); }

void DamageManager::InitOld(bool p) {
    isPlayer = p;
    // Taken before the rename, since RestOld would otherwise put "Player" back.
    OldName  = object().name();
    if (p) object().setName(kPlayerName);
}

void DamageManager::RestOld() { object().setName(OldName); }

void DamageManager::ApplyDamage(int dg, const std::string& owner, int F_Relationship, const std::string& WpID,
                                const std::string& ext) {
    // HP rests at 0 after death, so later hits on the wreck stop here and this method reports the
    // kill once.
    if (HP <= 0) return;
    const engine::Vec3 where = transform().position();
    if (auto clip = engine::randomClip(HitSound)) engine::AudioSource::playClipAtPoint(clip, where);
    HP -= dg;
    // Smoke and fire need a survivor strictly below half: with HPmax 100, a hit that leaves 50
    // starts neither, one that leaves 49 starts both, and a lethal hit skips them.
    if (engine::Object* smoke = WEffect.get(); smoke && HP > 0 && HP < HPmax / 2) smoke->setActive(true);
    if (engine::render::ParticleSystem* fire = OnFireParticle.get();
        fire && HP > 0 && HP < int(float(HPmax) * 0.5f) && !fire->isPlaying())
        fire->play();
    if (HP > 0) return;

    HP = 0;
    // Read before the death mark is added, so the kill message and the event carry the plain name.
    const std::string victim = object().name();
    contracts::CreateKillMsg(owner, F_Relationship, victim, Relationship, WpID, ext);
    engine::events::emit("aircraft_death", {{"name", victim},
                                            {"side", Relationship},
                                            {"cause", owner},
                                            {"weapon", WpID},
                                            {"position", {where.x, where.y, where.z}}});
    object().setName(victim + kDeadMark);
    Dead();
}

void DamageManager::Dead() {
    if (auto* pilot = object().getComponent<AIController>()) pilot->setEnabled(false);
    if (engine::Object* wreck = DieEffect.get()) {
        wreck->setActive(true);
        // The height is tested once, at death, and only for an aircraft with a wreck effect; one
        // destroyed at 300 m or lower never spins.
        if (transform().position().y > kSpinStartHeight) startRoutine(FallingSpin(), "FallingSpin");
    }
    world().destroy(object(), kWreckLifetime);
}

engine::Routine DamageManager::FallingSpin() {
    const int draw = engine::random::rangeInclusive(0, 9);
    co_await engine::WaitSeconds(kSpinDecision);
    // The draws 0, 1, 2 and 3 go on to spin, which is four of the ten equally likely values.
    if (draw > kSpinChances) co_return;
    while (transform().position().y > kSpinEndHeight) {
        transform().rotate({0.0f, 0.0f, kSpinStep});
        co_await engine::WaitNextFrame{};
    }
}

// Without a Rigidbody at start there is no crash damage. The speed is cut to whole km/h before the
// test: 14 m/s gives 50.4, so 50, and does nothing, while 14.2 m/s gives 51 and costs 800 hit
// points.
void DamageManager::OnCollisionEnter(const engine::Collision& c) {
    // The speed it struck at: the body's own velocity after the step is what the impact left of it.
    if (!rg || object().name().find(kDeadNamePart) != std::string::npos) return;
    const int kmh = int(glm::length(c.relativeVelocity) * kKmhPerMs);
    if (kmh > kCrashSpeedKmh) ApplyDamage(kCrashDamage, "", -1, "", "");
}

void DamageManager::OffCtr(int w, int t) {
    if (w != 1 || t != 1) return;
    object().setTag(kUntagged);
    // Looking the types up by name avoids needing their headers; a name that is not registered, or
    // a component the aircraft lacks, is skipped.
    const auto& registry = engine::ComponentRegistry::instance();
    for (const char* name : kFlightControls)
        if (const engine::ComponentType* type = registry.find(name))
            if (engine::Component* control = object().getComponent(*type)) control->setEnabled(false);
}

} // namespace aircraft
