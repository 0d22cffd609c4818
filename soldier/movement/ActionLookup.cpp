/*
 * Looks up an input action and logs a missing one with its owner, so that callers such as
 * CrouchingInput and LeaningInput only test for null and register no handlers.
 */
#include "soldier/movement/ActionLookup.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace soldier {

engine::input::Action* findPlayerAction(const engine::Component& owner, std::string_view path) {
    engine::input::Action* action = engine::input::action(path);
    if (!action)
        engine::log::error(owner.type().name() + " on '" + engine::objectPathOf(&owner.object()) + "': no input action '" +
                           std::string(path) + "'; its control does nothing");
    return action;
}

} // namespace soldier
