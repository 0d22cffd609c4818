/*
 * Finds the input system through the current world on each call.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine::input {

InputSystem& system() { return World::current().system<InputSystem>(); }

} // namespace engine::input
