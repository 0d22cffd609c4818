/*
 * Keeps a process-wide list of which HUD serves which world, and answers side colours from the
 * current world's HUD or from the defaults. Registration appends and lookup runs backwards, so the
 * newest HUD of a world wins and an older one takes over again when it leaves.
 */
#include "contracts/BattleHud.h"

#include "engine/core/World.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace contracts {

namespace {

/// Registered HUDs with their worlds, newest last.
std::vector<std::pair<const engine::World*, BattleHud*>>& registry() {
    static std::vector<std::pair<const engine::World*, BattleHud*>> huds;
    return huds;
}

} // namespace

// The list holds raw pointers, so a HUD destroyed while still registered would otherwise be handed
// out by `current`.
BattleHud::~BattleHud() { unregisterHud(); }

const engine::ClipList& BattleHud::TankFireSounds() const {
    static const engine::ClipList none;
    return none;
}

const engine::ClipList& BattleHud::TankHitSounds() const {
    static const engine::ClipList none;
    return none;
}

BattleHud* BattleHud::current() {
    const engine::World* world = engine::World::currentOrNull();
    auto&                huds  = registry();
    for (auto it = huds.rbegin(); it != huds.rend(); ++it)
        if (it->first == world) return it->second;
    return nullptr;
}

void BattleHud::registerHud(engine::World& world) {
    // Removing the earlier entry first keeps one entry per HUD, even when it registers twice or
    // moves to another world.
    unregisterHud();
    registry().emplace_back(&world, this);
}

void BattleHud::unregisterHud() {
    std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
}

engine::Color sideColor(int side) {
    const BattleHud* hud = BattleHud::current();
    if (side == 1) return hud ? hud->RedColor() : kRedColor;
    return hud ? hud->BlueColor() : kBlueColor;
}

} // namespace contracts
