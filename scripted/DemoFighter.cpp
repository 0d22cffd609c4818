/*
 * Runs one fighter as a routine that waits, picks a random living enemy by tag and rolls for a
 * hit. A hit reaches the target by name through TakeHit, which ends the target's own routine on
 * death, tells the referee and schedules the removal.
 */
#include "scripted/DemoFighter.h"

#include "scripted/DemoReferee.h"

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace scripted {

BOCAGE_REGISTER(DemoFighter, engine::Component) {
    t.setting("side", &DemoFighter::side);
    t.setting("weapon", &DemoFighter::weapon);
    t.setting("accuracy", &DemoFighter::accuracy);
    t.setting("minPause", &DemoFighter::minPause);
    t.setting("maxPause", &DemoFighter::maxPause);
    t.setting("health", &DemoFighter::health);
    t.method("TakeHit", &DemoFighter::TakeHit);
    t.method("Fall", &DemoFighter::Fall);
}

static constexpr int kHitDamage = 50;

void DemoFighter::Start() { startRoutine(Fight(), "Fight"); }

engine::Routine DemoFighter::Fight() {
    const char* enemyTag = side == 1 ? "US" : "RU";
    while (health > 0) {
        co_await engine::WaitSeconds(engine::random::range(minPause, maxPause));
        auto enemies = world().findAllWithTag(enemyTag);
        // With no enemy left the routine ends for good; nothing here starts it again.
        if (enemies.empty()) co_return;
        engine::Object* target = enemies[size_t(engine::random::rangeExclusive(0, int(enemies.size())))];
        bool            hit    = engine::random::value() < accuracy;
        engine::events::emit("shot", {{"shooter", object().name()}, {"target", target->name()}, {"hit", hit}});
        if (hit) target->sendMessage("TakeHit", &object());
    }
}

void DemoFighter::TakeHit(engine::Object* attacker) {
    // The body stays for half a second, and a further hit in that time must not score a second
    // kill.
    if (health <= 0) return;
    health -= kHitDamage;
    if (health > 0) return;
    // Enemies are found and sides counted by tag, so the new tag takes the fallen fighter out of
    // both at once, before the object is gone.
    object().setTag("Finish");
    stopRoutine("Fight");
    if (auto* referee = world().findFirst<DemoReferee>()) referee->RecordKill(attacker, *this);
    invoke("Fall", 0.5f);
}

void DemoFighter::Fall() { world().destroy(object()); }

} // namespace scripted
