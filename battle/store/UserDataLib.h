#pragma once
// The settings store of a scene: fronts the persistent key-value store and keeps the battle
// state many components share (score rows, capture notices, the training countdown, the alert
// window, the announcer queue). One scene object named "UserDataLib" carries it.

#include "battle/store/TrainingLog.h"
#include "contracts/ScoreKeeper.h"
#include "contracts/ScoreRecords.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace battle {

/// Game-model values of `GameModel`.
inline constexpr int kGameModelBattle   = 1;
inline constexpr int kGameModelTraining = 2;

class UserDataLib : public contracts::ScoreKeeper {
    BOCAGE_COMPONENT(UserDataLib)
public:
    /// The scene's settings store, found on first use and cached.
    static UserDataLib* Instance();

    // Scene settings.
    int                                   GameModel    = kGameModelBattle; ///< 1, 3 battles; 2 training.
    int                                   InWaterHeght = 10;               ///< Water height for the tank camera, metres.
    engine::AssetRef<engine::render::Material> NightSky;                   ///< Sky of night mode.
    engine::TemplateRef                   DestroyedEffectBody;             ///< Wreck effect of a destroyed tank.
    engine::Ref<engine::Object>           AlertMsgUI;                      ///< The alert window.
    engine::Ref<engine::ui::Text>         AlertMsg;                        ///< The alert window's text.

    // Battle state.
    bool                   GameIsEnd = false;
    std::vector<contracts::TeamScore> AllScore;       ///< One row per named unit.
    std::deque<contracts::MsgItem>    MsgJobs;        ///< Capture notices waiting to be shown.
    int                    CoolDownSecond    = 120;   ///< Seconds left on the training countdown.
    int                    AllCoolDownSecond = 120;   ///< Length of the current countdown.
    bool                   isCoolDownEnd     = false;
    int                    DriverTurns       = 1;     ///< Lap of the driving course, 1 or 2.
    bool                   InWater           = false; ///< The player's tank is in water.
    std::deque<std::shared_ptr<engine::AudioClip>> audioJob; ///< Announcer queue.
    bool                   AudioisEnd = true;         ///< The announcer is free.
    bool                   SquadsFielded = false;     ///< The scene has had squads; until then no side can be wiped out.

    // Stored values, read and written through at once.
    float UserSensitivity() const;
    void  UserSensitivity(float value);
    int   UserSensitivitySet() const;
    void  UserSensitivitySet(int value);
    int   GameModType() const;
    void  GameModType(int value);
    int   BgAudioEf() const;
    void  BgAudioEf(int value);
    int   WinScore() const;
    void  WinScore(int value);
    std::vector<TrainingLog> TrainingLogData() const;
    void                     TrainingLogData(const std::vector<TrainingLog>& records);

    void Start() override;
    void OnApplicationPause(bool paused) override;

    /// The settings slider moved: stores its value and marks the sensitivity as chosen.
    void OnUserSensitivity(engine::ui::Slider* slider);
    /// "SensitivityText", if the scene has it, shows the localized "sensitivity" and the value × 10.
    void SetUserSensitivityText();
    /// Shows the alert window with `msg`, when both alert widgets are set.
    void ShowAlertMsg(std::string msg);
    void CloseAlertWindow();

    /// Starts the training countdown of `s` seconds, replacing a running one.
    void CoolDownTime(int s);
    /// Seconds (`bflag` true) or milliseconds since 1970-01-01 UTC, rounded.
    static int64_t     GetTimeStamp(bool bflag);
    /// "M:SS" of a number of seconds.
    static std::string TimeToDate(int s);

    /// Adds a finished run to the training log unless its list is full.
    void                     SaveTrainingLogData(const TrainingLog& record, int type);
    std::vector<TrainingLog> GetTrainingLog(int type) const;

    /// Plays one announcer clip and frees the queue after the clip's length.
    void PlayClipData(std::shared_ptr<engine::AudioClip> clip);
    /// One tick of the capture-notice pool: shows the first queued notice when there is room.
    void ShowNextNotice();

    // Score.
    /// A kill (`d` kKillRecord) or a flag capture (`d` kCaptureRecord) reported by its victim or by a capture point.
    void BuildKillMsg(std::string killer, std::string targer, int k_relationship, int d_relationship, int d) override;
    /// `a` 1 adds a kill, 2 a death to the row named `u`, creating it on side `Relationship`.
    void       SetUserScore(std::string u, int a, int Relationship);
    contracts::TeamScore* GetUserScore(const std::string& u);
    int        GetTeamScore(int a, bool dp) const;
    void       UpdateScoreUI();
    void       CKEnd();
    void       InitFlag();

private:
    engine::Routine Announcer();
    engine::Routine FreeAnnouncerAfter(float seconds);
    engine::Routine EndCheck();
    engine::Routine CoolDownJob();
    /// Widgets shown in the notice pool, the rule that limits how many notices show at once.
    int shownNoticeCount();
};

} // namespace battle
