/*
 * Resolves a collider to the unit it belongs to, trying the tank hierarchy first and then the tag
 * of the topmost object. Each path reads the side from its own source: the tank's identity, the
 * soldier's health component, or the battle manager for the player. Whatever has no side 0 or 1
 * yields no unit.
 */
#include "battle/capture/FlagZoneUnit.h"

#include "battle/manager/CombatAssetHolder.h"

#include "armour/ID_Settings_CS.h"
#include "infantry/SoldierHealth.h"
#include "soldier/PlayerController.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace battle {

namespace {

constexpr const char* kUsGroundTag  = "USGround";
constexpr const char* kRuGroundTag  = "RUGround";
constexpr const char* kSoldierTag   = "AI";
constexpr const char* kPlayerTag    = "Player";
constexpr const char* kDestroyedTag = "Finish";

bool isSide(int side) { return side == 0 || side == 1; }

std::optional<FlagUnit> tankOf(engine::Object& part, bool alive) {
    engine::Object* hull = part.parentObject();
    if (!hull || !(hull->compareTag(kUsGroundTag) || hull->compareTag(kRuGroundTag))) return std::nullopt;
    engine::Object* root = hull->parentObject();
    auto*           id   = root ? root->getComponent<armour::ID_Settings_CS>() : nullptr;
    // A tank whose Relationship is -1 stops here, so it counts for nobody even though its hull
    // still carries a ground tag.
    if (!id || !isSide(id->Relationship) || (alive && root->compareTag(kDestroyedTag))) return std::nullopt;
    return FlagUnit{FlagUnitKind::Tank, root, root->name(), id->Relationship};
}

} // namespace

std::optional<FlagUnit> flagUnitOf(engine::Collider& collider, bool alive) {
    engine::Object& part = collider.object();
    // Tanks are matched two levels up from the collider, not at the scene root, so this test does
    // not depend on what the tank is parented to.
    if (auto tank = tankOf(part, alive)) return tank;

    engine::Object& root = part.transform().root().object();
    if (root.compareTag(kSoldierTag)) {
        auto* health = root.getComponent<infantry::SoldierHealth>();
        if (!health || (alive && health->health <= 0) || !isSide(health->Relationship)) return std::nullopt;
        return FlagUnit{FlagUnitKind::Soldier, &root, root.name(), health->Relationship};
    }
    if (root.compareTag(kPlayerTag)) {
        auto* player = root.getComponent<soldier::PlayerController>();
        if (!player || (alive && player->MyHP <= 0)) return std::nullopt;
        const CombatAssetHolder* holder = CombatAssetHolder::Instance();
        // Without a battle manager the player counts as side 0, the same default as
        // PlayerRelationship.
        const int                side   = holder ? holder->PlayerRelationship : 0;
        if (!isSide(side)) return std::nullopt;
        return FlagUnit{FlagUnitKind::Player, &root, root.name(), side};
    }
    return std::nullopt;
}

} // namespace battle
