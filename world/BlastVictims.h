#pragma once
// Who a blast hurts among the colliders one overlap query found: soldiers, the player's soldier,
// tank parts, aircraft and standing trees, each once however many of its colliders the blast
// reached. A collider is tried against the kinds in that order and belongs to the first that
// fits. Explosions, anti-tank charges and the commanders' artillery all sort their blasts here.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/physics/Layers.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Object;
} // namespace engine
namespace contracts {
class AircraftVictim;
class PlayerVictim;
class SoldierVictim;
class TankDamagePart;
} // namespace contracts

namespace world {

class IsTree;

enum class BlastVictimKind { Soldier, Player, TankPart, Aircraft, Tree };

struct BlastVictim {
    BlastVictimKind             kind;
    engine::Ref<engine::Object> object;   ///< What the victim is listed by: each object is hurt once.
    float                       distance; ///< From the centre to the nearest origin of its colliders met (m).
    // The damage receiver of the victim's kind; the others are null.
    contracts::SoldierVictim*  soldier  = nullptr;
    contracts::PlayerVictim*   player   = nullptr;
    contracts::TankDamagePart* tankPart = nullptr;
    contracts::AircraftVictim* aircraft = nullptr;
    IsTree*                    tree     = nullptr;
};

/// Which victims a blast reaches.
struct BlastReach {
    int  soldierLayer = engine::layer::kSoldierHit; ///< A soldier is hurt through his colliders on this layer.
    bool tankParts    = true;                       ///< Hand grenades leave tanks whole.
};

/// Hand grenades' weapon names: their blasts do not reach tank parts.
bool isHandGrenade(const std::string& weapon);

/// The victims among `colliders` (found around `centre`), in the order their first collider
/// comes. Colliders named "FOV" or "Terrain" and the dead ("Die" in the name) are passed over.
std::vector<BlastVictim> blastVictims(const engine::Vec3& centre, std::span<engine::Collider* const> colliders,
                                      const BlastReach& reach = {});

} // namespace world
