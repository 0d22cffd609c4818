#pragma once
// The arms animator of the player's soldier, for the components on his root that write or read
// its parameters: the one a setting names, else the first animator below the soldier.

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Component;
} // namespace engine

namespace soldier {

/// `named` when it was set, else the first animator on or below `owner`'s object, inactive ones included.
engine::Ref<engine::Animator> armsAnimator(const engine::Component& owner, const engine::Ref<engine::Animator>& named);

} // namespace soldier
