/*
 * Registers the capture point's holding side as a scene setting.
 */
#include "battle/zt_FlagPointMode.h"

namespace battle {

BOCAGE_REGISTER(zt_FlagPointMode, engine::Component) { t.setting("NowTeam", &zt_FlagPointMode::NowTeam); }

} // namespace battle
