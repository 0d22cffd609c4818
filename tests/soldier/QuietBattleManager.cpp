/*
 * Registers the do-nothing manager and stops the build if it leaves a contract operation
 * unanswered.
 */
#include "QuietBattleManager.h"

#include <type_traits>

namespace soldier_test {

BOCAGE_REGISTER(QuietBattleManager, contracts::BattleManager) {}
static_assert(!std::is_abstract_v<QuietBattleManager>, "the manager's contract gained an operation to answer");

} // namespace soldier_test
