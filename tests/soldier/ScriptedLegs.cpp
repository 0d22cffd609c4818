/*
 * Registers the scripted legs as a movement behaviour, with nothing further to set up.
 */
#include "ScriptedLegs.h"

namespace soldier_test_support {

BOCAGE_REGISTER(ScriptedLegs, soldier::MovementBehaviour) {}

} // namespace soldier_test_support
