#pragma once
// The battle manager: turns the stored battle settings into the numbers the battle runs on,
// runs the player's deployment cycle (loadout screen, spawn-point map, deploy, death, redeploy),
// moves him in and out of his tank, drives the health bar, hit flashes and weapon buttons, keeps
// the default camera and the per-side target lists, and holds the shared assets of the battle.
// What the units use of it is its contract, contracts::BattleManager.

#include "battle/manager/AudioSourceLib.h"
#include "contracts/BattleManager.h"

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
namespace contracts {
struct NameTable;
}

namespace battle {

class SpawnItem;
class MsgTool;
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

/// Pooled aircraft-gun impact sounds.
inline constexpr int kAircraftImpactSounds = 6;

class CombatAssetHolder : public contracts::BattleManager {
    BOCAGE_COMPONENT(CombatAssetHolder)
public:
    /// The scene's battle manager, found on first use and cached.
    static CombatAssetHolder* Instance();

    // Player state.
    engine::Ref<engine::Object>            PTank;     ///< The player's current tank.
    engine::Ref<SpawnItem>                 SelItem;   ///< The spawn point chosen on the map screen.
    engine::TemplateRef                    tmpSel;    ///< The vehicle chosen on the loadout screen.
    engine::Ref<WItem>                     WP1, WP2;  ///< Loadout entries of the two weapons.
    int                                    NowSlot = 0; ///< Weapon slot in hand: 0 main, 1 second.
    int                                    tmpSlot = 0; ///< Slot being switched to.
    bool                                   ps      = false; ///< The battle is paused.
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
    engine::AssetRef<contracts::NameTable> nameConfig;     ///< The name table; the shipped one when unset.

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
    engine::Vec3                           TkHitV{2.2f};        ///< Start scale of the tank-hit flash.
    engine::Vec3                           TkHitVDef{1.0f};     ///< Rest scale of the tank-hit flash.
    engine::TemplateRef                    PlayerTkObj;         ///< Spawner of the player's tank.

    // Battle assets of the manager's own (the shared ones are in contracts::BattleManager).
    Clips hitBulletEfs, hitCDEfs, DeathSounds, DgSounds;
    std::vector<engine::TemplateRef>       BombExplosions;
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
    /// The pause key, and the cursor captured for mouse look while the soldier fights.
    void Update() override;

    // HUD controls.
    /// Pause button: time stands still and the pause panel shows, or both end.
    void OnPS();
    /// The pause panel's menu button: the battle is left for the main menu.
    void OnMainMenu();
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
    void OnChangeWp(int s) override;

    // For other components.
    /// Health `h` of `mh` on the bar; `d` picks the icon (1 soldier, 2 tank, 3 plane).
    void UpdateHP(float h, float mh, int d) override;
    void hitEfShow() override;
    void hitCDEfShow() override;
    std::shared_ptr<engine::AudioClip> GetDeathSound() const override;
    std::shared_ptr<engine::AudioClip> GetDgSound() const override;
    void TankHit() override;
    void ShowDgUI() override;
    /// Default camera: `tp` 0 overhead view (1) or hidden (0); `tp` 1 with 1 drops it as a falling body.
    void SetDefCam(int show, int tp) override;
    void ShowPC(int s) override;
    void ShowPE(int s);
    /// The loadout screen after the player's death camera.
    void ShowMyDieUI() override;
    /// The player's soldier was removed: back to the loadout screen and soldier controls.
    void OnRespawn() override;
    /// The soldier finished switching weapons.
    void OnSetChangeSuccess() override;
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
    std::string GetUserName() override;
    /// Gives `name` back to the name pool 5 s from now.
    void DelName(std::string name) override;
    void FeedKill(const std::string& attacker, int attackerSide, const std::string& victim, int victimSide,
                  const std::string& weapon, const std::string& extKey) override;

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
    /// A deployed soldier is alive, on foot or in his tank, and the battle runs on.
    bool soldierInPlay() const;

    int  mDeploys  = 0;     ///< Deploys so far, to tell a redeploy from the first one.
    bool mDeployed = false; ///< From a deploy until the loadout screen returns.
    bool mLeaving  = false; ///< The main menu is loading: the battle's last frames point, they look no more.
};

} // namespace battle
