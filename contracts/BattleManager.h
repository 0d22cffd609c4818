#pragma once
// What the units (infantry, the player's soldier, vehicles) need of the battle manager: the
// battle settings, the player's state, the per-side target lists and the shared battle assets,
// and the few HUD and feed operations they call. The battle manager (battle/manager/
// CombatAssetHolder) implements it; units reach it through `Instance()` and never see battle/.

#include "contracts/SideTargets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Camera;
}
namespace engine::ui {
class Image;
}

namespace contracts {

/// Icons chosen by `UpdateHP`'s `d`.
inline constexpr int kSoldierIcon = 1;
inline constexpr int kTankIcon    = 2;
inline constexpr int kPlaneIcon   = 3;

class BattleManager : public engine::Component {
    BOCAGE_COMPONENT(BattleManager)
public:
    /// The scene's battle manager, found on first use and cached.
    static BattleManager* Instance();

    // Battle settings, read from the store at wake.
    int   PlayerRelationship = 0;    ///< The player's side: 0 US, 1 RU.
    int   AllBot             = 100;  ///< Kills a side needs to win.
    int   tmpBotNum          = 5;    ///< Troop strength in soldiers.
    int   BotNum             = 1;    ///< Squads each commander spawns at the start.
    int   GameEasy           = 0;    ///< Difficulty 0..2.
    float ShakeMultiplier    = 1.0f; ///< Strength of camera shakes.
    float Sensitivity        = 2.0f; ///< Touch look speed of the player soldier.
    bool  LogShots           = false; ///< Every soldier's shot goes to the event log; also on from the stored "LogShots".

    // Player state.
    /// The deployed soldier's PlayerController (soldier/); `soldier::deployedPlayer` reads it typed.
    engine::Ref<engine::Component> playerCtr;
    engine::Ref<engine::Object>    PlayerAim;    ///< The soldier's aim point; its parent is the body.
    engine::Ref<engine::Object>    FPSUI;        ///< The current soldier HUD.
    engine::Ref<engine::Object>    hitUI;        ///< Hit marker of the soldier HUD, registered by its crosshair.
    engine::Ref<engine::ui::Image> hitCD;        ///< The hit marker's knife-hit image.
    int                            MainWid = 0;  ///< Inventory index of the main weapon.
    int                            GuestWid = 1; ///< Inventory index of the second weapon.
    engine::TemplateRef            selGD;        ///< The throwable chosen on the loadout screen; unset when none.
    bool                           rpgRed  = false; ///< Launcher lock: no weapon change.
    int                            Fdg     = 0;  ///< Friendly soldiers hurt by the player since his death.
    int                            Cnum    = 0;  ///< The player's bullets since the last one of the second tracer look.
    int                            MyD     = 0;  ///< The player's deaths.
    SideTargets                    us_target;    ///< Targets of side-0 soldiers: live objects tagged "RU".
    SideTargets                    ru_target;    ///< Targets of side-1 soldiers: live objects tagged "US".
    std::vector<std::string>       usedname;     ///< Unit names in use, in the order they were taken.

    // Shared battle assets.
    engine::LayerMask                   SpottingMask, ShootingMask, TerrainMask, MoraleMask, HearingSpottingMask;
    engine::Ref<engine::render::Camera> defCam;               ///< The camera that shows when no player camera does.
    engine::TemplateRef                 bloodEf;              ///< Blood splash of hits.
    engine::TemplateRef                 HitDefault, HitMetal; ///< Impact effects on ground and walls, on tanks.
    engine::Ref<engine::AudioSource>    hitEf;                ///< Plays the player's hit sounds.
    using Clips = engine::ClipList;
    Clips                               T0_Gun, T1_Gun;       ///< Distant gunfire of side 0 and side 1.
    Clips                               cdSay_us, cdSay_jp;   ///< Bayonet shouts of side 0 and side 1.
    engine::TemplateRef                 Squad;                ///< Squads the commanders spawn.
    std::vector<engine::TemplateRef>    ArtilleryExplosions;
    Clips                               ArtilleryExplosionSounds, ArtilleryIncomingSounds;
    Clips                               TreeDown;             ///< Falling-tree sounds, played on `hitEf`.
    engine::Ref<engine::AudioSource>    ArtilleryIncomingAudioSource;
    engine::Ref<engine::Object>         ArtilleryOrigin;

    /// Health `h` of `mh` on the bar; `d` picks the icon (1 soldier, 2 tank, 3 plane).
    virtual void UpdateHP(float h, float mh, int d) = 0;
    virtual void hitEfShow()   = 0;
    virtual void hitCDEfShow() = 0;
    virtual std::shared_ptr<engine::AudioClip> GetDeathSound() const = 0;
    virtual std::shared_ptr<engine::AudioClip> GetDgSound() const    = 0;
    virtual void ShowDgUI() = 0;
    /// Flashes the tank-hit marker: the player's tank gun hit something.
    virtual void TankHit() = 0;
    /// Default camera: `tp` 0 overhead view (1) or hidden (0); `tp` 1 with 1 drops it as a falling body.
    virtual void SetDefCam(int show, int tp) = 0;
    /// The get-in button: shown (1) while the soldier stands at a tank's door, else hidden (0).
    virtual void ShowPC(int s) = 0;
    /// The loadout screen after the player's death camera.
    virtual void ShowMyDieUI() = 0;
    /// The player's soldier was removed: back to the loadout screen and soldier controls.
    virtual void OnRespawn() = 0;
    /// Weapon slot `s` (0 main, 1 second) asked for: the soldier equips that slot's weapon.
    virtual void OnChangeWp(int s) = 0;
    /// The soldier finished switching weapons.
    virtual void OnSetChangeSuccess() = 0;
    /// A free display name from the name table, for a unit being named.
    virtual std::string GetUserName() = 0;
    /// Gives `name` back to the name pool 5 s from now.
    virtual void DelName(std::string name) = 0;
    /// The kill-feed line of a kill (names, weapon, the icon of `extKey`, side colours), logged
    /// and queued, with a kill badge when `attacker` is "Player". `CreateKillMsg` calls it.
    virtual void FeedKill(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                          const std::string& weapon, const std::string& extKey) = 0;
};

} // namespace contracts
