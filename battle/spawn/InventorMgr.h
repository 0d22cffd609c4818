#pragma once
// The loadout manager: makes the player's soldier from its template (inactive until the first
// deploy), lists the soldier's weapons on the loadout screen and places the soldier at a spawn
// point with a fresh soldier HUD.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

#include <vector>

namespace engine::ui {
class Image;
}
namespace soldier {
class PlayerController;
}

namespace battle {

class WItem;

class InventorMgr : public engine::Component {
    BOCAGE_COMPONENT(InventorMgr)
public:
    /// The scene's loadout manager, found on first use and cached.
    static InventorMgr* Instance();

    engine::TemplateRef                    PlayerObj; ///< Template of the player's soldier.
    std::vector<engine::Ref<WItem>>        wlist;     ///< Loadout entries, one per weapon of the soldier.
    engine::Ref<engine::ui::Image>         Slot1, Slot2, Slot3, Slot4; ///< Main, second weapon, throwable, vehicle.
    int                                    nowSlot = 0; ///< Slot being chosen: 0 main, 1 second.
    engine::Ref<soldier::PlayerController> player;    ///< The soldier.

    void Start() override;
    /// Slot buttons: chooses which slot the next weapon entry goes to.
    void Solt(int a);
    /// Places the soldier (made when missing) at `position`, active, with a fresh soldier HUD.
    void SpawnPlayer(engine::Vec3 position);

private:
    soldier::PlayerController* findOrCreatePlayer(const engine::Vec3& position);
    void                       fillEntries(soldier::PlayerController& soldier);
};

} // namespace battle
