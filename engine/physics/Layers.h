#pragma once
// The game's fixed physics layers and the layer masks queries use by default.

#include "engine/core/Types.h"

namespace engine::layer {

inline constexpr int kCount = 32;

inline constexpr int kDefault           = 0;
inline constexpr int kIgnored           = 2;  ///< Dead soldiers and trigger zones; default queries skip it.
inline constexpr int kWheels            = 9;
inline constexpr int kTankReinforcement = 10;
inline constexpr int kTankHull          = 11;
inline constexpr int kTankProjectiles   = 12; ///< Tank bullets and shells.
inline constexpr int kTankArmour        = 13;
inline constexpr int kTankExtra         = 14; ///< Extra tank colliders.
inline constexpr int kRagdoll           = 20;
inline constexpr int kSoldierHit        = 21;
inline constexpr int kFieldOfView       = 22;
inline constexpr int kSpottable         = 24;
inline constexpr int kMorale            = 26;
inline constexpr int kPlayerMelee       = 27; ///< The player soldier's melee trigger.
inline constexpr int kFallenTrees       = 29;

/// Every layer but the ignored one: what queries hit unless told otherwise.
inline constexpr LayerMask kDefaultQueryMask = LayerMask::all().without(kIgnored);

} // namespace engine::layer
