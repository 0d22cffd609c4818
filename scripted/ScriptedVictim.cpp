/*
 * A target that takes damage, dies with a kill message and can come back after a delay. The
 * object's name and tag show its state: Revive sets the plain name and side tag, and death
 * replaces them with a marked name and "Finish". The plain name is kept apart in mName for that
 * reason.
 */
#include "scripted/ScriptedVictim.h"

#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"

#include "engine/core/World.h"

namespace scripted {

BOCAGE_REGISTER(ScriptedVictim, engine::Component) {
    t.setting("Relationship", &ScriptedVictim::Relationship);
    t.setting("MaxHealth", &ScriptedVictim::MaxHealth);
    t.setting("RespawnDelay", &ScriptedVictim::RespawnDelay);
    t.setting("TakeName", &ScriptedVictim::TakeName);
    t.method("Revive", &ScriptedVictim::Revive);
}

namespace {

constexpr const char* kDeathSuffix = "(Die)";

const char* sideTag(int side) { return side == 1 ? "RU" : "US"; }

} // namespace

void ScriptedVictim::Start() {
    mName = object().name();
    // An empty answer from the name pool leaves the object's own name in use.
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance(); holder && TakeName)
        if (std::string name = holder->GetUserName(); !name.empty()) mName = std::move(name);
    Revive();
}

void ScriptedVictim::Revive() {
    health = MaxHealth;
    object().setName(mName);
    object().setTag(sideTag(Relationship));
}

void ScriptedVictim::TakeDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext) {
    // Hits on a dead victim are dropped, so each death sends one kill message.
    if (!alive() || amount <= 0) return;
    health -= amount;
    if (health <= 0) die(cause, F_Relationship, wpName, ext);
}

void ScriptedVictim::die(const std::string& cause, int causeSide, const std::string& weapon, const std::string& ext) {
    health = 0;
    contracts::CreateKillMsg(cause, causeSide, mName, Relationship, weapon, ext);
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance(); holder && TakeName) holder->DelName(mName);
    object().setName(mName + kDeathSuffix);
    object().setTag("Finish");
    // With a delay of 0 or less the victim stays dead unless Revive is called from elsewhere.
    if (RespawnDelay > 0) invoke("Revive", RespawnDelay);
}

} // namespace scripted
