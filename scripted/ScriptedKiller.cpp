/*
 * Deals scripted damage on a timer. After the first delay a routine fires volleys without end, and
 * each hit in a volley goes to the next living target in the list, either a ScriptedVictim or a
 * player. The position in the list is kept between volleys, so the hits go round evenly.
 */
#include "scripted/ScriptedKiller.h"

#include "scripted/ScriptedVictim.h"

#include "contracts/BattleManager.h"
#include "soldier/PlayerController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace scripted {

BOCAGE_REGISTER(ScriptedKiller, engine::Component) {
    using C = ScriptedKiller;
    t.setting("AttackerName", &C::AttackerName).setting("Relationship", &C::Relationship);
    t.setting("WpID", &C::WpID).setting("Ext", &C::Ext).setting("Damage", &C::Damage);
    t.setting("FirstDelay", &C::FirstDelay).setting("Interval", &C::Interval).setting("Jitter", &C::Jitter);
    t.setting("Burst", &C::Burst).setting("victims", &C::victims);
    t.method("HitNext", &C::HitNext);
}

namespace {

constexpr const char* kKnifeKey    = "CD";  ///< Extra key of knife hits, which sound different on the player.
constexpr float       kMinInterval = 0.01f; ///< Seconds: a schedule never hits faster than this.

bool playerAlive(const soldier::PlayerController& p) {
    // A player also counts as dead once "Die" appears in the object's name, whatever hit points
    // remain.
    return p.isActiveAndEnabled() && p.MyHP > 0 && p.object().name().find("Die") == std::string::npos;
}

} // namespace

void ScriptedKiller::Start() {
    if (AttackerName.empty())
        if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) AttackerName = holder->GetUserName();
    if (!AttackerName.empty()) object().setName(AttackerName);
    startRoutine(Volleys(), "Volleys");
}

engine::Routine ScriptedKiller::Volleys() {
    co_await engine::WaitSeconds(FirstDelay);
    for (;;) {
        for (int i = 0; i < Burst; ++i) HitNext();
        const float jitter = Jitter > 0 ? engine::random::range(0.0f, Jitter) : 0.0f;
        // The lower limit makes the routine wait even when Interval and Jitter are 0; without a
        // wait the endless loop could hold up the frame.
        co_await engine::WaitSeconds(std::max(kMinInterval, Interval + jitter));
    }
}

bool ScriptedKiller::HitNext() {
    // One full round at most, starting at mNext. With three victims, mNext at 2 and that one dead,
    // the second try hits index 0 and mNext becomes 1. An empty list skips the body, so the modulo
    // never divides by zero.
    for (size_t tried = 0; tried < victims.size(); ++tried) {
        engine::Object* target = victims[(mNext + tried) % victims.size()].get();
        if (!target) continue;
        if (auto* victim = target->getComponent<ScriptedVictim>(); victim && victim->alive()) {
            mNext = (mNext + tried + 1) % victims.size();
            victim->TakeDamage(Damage, AttackerName, Relationship, WpID, Ext);
            return true;
        }
        if (auto* player = target->getComponent<soldier::PlayerController>(); player && playerAlive(*player)) {
            mNext = (mNext + tried + 1) % victims.size();
            // The player takes whole hit points, so 33.5 becomes 34, while a ScriptedVictim takes
            // the fraction as it is.
            player->AddDamage(int(std::lround(Damage)), AttackerName, Ext == kKnifeKey, Relationship, WpID, Ext);
            return true;
        }
    }
    return false;
}

} // namespace scripted
