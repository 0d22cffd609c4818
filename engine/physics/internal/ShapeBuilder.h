#pragma once
// Builds the Bullet shape of a collider slot from its geometry description.

#include "engine/physics/internal/Records.h"

namespace engine::physics_detail {

/// Replaces the slot's Bullet shape (and mesh data) with one built from `s.applied`; sets the
/// shape's user pointer to the slot and its offset within the collider frame.
void buildSlotShape(Slot& s);

} // namespace engine::physics_detail
