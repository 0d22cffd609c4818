/*
 * Deals an explosion's damage in a single pass and then schedules its own clean-up. A weapon calls
 * setOffExplosion, which creates the effect, copies the order into each blast it holds and runs
 * InitStart. That collects colliders, lets blastVictims reduce them to one entry per object, and
 * calls the damage method that fits each kind. The fields must be filled before InitStart, since a
 * second call does nothing.
 */
#include "world/ExplodeDamage.h"

#include "world/BlastVictims.h"
#include "world/IsTree.h"

#include "contracts/AircraftVictim.h"
#include "contracts/BattleManager.h"
#include "contracts/PlayerVictim.h"
#include "contracts/SoldierVictim.h"
#include "contracts/TankDamagePart.h"

#include "engine/core/EventLog.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"

namespace world {

BOCAGE_REGISTER(ExplodeDamage, engine::Component) {
    using C = ExplodeDamage;
    t.setting("Relationship", &C::Relationship).setting("ShellLifeTime", &C::ShellLifeTime, engine::SettingRange{0, 600});
    t.setting("tLight", &C::tLight).setting("ExplodeRange", &C::ExplodeRange, engine::SettingRange{0, 1000});
    t.setting("ExplodeForce", &C::ExplodeForce).setting("Damage", &C::Damage).setting("AttackerActor", &C::AttackerActor);
    t.setting("WpID", &C::WpID).setting("wExt", &C::wExt).setting("canDGMe", &C::canDGMe);
    t.method("InitStart", &C::InitStart).method("HideLight", &C::HideLight);
}

namespace {

constexpr float kBlastHitMarkerScale = 3.0f;

bool isTankGun(const std::string& weapon) { return weapon == "M4" || weapon == "Type89"; }

} // namespace

void ExplodeDamage::InitStart() {
    // Set before any damage is dealt, so a call that comes back here during the blast does nothing
    // either.
    if (mDone) return;
    mDone = true;
    const engine::Object*     attacker     = AttackerActor.get();
    // Held as a string of its own, so the credit survives if the blast removes the attacker.
    const std::string         attackerName = attacker ? attacker->name() : std::string();
    const bool                playersBlast = attackerName.find("Player") != std::string::npos;
    // Looked up only when a victim needs it: a scene without a manager searches for one each time.
    contracts::BattleManager* holder = nullptr;
    // Keeps the manager once found. The code below reads holder directly, so manager() has to be
    // called and tested first.
    auto                      manager = [&holder] { return holder ? holder : (holder = contracts::BattleManager::Instance()); };
    const auto                colliders = engine::physics::overlapSphere(transform().position(), ExplodeRange,
                                                                         engine::LayerMask::all(), true);
    // With "F-1" or "M24" tankParts is false, and tank hull colliders are not taken as tank parts.
    const BlastReach          reach{engine::layer::kSoldierHit, !isHandGrenade(WpID)};
    const bool                logged = engine::events::enabled();
    nlohmann::json            hurt   = nlohmann::json::array();
    // The damage does not fall off with distance: at the default values victims at 1 m and at 9 m
    // both take 100.
    for (const BlastVictim& v : blastVictims(transform().position(), colliders, reach)) {
        if (!v.object) continue; // Gone with an earlier victim's damage.
        if (logged) hurt.push_back(v.object->name());
        switch (v.kind) {
        case BlastVictimKind::Soldier:
            v.soldier->TakeDamage(float(Damage), attackerName, Relationship, WpID, wExt);
            // Health is read after the damage. A dead soldier of the player's side raises the
            // count, whoever set off the blast.
            if (v.soldier->health <= 0 && manager() && v.soldier->Relationship == holder->PlayerRelationship) ++holder->Fdg;
            break;
        case BlastVictimKind::Player:
            v.player->AddDamage(Damage, attackerName, false, Relationship, WpID, wExt);
            if (manager()) holder->ShowDgUI();
            break;
        case BlastVictimKind::TankPart:
            v.tankPart->Get_Damage(float(Damage), 0, attackerName, Relationship, WpID, wExt);
            break;
        case BlastVictimKind::Aircraft:
            v.aircraft->ApplyDamage(float(Damage), attackerName, Relationship, WpID, wExt);
            break;
        case BlastVictimKind::Tree: v.tree->AddDamage(float(Damage)); break;
        }
        // From here on it is feedback for the player's blasts, given once per victim, trees
        // included.
        if (!playersBlast || !manager()) continue;
        // Tank guns use the manager's own hit feedback; other weapons enlarge the hit marker to 3
        // on each axis.
        if (isTankGun(WpID)) holder->TankHit();
        else if (engine::Object* marker = holder->hitUI.get()) marker->transform().setLocalScale(engine::Vec3(kBlastHitMarkerScale));
    }
    // The log names the victims as they were before the blast: a tree felled by it reads as standing.
    if (logged)
        engine::events::emit("blast", {{"attacker", attackerName}, {"weapon", WpID}, {"side", Relationship},
                                       {"position", engine::events::point(transform().position())}, {"victims", std::move(hurt)}});
    // Called by name, so HideLight must stay registered above. By default the light goes out at
    // 0.2 s and the object at 3 s.
    if (tLight) invoke("HideLight", kLightTime);
    world().destroy(object(), ShellLifeTime);
}

engine::Object* setOffExplosion(engine::World& world, const engine::Template& effect, const engine::Vec3& position,
                                const engine::Quat& rotation, const ExplosionOrder& order) {
    engine::Object* explosion = world.instantiate(effect, position, rotation);
    // An effect may hold several blasts, and each deals the full order. ShellLifeTime, tLight and
    // canDGMe keep the template's values.
    for (ExplodeDamage* blast : explosion->getComponentsInChildren<ExplodeDamage>(true)) {
        blast->ExplodeRange  = order.range;
        blast->ExplodeForce  = order.force;
        blast->Damage        = order.damage;
        blast->AttackerActor = order.attacker;
        blast->WpID          = order.weapon;
        blast->wExt          = order.ext;
        blast->Relationship  = order.side;
        blast->InitStart();
    }
    // By now the damage is done, and each blast's object is already due for removal.
    return explosion;
}

void ExplodeDamage::HideLight() {
    // The light may be gone by the time the delay ends.
    if (engine::render::Light* light = tLight.get()) light->setEnabled(false);
}

} // namespace world
