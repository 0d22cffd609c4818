/*
 * Ends a feed line's time on screen: SetHide schedules Whide by its registered name, and Whide
 * deactivates the object, which is what the feed's search for a free line looks for.
 */
#include "battle/killfeed/MsgTool.h"

#include "battle/manager/CombatAssetHolder.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace battle {

BOCAGE_REGISTER(MsgTool, engine::Component) {
    t.setting("s", &MsgTool::s);
    t.setting("d", &MsgTool::d);
    t.setting("ExtIcon", &MsgTool::ExtIcon);
    t.method("SetHide", &MsgTool::SetHide);
    t.method("Whide", &MsgTool::Whide);
}

void MsgTool::SetHide(float t) { invoke("Whide", t); }

void MsgTool::Whide() {
    object().setActive(false);
    const CombatAssetHolder* holder = CombatAssetHolder::Instance();
    engine::Object*          node   = holder ? holder->MsgNode.get() : nullptr;
    // A line already under another parent, or one without a manager or node, stays where it is.
    if (node && transform().parent() == &node->transform()) transform().setParent(node->transform().parent(), false);
}

} // namespace battle
