#pragma once
// The player's soldier as the rest of the battle sees it: named "Player", registered with the
// battle manager, tagged with the player's side on its aim points, dressed in the stored weather
// and time of day, hurt by every enemy weapon (a team-mate's hit draws a voice line), and on
// death a kill message, a tumbling death camera, removal after 6 seconds and the return to the
// loadout screen. Nothing of this runs while the scene unloads.

#include "contracts/PlayerVictim.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class CharacterController;
}

namespace contracts {
class BattleManager;
}

namespace soldier {

class Character;

class PlayerController : public contracts::PlayerVictim {
    BOCAGE_COMPONENT(PlayerController)
public:
    int                                      MyHP    = 100;
    int                                      MyMaxHP = 100;
    engine::Ref<engine::Object>              PlayerMNv; ///< The soldier's camera, hidden at death.
    engine::Ref<Character>                   character; ///< The soldier's weapon handling.
    engine::Ref<engine::Object>              RootNode;  ///< Visible body and arms, hidden at death.
    engine::Ref<engine::Object>              RainObj;   ///< Rain around the soldier, shown in rainy weather.
    engine::Ref<engine::Object>              PlayerAim; ///< Aim point of enemy infantry.
    engine::Ref<engine::Object>              TankAim;   ///< Aim point of enemy tanks.
    engine::Ref<engine::CharacterController> cCtr;      ///< The capsule; found on the object when unset.

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Damage `d` by `Owner` of side `Relationship` with weapon `WpID` and extra key `ext`;
    /// `isCD` marks a knife hit. Ignored when dead or without an attacker name.
    void AddDamage(int d, std::string Owner, bool isCD, int Relationship, std::string WpID, std::string ext) override;
    /// Shows the soldier HUD (called by name after enabling).
    void Wrun();

private:
    void            die(const std::string& killer, int killerSide, const std::string& weapon, const std::string& ext);
    void            dropDeathCamera();
    /// At night: the camera's night vision off and the scene's ambient light dimmed.
    void            applyNight();
    engine::Routine Removal();
};

/// The deployed soldier `manager` knows (its `playerCtr`, which only ever holds a
/// PlayerController), or null.
PlayerController* deployedPlayer(const contracts::BattleManager* manager);

} // namespace soldier
