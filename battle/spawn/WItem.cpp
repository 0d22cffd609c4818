/*
 * Puts the pressed loadout entry into the soldier's kit. A weapon goes straight into the slot that
 * nowSlot selects, and the holder, the loadout screen and the battle display are updated together;
 * a throwable or vehicle is handed to the holder to choose.
 */
#include "battle/spawn/WItem.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/manager/HudWidgets.h"
#include "battle/manager/ImageWeapon.h"
#include "battle/spawn/InventorMgr.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace battle {

BOCAGE_REGISTER(WItem, engine::Component) {
    t.setting("Wname", &WItem::Wname);
    t.setting("Wicon", &WItem::Wicon);
    t.setting("wid", &WItem::wid);
    t.method("Swp", &WItem::Swp);
}

BOCAGE_REGISTER(WItemExt, WItem) {
    t.setting("ExtObj", &WItemExt::ExtObj);
    t.setting("isZWQ", &WItemExt::isZWQ);
    t.method("Swp", &WItemExt::Swp);
}

namespace {

void showSprite(const engine::Ref<engine::ui::Image>& image, const engine::AssetRef<engine::ui::Sprite>& sprite) {
    ImageWeapon::AssignSprite(image.get(), sprite, false);
}

} // namespace

void WItem::Swp() {
    InventorMgr*       loadout = InventorMgr::Instance();
    CombatAssetHolder* holder  = CombatAssetHolder::Instance();
    if (!loadout || !holder) return;
    const engine::AssetRef<engine::ui::Sprite> icon = Wicon ? Wicon->sprite : engine::AssetRef<engine::ui::Sprite>{};
    if (loadout->nowSlot == 0) {
        // The same weapon can't fill both slots: if the other slot has this wid, the press ends in
        // an alert before anything changes. A nowSlot other than 0 or 1 does nothing.
        if (wid == holder->GuestWid) {
            alertLocalized("sel_other");
            return;
        }
        holder->MainWid = wid;
        holder->WP1     = ref<WItem>();
        showSprite(loadout->Slot1, icon);
        showSprite(holder->MainWp, icon);
    } else if (loadout->nowSlot == 1) {
        if (wid == holder->MainWid) {
            alertLocalized("sel_other_1");
            return;
        }
        holder->GuestWid = wid;
        holder->WP2      = ref<WItem>();
        showSprite(loadout->Slot2, icon);
        showSprite(holder->GuestWp, icon);
    }
}

// Hides WItem::Swp rather than overriding it, since that is not virtual: a call through a WItem
// pointer runs the weapon version.
void WItemExt::Swp() {
    if (CombatAssetHolder* holder = CombatAssetHolder::Instance()) holder->selExt(this);
}

} // namespace battle
