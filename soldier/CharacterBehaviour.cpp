/*
 * Registers the abstract character type and finds the scene's player character lazily.
 */
#include "soldier/CharacterBehaviour.h"

#include "engine/core/Singleton.h"

namespace soldier {

BOCAGE_REGISTER(CharacterBehaviour, engine::Component) {}

CharacterBehaviour* playerCharacter() { return engine::lazyInstance<CharacterBehaviour>(); }

} // namespace soldier
