#pragma once
// The battle manager: turns the stored battle settings into the numbers the battle runs on,
// runs the player's deployment cycle (loadout screen, spawn-point map, deploy, death, redeploy),
// moves him in and out of his tank, drives the health bar, hit flashes and weapon buttons, keeps
// the default camera and the per-side target lists, and holds the shared assets of the battle.

#include "battle/AudioSourceLib.h"
#include "battle/SideTargets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipList.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"
#include "engine/ui/Sprite.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Camera;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace engine::ui
namespace soldier {
class PlayerController;
}

namespace battle {

class SpawnItem;
class MsgTool;
struct NameTable;
class WItem;

/// One line of the kill feed, made by the victim of a kill.
struct MsgToolData {
    engine::Color                        scolor{0.0f}; ///< Killer's side colour.
    engine::Color                        dcolor{0.0f}; ///< Victim's side colour.
    std::string                          sname;        ///< Killer's name.
    std::string                          dname;        ///< Victim's name.
    std::string                          wp;           ///< Weapon name.
    std::shared_ptr<engine::ui::Sprite>  ext;          ///< Extra icon (head shot, knife, ...).
};

/// Icons chosen by `UpdateHP`'s `d`.
inline constexpr int kSoldierIcon = 1;
inline constexpr int kTankIcon    = 2;
inline constexpr int kPlaneIcon   = 3;
/// Pooled aircraft-gun impact sounds.
inline constexpr int kAircraftImpactSounds = 6;

class CombatAssetHolder : public engine::Component {
    BOCAGE_COMPONENT(CombatAssetHolder)
public:
    /// The scene's battle manager, found on first use and cached.
    static CombatAssetHolder* Instance();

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
    engine::Ref<soldier::PlayerController> playerCtr; ///< The deployed soldier.
    engine::Ref<engine::Object>            PlayerAim; ///< The soldier's aim point; its parent is the body.
    engine::Ref<engine::Object>            PTank;     ///< The player's current tank.
    engine::Ref<SpawnItem>                 SelItem;   ///< The spawn point chosen on the map screen.
    engine::TemplateRef                    tmpSel;    ///< The vehicle chosen on the loadout screen.
    engine::TemplateRef                    selGD;     ///< The throwable chosen on the loadout screen.
    int                                    MainWid  = 0; ///< Inventory index of the main weapon.
    int                                    GuestWid = 1; ///< Inventory index of the second weapon.
    engine::Ref<WItem>                     WP1, WP2;  ///< Loadout entries of the two weapons.
    int                                    NowSlot = 0; ///< Weapon slot in hand: 0 main, 1 second.
    int                                    tmpSlot = 0; ///< Slot being switched to.
    bool                                   rpgRed  = false; ///< Launcher lock: no weapon change.
    int                                    Fdg     = 0; ///< Friendly soldiers hurt by the player since his death.
    int                                    MyD     = 0; ///< The player's deaths.
    bool                                   ps      = false; ///< The battle is paused.
    int                                    Cnum    = 0; ///< Impact counter of projectiles.
    SideTargets                            us_target; ///< Targets of side-0 soldiers: live objects tagged "RU".
    SideTargets                            ru_target; ///< Targets of side-1 soldiers: live objects tagged "US".
    std::deque<MsgToolData>                msgs;      ///< Kill-feed lines waiting to show, oldest first.

    // Kill feed, kill badges and unit names (CombatAssetHolderFeed.cpp).
    std::vector<engine::Ref<MsgTool>>      tmpmsgTool;     ///< The pool of four feed lines; inactive ones are free.
    engine::TemplateRef                    MsgToolObj;     ///< Feed line template.
    engine::Ref<engine::Object>            MsgNode;        ///< Parent of the lines shown.
    engine::Vec3                           msgInitV{0.8f}; ///< Scale of a shown line.
    std::deque<std::string>                MKMsg;          ///< Victims of the player's kills waiting for a badge.
    engine::TemplateRef                    MyKObj;         ///< Badge template.
    engine::Ref<engine::Object>            MyKNode;        ///< Parent of the badges.
    int                                    mInex = 0;      ///< Badges made so far; names the next one.
    engine::AssetRef<NameTable>            nameConfig;     ///< The name table; the shipped one when unset.
    std::vector<std::string>               usedname;       ///< Names in use, in the order they were taken.

    // HUD references.
    engine::Ref<engine::Object>            PCtrUI, JoyUI, PCtrTankUI, PCtrJetUI; ///< Soldier, stick, tank, plane controls.
    engine::Ref<engine::Object>            PSUI;                ///< Pause panel.
    engine::Ref<engine::Object>            PCbtn, PEbtn;        ///< Get-in and get-out buttons.
    engine::Ref<engine::Object>            MapInfoUI;           ///< Spawn-point map screen.
    engine::Ref<engine::Object>            PlayerInventoryUI;   ///< Loadout screen.
    engine::Ref<engine::ui::Image>         HPBar, HPBarBG;      ///< Health bar and its trailing background.
    engine::Ref<engine::ui::Image>         HPBarIcon;           ///< Who the bar is for.
    engine::AssetRef<engine::ui::Sprite>   PIcon, PTankIcon, PJetIcon; ///< Soldier, tank, plane icons.
    engine::Ref<engine::ui::Image>         MainWp, GuestWp;     ///< Weapon-button pictures.
    engine::Ref<engine::Object>            Br1, Br2;            ///< Highlight frames of the weapon buttons.
    engine::Ref<engine::ui::Image>         ExtSolt;             ///< Throwable-button picture.
    engine::Ref<engine::ui::CanvasGroup>   TankHitEf, DgUI;     ///< Tank-hit and damage flashes.
    engine::Ref<engine::ui::Slider>        S_Sensitivity;       ///< Look-sensitivity slider.
    engine::Ref<engine::ui::Text>          S_T_Sensitivity;     ///< Its label.
    engine::TemplateRef                    FPSUIOBJ;            ///< Template of the soldier HUD.
    engine::Ref<engine::Object>            FPSUINode;           ///< Parent of the soldier HUD.
    engine::Ref<engine::Object>            FPSUI;               ///< The current soldier HUD.
    engine::Vec3                           TkHitV{2.2f};        ///< Start scale of the tank-hit flash.
    engine::Vec3                           TkHitVDef{1.0f};     ///< Rest scale of the tank-hit flash.
    engine::TemplateRef                    PlayerTkObj;         ///< Spawner of the player's tank.

    // Shared battle assets.
    engine::LayerMask                      SpottingMask, ShootingMask, TerrainMask, MoraleMask, HearingSpottingMask;
    engine::Ref<engine::render::Camera>    defCam;              ///< The camera that shows when no player camera does.
    engine::TemplateRef                    bloodEf;             ///< Blood splash of hits.
    engine::TemplateRef                    HitDefault, HitMetal; ///< Impact effects on ground and walls, on tanks.
    engine::Ref<engine::AudioSource>       hitEf;               ///< Plays the player's hit sounds.
    using Clips = engine::ClipList;
    Clips hitBulletEfs, hitCDEfs, DeathSounds, DgSounds, cdSay_us, cdSay_jp, T0_Gun, T1_Gun, TreeDown;
    engine::TemplateRef                    Squad;               ///< Squads the commanders spawn.
    std::vector<engine::TemplateRef>       ArtilleryExplosions, BombExplosions;
    Clips                                  ArtilleryExplosionSounds, ArtilleryIncomingSounds;
    engine::Ref<engine::AudioSource>       ArtilleryIncomingAudioSource;
    engine::Ref<engine::Object>            ArtilleryOrigin;
    engine::TemplateRef                    AIJetGunHitADObj;    ///< Aircraft-gun impact sound player.
    engine::AssetRef<engine::AudioClip>    AIJetHitEf;
    std::vector<engine::Ref<AudioSourceLib>> AIJetAD;           ///< The pool of impact sound players.
    using Sprites = std::vector<engine::AssetRef<engine::ui::Sprite>>;
    Sprites                                extSpr;              ///< Throwable icons, matched by name.
    Sprites                                wpIcons;             ///< Weapon icons, in the order of GetWpIcon.
    Sprites                                extIcons;            ///< Kill icons: head shot, knife, bomb, plane gun, tank gun.
    engine::AssetRef<engine::ui::Sprite>   DefTM;               ///< The icon of everything else.

    void Awake() override;
    void Start() override;

    // HUD controls.
    /// Pause button: time stands still and the pause panel shows, or both end.
    void OnPS();
    /// Sensitivity slider moved.
    void OnSetS();
    /// Deploy button: places the soldier at the chosen spawn point, or says why not.
    void OnPlayerDeploy();
    /// Loadout confirm: on to the map screen.
    void OnWpSelOk();
    /// Gets into the tank (1) or out of it (0).
    void PDV(int s);
    /// Self-destroy button.
    void OnSk();
    /// Weapon buttons: 0 the main weapon, 1 the second.
    void OnChangeWp(int s);

    // For other components.
    /// Health `h` of `mh` on the bar; `d` picks the icon (1 soldier, 2 tank, 3 plane).
    void UpdateHP(float h, float mh, int d);
    void hitEfShow();
    void hitCDEfShow();
    std::shared_ptr<engine::AudioClip> GetDeathSound() const;
    std::shared_ptr<engine::AudioClip> GetDgSound() const;
    void TankHit();
    void ShowDgUI();
    /// Default camera: `tp` 0 overhead view (1) or hidden (0); `tp` 1 with 1 drops it as a falling body.
    void SetDefCam(int show, int tp);
    void ShowPC(int s);
    void ShowPE(int s);
    /// The loadout screen after the player's death camera.
    void ShowMyDieUI();
    /// The player's soldier was removed: back to the loadout screen and soldier controls.
    void OnRespawn();
    /// The soldier finished switching weapons.
    void OnSetChangeSuccess();
    /// A throwable or vehicle entry of the loadout screen was chosen.
    void selExt(WItem* item);
    /// The throwable button shows the chosen throwable's icon.
    void InitExt();
    /// A free aircraft-gun impact sound player, marked in use; null when all are busy.
    AudioSourceLib* getAD();
    std::shared_ptr<engine::ui::Sprite> GetExtIcon(const std::string& key) const;
    std::shared_ptr<engine::ui::Sprite> GetWpIcon(const std::string& name) const;
    /// Queues a kill badge for a kill by the player of victim `s`.
    void MyKEf(std::string s);
    /// A free display name from the name table, for a unit being named.
    std::string GetUserName();
    /// Gives `name` back to the name pool 5 s from now.
    void DelName(std::string name);

private:
    /// Starts the kill-feed and kill-badge routines for the whole battle (at wake).
    void StartFeeds();
    engine::Routine AiCheck();
    engine::Routine ShowDefaultCameraAtEndOfFrame(bool show);
    engine::Routine HealthCatchUp(float target);
    engine::Routine TankHitFlash();
    engine::Routine DamageFlash();
    void            InitS();
    void            showSensitivity(float value);
    void            playOn(const Clips& clips);
    void            spawnPlayerTank();
    /// The player's soldier: the registered one, else the scene's.
    soldier::PlayerController* player();

    int mDeploys = 0; ///< Deploys so far, to tell a redeploy from the first one.
};

} // namespace battle
