/*
 * Prepares the player's soldier and the loadout entries, then puts the soldier on the field at
 * each deploy. Start finds or makes the soldier, copies its weapons into the entries and gives
 * CombatAssetHolder the default choices. SpawnPlayer, called from OnPlayerDeploy, moves and
 * activates that same soldier and replaces its HUD. The two classes share weapon indices: a place
 * in wlist, an entry's wid, and MainWid and GuestWid all follow the order of collectWeapons.
 */
#include "battle/spawn/InventorMgr.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/manager/HudWidgets.h"
#include "battle/spawn/WItem.h"

#include "soldier/Character.h"
#include "soldier/Inventory.h"
#include "soldier/PlayerController.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace battle {

BOCAGE_REGISTER(InventorMgr, engine::Component) {
    t.setting("PlayerObj", &InventorMgr::PlayerObj);
    t.setting("wlist", &InventorMgr::wlist);
    t.setting("Slot1", &InventorMgr::Slot1);
    t.setting("Slot2", &InventorMgr::Slot2);
    t.setting("Slot3", &InventorMgr::Slot3);
    t.setting("Slot4", &InventorMgr::Slot4);
    t.method("Solt", &InventorMgr::Solt);
}

namespace {

const char* const kSoldierHudName = "FPSUI";

} // namespace

InventorMgr* InventorMgr::Instance() { return engine::lazyInstance<InventorMgr>(); }

void InventorMgr::Start() {
    // Passing true lets the search find a soldier that is still inactive before its first deploy,
    // so that no second one is made.
    soldier::PlayerController* soldier = world().findFirst<soldier::PlayerController>(true);
    if (!soldier) soldier = findOrCreatePlayer(engine::Vec3(0.0f));
    if (!soldier) return;
    // The entries need their names and icons before the slots below show them.
    fillEntries(*soldier);
    // The slots and weapon buttons start with the weapons the soldier carries by default.
    if (CombatAssetHolder* holder = CombatAssetHolder::Instance()) {
        // An index outside the list gives an empty reference: with three entries, both -1 and 3
        // do. WP1 and WP2 are then overwritten with it.
        auto entry = [this](int index) {
            return index >= 0 && size_t(index) < wlist.size() ? wlist[size_t(index)] : engine::Ref<WItem>();
        };
        holder->WP1 = entry(holder->MainWid);
        holder->WP2 = entry(holder->GuestWid);
        showEntryIcon(Slot1, holder->WP1);
        showEntryIcon(Slot2, holder->WP2);
        showEntryIcon(holder->MainWp, holder->WP1);
        showEntryIcon(holder->GuestWp, holder->WP2);
    }
}

void InventorMgr::fillEntries(soldier::PlayerController& soldier) {
    soldier::Character* character = soldier.character.get();
    soldier::Inventory* inventory = character ? character->inventory.get() : nullptr;
    if (!inventory) return;
    const std::vector<soldier::WeaponBehaviour*> weapons = inventory->collectWeapons();
    // Stops at the shorter of the two lists, so surplus entries keep what they had. An empty place
    // in wlist is skipped but still uses up its index: if entry 1 is missing, entry 2 still gets
    // weapon 2, and wid stays usable as an inventory index.
    for (size_t i = 0; i < weapons.size() && i < wlist.size(); ++i) {
        WItem* entry = wlist[i].get();
        if (!entry) continue;
        entry->object().setName(weapons[i]->weaponName);
        entry->wid = int(i);
        if (engine::ui::Text* name = entry->Wname.get()) name->text = weapons[i]->weaponName;
        if (engine::ui::Image* icon = entry->Wicon.get()) icon->sprite = {{}, weapons[i]->GetSpriteBody()};
    }
}

void InventorMgr::Solt(int a) { nowSlot = a; }

// Tries the remembered soldier, then the scene, then the template. `position` matters only for a
// newly made soldier. The result can be null when there is no template or what it makes has no
// PlayerController, so callers check it.
soldier::PlayerController* InventorMgr::findOrCreatePlayer(const engine::Vec3& position) {
    if (soldier::PlayerController* p = player.get()) return p;
    if (auto* p = world().findFirst<soldier::PlayerController>(true)) return p;
    if (!PlayerObj.target) return nullptr;
    engine::Object* made = world().instantiate(*PlayerObj.target, position, engine::kIdentityRotation);
    return made->getComponent<soldier::PlayerController>();
}

void InventorMgr::SpawnPlayer(engine::Vec3 position) {
    soldier::PlayerController* soldier = findOrCreatePlayer(position);
    if (!soldier) return;
    player                    = soldier->ref<soldier::PlayerController>();
    CombatAssetHolder* holder = CombatAssetHolder::Instance();
    if (holder) holder->playerCtr = player;
    // A soldier that already existed is still where it was, so it is moved here, and before
    // activation, so that it does not become active at the old place.
    soldier->transform().setPosition(position);
    soldier->object().setActive(true);
    // The soldier is placed even without a holder; only the HUD needs one.
    if (!holder) return;
    if (engine::Object* old = holder->FPSUI.get()) world().destroy(*old);
    // Cleared at once, because the return below may leave without a new HUD and the holder must
    // not keep a reference to the destroyed one.
    holder->FPSUI = nullptr;
    engine::Object* node = holder->FPSUINode.get();
    if (!holder->FPSUIOBJ.target || !node) return;
    engine::Object* hud = world().instantiate(*holder->FPSUIOBJ.target, &node->transform());
    // Set after parenting, so that the HUD takes exactly the scale of its node.
    hud->transform().setLocalScale(engine::Vec3(1.0f));
    hud->setName(kSoldierHudName);
    holder->FPSUI = hud->ref();
}

} // namespace battle
