/*
 * Registers the component type and finds the scene's keeper through the engine's lazy singleton
 * lookup.
 */
#include "contracts/ScoreKeeper.h"

#include "engine/core/Singleton.h"

namespace contracts {

BOCAGE_REGISTER(ScoreKeeper, engine::Component) {}

ScoreKeeper* ScoreKeeper::Instance() { return engine::lazyInstance<ScoreKeeper>(); }

} // namespace contracts
