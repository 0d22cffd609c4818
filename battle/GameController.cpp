/*
 * Registers the component without settings and finds the scene's instance through the engine's
 * lazy lookup.
 */
#include "battle/GameController.h"

#include "engine/core/Singleton.h"

namespace battle {

BOCAGE_REGISTER(GameController, engine::Component) {}

GameController* GameController::Instance() { return engine::lazyInstance<GameController>(); }

} // namespace battle
