#pragma once
// The Farmland battle scene as the game loads it, with the paths of its HUD and helpers that
// play the deployment screens with a finger.

#include "BattleFixture.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/store/UserDataLib.h"
#include "contracts/StoreKeys.h"

#include "soldier/PlayerController.h"

#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace battle_test {

inline constexpr int kFarmlandIndex = 1;

namespace hud {
inline const std::string kCanvas   = "/MobileCanvas/";
inline const std::string kLoadout  = kCanvas + "PlayerInventoryUI";
inline const std::string kMap      = kCanvas + "MapInfoUI";
inline const std::string kAlert    = kCanvas + "AlertMsgUI";
inline const std::string kAlertMsg = kAlert + "/Window/AlertMsg";
inline const std::string kConfirm  = kLoadout + "/ConfirmButton";
inline const std::string kDeploy   = kMap + "/DeployButton";
inline const std::string kPause    = kCanvas + "PauseButton";
inline const std::string kResume   = kCanvas + "PSUI/Window/ResumeButton";
inline const std::string kSelfDestroy = kCanvas + "SelfDestroyButton";
inline std::string slot(int n) { return kLoadout + "/SlotCard" + std::to_string(n); }
/// The loadout entry of a weapon; the loadout names its entries after the soldier's weapons.
inline std::string weapon(const std::string& name) { return kLoadout + "/Weapons/" + name; }
inline std::string spawnPoint(const std::string& name) { return kMap + "/MapFrame/MapImage/" + name; }
inline std::string spawnNode(const std::string& name) { return "/Farmland/CapturePoints/" + name + "/SpawnNode_S"; }
} // namespace hud

class FarmlandFixture : public BattleFixture {
protected:
    std::vector<nlohmann::json> events;
    int listener = engine::events::addListener([this](const nlohmann::json& e) { events.push_back(e); });
    ~FarmlandFixture() override { engine::events::removeListener(listener); }

    /// Loads Farmland with the player on `side` and lets the scene start.
    void startBattle(int side) {
        store().setInt(contracts::keys::kTeam, side);
        loadScene(kFarmlandIndex);
        frame();
    }
    battle::CombatAssetHolder* manager() { return battle::CombatAssetHolder::Instance(); }
    battle::UserDataLib*       settings() { return battle::UserDataLib::Instance(); }
    soldier::PlayerController* soldier() { return world.findFirst<soldier::PlayerController>(true); }
    bool shown(const std::string& path) { return at(path) && at(path)->activeInHierarchy(); }
    /// Whether the map screen offers a spawn point: it is drawn, and a finger on it reaches its
    /// button, which takes the press.
    bool offered(const std::string& point) {
        engine::Object* item = at(hud::spawnPoint(point));
        auto*           button = item ? item->getComponent<engine::ui::Button>() : nullptr;
        if (!button || !item->activeInHierarchy()) return false;
        auto& ui = engine::ui::UiSystem::of(world);
        ui.layout();
        const auto& nodes = ui.tree().nodes();
        const auto  node  = std::find_if(nodes.begin(), nodes.end(), [item](const auto& n) { return n.object == item; });
        return node != nodes.end() && node->alpha > 0 && ui.raycast(centreOf(hud::spawnPoint(point))) == item &&
               button->interactable && engine::ui::groupsAllowInteraction(*item);
    }
    std::string alertText() { return shown(hud::kAlert) ? at(hud::kAlertMsg)->getComponent<engine::ui::Text>()->text : ""; }

    /// Loadout: `main` and `second` for the two slots, then confirm.
    void chooseWeapons(const std::string& main, const std::string& second) {
        tap(hud::slot(1));
        tap(hud::weapon(main));
        tap(hud::slot(2));
        tap(hud::weapon(second));
        tap(hud::kConfirm);
    }
    /// Map screen: waits for the spawn points to refresh, picks one and deploys.
    void deployAt(const std::string& point) {
        seconds(0.3f);
        tap(hud::spawnPoint(point));
        tap(hud::kDeploy);
    }
    std::vector<nlohmann::json> eventsOf(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e.value("type", "") == type) out.push_back(e);
        return out;
    }
};

} // namespace battle_test
