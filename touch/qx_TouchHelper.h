#pragma once
// The battle HUD's central component: it holds the HUD widgets and settings other components
// use (side colours, the capture-notice pool, the countdown panel, the end banner and results
// table) and ends the battle: the banner, 3 s later the results table with time stopped, and the
// return to the main menu. The tank buttons and their flags come with the tank controls.

#include "contracts/BattleHud.h"
#include "contracts/ScoreRecords.h"

#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Canvas;
class Text;
} // namespace ui
} // namespace engine

namespace touch {

struct Results;

/// Seconds between the end banner and the results table.
inline constexpr float kResultsDelay = 3.0f;

class qx_TouchHelper : public engine::Component, public contracts::BattleHud {
    BOCAGE_COMPONENT(qx_TouchHelper)
public:
    /// The scene's battle HUD, found on first use and cached.
    static qx_TouchHelper* Instance();

    // Settings that the BattleHud accessors below hand out keep lower-case names here; scenes
    // set them by their capitalised names ("BlueColor", "MsgPool", ...).
    engine::Color                 blueColor = contracts::kBlueColor;         ///< Side 0 and every side but 1.
    engine::Color                 redColor  = contracts::kRedColor;          ///< Side 1.
    engine::Ref<engine::Object>   msgPool;                                   ///< Parent of the capture notices.
    engine::TemplateRef           msgItem;                                   ///< One capture notice.
    engine::Ref<engine::Object>   coolDownUI;                                ///< Training countdown panel.
    engine::Ref<engine::ui::Text> coolDownText;                              ///< Its text.
    engine::Color                 coolTimeColorDefault  = contracts::kCoolTimeColorDefault;
    engine::Color                 coolTimeColorPressing = contracts::kCoolTimeColorPressing;

    engine::Color PlayColor{0.21568628f, 0.99215686f, 0.26666668f, 1.0f}; ///< The player's own name on the results table.
    int           PlayTrainingStatus = 2; ///< Result of a training run: 1 passed, 2 failed.
    engine::Ref<engine::AudioSource> MapEf; ///< The map's ambient sound.
    engine::ClipList                 TankFireEfs; ///< Tank gun fire sounds; the gun sound takes the first.
    engine::ClipList                 TankHitEfs;  ///< Sounds of the player's tank being hit.

    // End of battle.
    engine::Ref<engine::Object> GameEndUI;              ///< End banner.
    engine::Ref<engine::Object> EndBattleText;          ///< The banner's battle line.
    engine::Ref<engine::Object> GameFinishUI;           ///< Results screen.
    engine::Ref<engine::Object> BlueListObj, RedListObj; ///< The two result lists.
    engine::Ref<engine::Object> BlueList, RedList;       ///< Their row parents.
    engine::TemplateRef         UserItemPanel;           ///< A row: texts "UserNameText", "UserKillText", "UserDieText".
    engine::Ref<engine::Object> LeftWinUI, RightWinUI;   ///< Winner labels, each with a text.
    std::vector<std::string>    AllBuleUser, AllRedUser; ///< Every tank fielded for side 0 and side 1.

    // State.
    std::vector<contracts::TeamScore> BlueTmp, RedTmp; ///< The rows of the two lists as last shown.
    engine::Ref<engine::ui::Canvas> m_Canvas;        ///< The canvas of the HUD's parent.
    engine::Ref<engine::Object>     TankGlass;       ///< The driver's vision-slit overlay ("DriverImage").

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Ends the battle (`type` 1 battles, 2 training): the banner now, the results 3 s later.
    /// Only the first call of a battle counts.
    void GameEnd(int type) override;
    /// The results screen; time stops and all audio pauses. Runs once per battle.
    void GameIsFinish();
    /// Back to the main menu: drops the battle's controller and settings store, time runs again.
    void GoMain();

    // What the settings store and the battle manager use.
    engine::Object*         MsgPool() const override { return msgPool.get(); }
    const engine::Template* MsgItem() const override { return msgItem.target; }
    engine::Object*         CoolDownUI() const override { return coolDownUI.get(); }
    engine::ui::Text*       CoolDownText() const override { return coolDownText.get(); }
    engine::Color           CoolTimeColorDefault() const override { return coolTimeColorDefault; }
    engine::Color           CoolTimeColorPressing() const override { return coolTimeColorPressing; }
    engine::Color           BlueColor() const override { return blueColor; }
    engine::Color           RedColor() const override { return redColor; }
    const engine::ClipList& TankFireSounds() const override { return TankFireEfs; }
    const engine::ClipList& TankHitSounds() const override { return TankHitEfs; }
    void                    SetPlayTrainingStatus(int status) override { PlayTrainingStatus = status; }

private:
    /// A warning in the engine log when the scene has capture points but no notice pool or template.
    void warnOfMissingNoticeWidgets() const;
    bool resultsWidgetsSet() const;
    void showResults(const Results& results);
    void fillList(engine::Object& list, const Results& results, int side, std::vector<contracts::TeamScore>& shown);

    bool mEnding   = false; ///< GameEnd was accepted; the results are due.
    bool mFinished = false; ///< The results screen ran.
};

} // namespace touch
