// The battle manager's deployment cycle: loadout, deploy, weapon change, getting in and out of
// the tank, death and redeploy.

#include "battle/capture/zt_FlagPointMode.h"
#include "battle/manager/CombatAssetHolder.h"
#include "battle/manager/HudWidgets.h"
#include "battle/spawn/InventorMgr.h"
#include "battle/spawn/SpawnItem.h"
#include "battle/spawn/WItem.h"
#include "contracts/KillMessage.h"

#include "soldier/Character.h"
#include "soldier/PlayerController.h"

#include "engine/core/Content.h"
#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace battle {

namespace {

constexpr int         kSelfDestroyDamage = 101;      ///< More than a full soldier's health.
constexpr const char* kSelfDestroyWeapon = "M1911";
constexpr const char* kTankSpawnerName   = "PlayerTank";
constexpr const char* kTankHullName      = "MainBody"; ///< The hull child of a tank's root.

bool sideHoldsAFlagPoint(engine::World& world, int side) {
    const auto points = world.findAll<zt_FlagPointMode>();
    return std::any_of(points.begin(), points.end(), [side](const zt_FlagPointMode* p) { return p->NowTeam == side; });
}

} // namespace

soldier::PlayerController* CombatAssetHolder::player() {
    if (soldier::PlayerController* p = soldier::deployedPlayer(this)) return p;
    soldier::PlayerController* found = world().findFirst<soldier::PlayerController>();
    if (found) playerCtr = found->ref<soldier::PlayerController>();
    return found;
}

void CombatAssetHolder::OnWpSelOk() {
    setShown(PlayerInventoryUI, false);
    setShown(MapInfoUI, true);
}

void CombatAssetHolder::OnPlayerDeploy() {
    rpgRed = false;
    SpawnItem*          item   = SelItem.get();
    engine::Object*     node   = item ? item->SpawnNode_S.get() : nullptr;
    engine::ui::Button* button = item ? item->myBtn.get() : nullptr;
    if (!item || !node || !node->activeInHierarchy() || (button && !button->interactable)) {
        const bool askForPoint = !item && sideHoldsAFlagPoint(world(), PlayerRelationship);
        alertLocalized(askForPoint ? "need_point" : "no_point");
        return;
    }
    setShown(MapInfoUI, false);
    if (tmpSel && PlayerTkObj && item->SpawnNode_Tank) spawnPlayerTank();
    const engine::Vec3 at = node->transform().position();
    if (InventorMgr* loadout = InventorMgr::Instance()) loadout->SpawnPlayer(at);
    mDeployed = true;
    SetDefCam(0, 0);
    InitExt();
    engine::events::emit(mDeploys++ == 0 ? "deploy" : "redeploy",
                         {{"point", item->object().name()}, {"position", {at.x, at.y, at.z}}, {"deaths", MyD}});
}

void CombatAssetHolder::spawnPlayerTank() {
    if (engine::Object* old = PTank.get()) world().destroy(old->transform().root().object());
    PTank                   = nullptr;
    engine::Object* spawner = world().instantiate(*PlayerTkObj.target);
    spawner->setName(kTankSpawnerName);
    // Handing the chosen vehicle to the spawner's event controller and starting it comes with
    // the scripted-events work; the spawner then registers the new tank as PTank.
}

void CombatAssetHolder::selExt(WItem* item) {
    auto*        ext     = dynamic_cast<WItemExt*>(item);
    InventorMgr* loadout = InventorMgr::Instance();
    if (!ext) return;
    const engine::AssetRef<engine::ui::Sprite> icon =
        ext->Wicon ? ext->Wicon->sprite : engine::AssetRef<engine::ui::Sprite>{};
    const engine::Ref<engine::ui::Image>* slot = nullptr;
    if (ext->isZWQ) {
        tmpSel = ext->ExtObj;
        slot   = loadout ? &loadout->Slot4 : nullptr;
    } else {
        selGD = ext->ExtObj;
        slot  = loadout ? &loadout->Slot3 : nullptr;
    }
    if (engine::ui::Image* image = slot ? slot->get() : nullptr) image->sprite = icon;
}

void CombatAssetHolder::InitExt() {
    engine::ui::Image* button = ExtSolt.get();
    if (!button || !selGD.target) return;
    const std::string name = selGD.target->root.value("name", selGD.id);
    for (const auto& sprite : extSpr)
        if (sprite.id == name) button->sprite = sprite;
}

void CombatAssetHolder::OnSk() {
    soldier::PlayerController* soldier = player();
    if (!soldier || soldier->object().name().find("Die") != std::string::npos) return;
    soldier->AddDamage(kSelfDestroyDamage, contracts::kPlayerAttackerName, false, PlayerRelationship, kSelfDestroyWeapon, "");
}

void CombatAssetHolder::ShowMyDieUI() {
    mDeployed = false;
    setShown(PlayerInventoryUI, true);
}

void CombatAssetHolder::OnRespawn() {
    mDeployed = false;
    setShown(PlayerInventoryUI, true);
    setShown(PCbtn, false);
    setShown(PEbtn, false);
    setShown(PCtrTankUI, false);
    setShown(PCtrJetUI, false);
    setShown(PCtrUI, true);
    setShown(JoyUI, true);
}

void CombatAssetHolder::OnChangeWp(int s) {
    soldier::PlayerController* soldier = player();
    if (!soldier) return;
    const int index = s == 0 ? MainWid : s == 1 ? GuestWid : -1;
    if (index < 0) return;
    tmpSlot = s;
    if (soldier::Character* character = soldier->character.get()) character->OnTryInventoryForIndex(index);
}

void CombatAssetHolder::OnSetChangeSuccess() {
    setShown(Br1, tmpSlot == 0);
    setShown(Br2, tmpSlot == 1);
    NowSlot = tmpSlot;
    showEntryIcon(MainWp, WP1);
    showEntryIcon(GuestWp, WP2);
}

void CombatAssetHolder::PDV(int s) {
    engine::Object* tank = PTank.get();
    if (!tank || (s != 0 && s != 1)) return;
    engine::Object& root = tank->transform().root().object();
    // Until the tank identity exists the hull is found by its name below the root.
    engine::Object* hull = root.findChild(kTankHullName);
    engine::Object* aim  = PlayerAim.get();
    engine::Object* body = aim ? aim->parentObject() : nullptr;
    if (root.compareTag("Finish") || !hull || !body || !PCtrUI || !PCtrTankUI) return;
    if (s == 1) {
        setShown(PCtrUI, false);
        setShown(JoyUI, false);
        body->setActive(false);
        body->transform().setParent(&hull->transform());
        setShown(PCtrTankUI, true);
        root.sendMessage("SelTank", 1);
        root.setName(contracts::kPlayerAttackerName);
        hull->setTag(PlayerRelationship == 1 ? "RUGround" : "USGround");
        ShowPE(1);
        // The tank's side, its health on the bar, the turret-direction icon and the gun markers
        // are set here once the tank identity, damage centre and markers exist.
    } else {
        setShown(PCtrTankUI, false);
        setShown(PCtrUI, true);
        setShown(JoyUI, true);
        root.sendMessage("SelTank", 0);
        root.setName(contracts::kLeftPlayerTankName);
        hull->setTag("Untagged");
        body->transform().setParent(nullptr);
        body->setActive(true);
        ShowPE(0);
        // The tank's side becomes -1 and the HUD leaves its aim mode here once the tank identity
        // and the touch HUD exist.
    }
}

} // namespace battle
