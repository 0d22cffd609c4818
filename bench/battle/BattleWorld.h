#pragma once
// The set-up every whole-battle benchmark shares: a 1280 x 720 screen, no log, a settings store
// in memory at the menu's highest troop strength (50 soldiers a side, "GBotNum" 4), seed 7, and
// the build list read, so that a battle scene can be loaded into `world`.

#include "contracts/StoreKeys.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"

#include <string>

namespace bench {

inline constexpr int kMenuStrength = 4;  ///< "GBotNum" of the menu's highest strength.
inline constexpr int kMenuSoldiers = 50; ///< Soldiers a side at that strength.

/// False with `error` set when the build list cannot be read.
inline bool prepareBattleWorld(engine::World& world, std::string& error, uint64_t seed = 7) {
    engine::screen::set(1280, 720);
    engine::log::setEnabled(false);
    engine::store::instance().openInMemory();
    engine::store::instance().setInt(contracts::keys::kBotNum, kMenuStrength);
    engine::random::seed(seed);
    return world.scenes().loadBuildList(engine::contentDir(), error);
}

} // namespace bench
