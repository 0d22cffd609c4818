/*
 * Registers the component and exposes its preset as a setting.
 */
#include "soldier/motion/FeelManager.h"

namespace soldier {

BOCAGE_REGISTER(FeelManager, engine::Component) { t.setting("preset", &FeelManager::preset); }

} // namespace soldier
