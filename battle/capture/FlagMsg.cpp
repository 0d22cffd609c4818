/*
 * Exposes the notice's three text references as settings, so scene data can fill them.
 */
#include "battle/capture/FlagMsg.h"

#include "engine/ui/Text.h"

namespace battle {

BOCAGE_REGISTER(FlagMsg, engine::Component) {
    t.setting("k", &FlagMsg::k);
    t.setting("d", &FlagMsg::d);
    t.setting("uni", &FlagMsg::uni);
}

} // namespace battle
