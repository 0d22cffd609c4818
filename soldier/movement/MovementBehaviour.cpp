/*
 * Registers the movement interface as a component type with no settings of its own.
 */
#include "soldier/movement/MovementBehaviour.h"

namespace soldier {

BOCAGE_REGISTER(MovementBehaviour, engine::Component) {}

} // namespace soldier
