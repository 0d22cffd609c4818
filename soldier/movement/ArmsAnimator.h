#pragma once
// The arms animator of the player's soldier, for the components on his root that write or read
// its parameters: the one a setting names, else the animator nearest below the soldier's root
// (the weapons' own animators sit deeper, under the arms).

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Component;
} // namespace engine

namespace soldier {

/// `named` when it was set, else the animator fewest levels below `owner`'s object (inactive
/// objects included; the first in hierarchy order among those as near); empty when there is none.
engine::Ref<engine::Animator> armsAnimator(const engine::Component& owner, const engine::Ref<engine::Animator>& named);

} // namespace soldier
