#pragma once
// The units a capture zone counts, recognised from one of their colliders. Each unit is known by
// the name of the object that stands for all of it (the tank's root, the soldier's root), not
// by the collider's parent: every tank's hull is named "MainBody", so counting hull objects would
// make all tanks of a side one unit.

#include <optional>
#include <string>

namespace engine {
class Collider;
class Object;
} // namespace engine

namespace battle {

enum class FlagUnitKind {
    Tank,    ///< A hull part: its parent tagged "USGround" or "RUGround", the identity on the parent's parent.
    Soldier, ///< A computer soldier: its root tagged "AI" with a SoldierHealth.
    Player,  ///< The player soldier: its root tagged "Player" with a PlayerController.
};

/// One counted unit: what it is, the object standing for it, its name and side (0 or 1).
struct FlagUnit {
    FlagUnitKind    kind;
    engine::Object* body;
    std::string     name;
    int             side;
};

/// The unit `collider` belongs to, or none (scenery, a tank the player left, a unit of no side).
/// With `alive` a soldier or the player needs health above 0 and a tank a root not tagged "Finish".
std::optional<FlagUnit> flagUnitOf(engine::Collider& collider, bool alive);

} // namespace battle
