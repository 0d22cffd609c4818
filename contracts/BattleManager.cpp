#include "contracts/BattleManager.h"

#include "engine/core/Singleton.h"

namespace contracts {

// The battle manager registers every setting and method, those declared here included.
BOCAGE_REGISTER(BattleManager, engine::Component) {}

BattleManager* BattleManager::Instance() { return engine::lazyInstance<BattleManager>(); }

} // namespace contracts
