/*
 * Gives a scene's components one way to the persistent store and runs the recurring battle checks.
 * The accessors go to the store on every call and keep no copy in the object, so a written value
 * is what the next read sees. Start launches the announcer, the notice pool and the elimination
 * check. Training runs pass through the training log's text functions, and the alert window and
 * sensitivity label are left alone when their widgets are absent.
 */
#include "battle/store/UserDataLib.h"

#include "battle/manager/HudWidgets.h"
#include "battle/store/TimeText.h"
#include "contracts/StoreKeys.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"
#include "engine/text/TextService.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace battle {

BOCAGE_REGISTER(UserDataLib, contracts::ScoreKeeper) {
    t.setting("GameModel", &UserDataLib::GameModel);
    t.setting("InWaterHeght", &UserDataLib::InWaterHeght);
    t.setting("NightSky", &UserDataLib::NightSky);
    t.setting("DestroyedEffectBody", &UserDataLib::DestroyedEffectBody);
    t.setting("AlertMsgUI", &UserDataLib::AlertMsgUI);
    t.setting("AlertMsg", &UserDataLib::AlertMsg);

    t.method("OnUserSensitivity", &UserDataLib::OnUserSensitivity);
    t.method("SetUserSensitivityText", &UserDataLib::SetUserSensitivityText);
    t.method("ShowAlertMsg", &UserDataLib::ShowAlertMsg);
    t.method("CloseAlertWindow", &UserDataLib::CloseAlertWindow);
    t.method("CoolDownTime", &UserDataLib::CoolDownTime);
    t.method("ShowNextNotice", &UserDataLib::ShowNextNotice);
    t.method("UpdateScoreUI", &UserDataLib::UpdateScoreUI);
    t.method("CKEnd", &UserDataLib::CKEnd);
    t.method("InitFlag", &UserDataLib::InitFlag);
}

namespace {

constexpr float kFirstSensitivity = 6.0f;  ///< "UserSensitivity" written on the first start.
constexpr float kNoticeFirstDelay = 3.0f;  ///< Seconds before the capture-notice pool first looks.
constexpr float kNoticeInterval   = 1.0f;  ///< Seconds between two looks of the pool.
constexpr float kEndCheckInterval = 10.0f; ///< Seconds between two side-elimination checks.

engine::store::KeyValueStore& store() { return engine::store::instance(); }

} // namespace

UserDataLib* UserDataLib::Instance() { return engine::lazyInstance<UserDataLib>(); }

float UserDataLib::UserSensitivity() const { return store().getFloat(contracts::keys::kUserSensitivity, 0.0f); }
void  UserDataLib::UserSensitivity(float value) { store().setFloat(contracts::keys::kUserSensitivity, value); }
// An absent key reads as 0, meaning the player has not chosen a sensitivity yet; Start relies on
// this.
int   UserDataLib::UserSensitivitySet() const { return store().getInt(contracts::keys::kUserSensitivitySet, 0); }
void  UserDataLib::UserSensitivitySet(int value) { store().setInt(contracts::keys::kUserSensitivitySet, value); }
int   UserDataLib::GameModType() const { return store().getInt(contracts::keys::kGameModType, 0); }
void  UserDataLib::GameModType(int value) { store().setInt(contracts::keys::kGameModType, value); }
int   UserDataLib::BgAudioEf() const { return store().getInt(contracts::keys::kBgAudioEf, 0); }
void  UserDataLib::BgAudioEf(int value) { store().setInt(contracts::keys::kBgAudioEf, value); }
int   UserDataLib::WinScore() const { return store().getInt(contracts::keys::kWinScore, 0); }
void  UserDataLib::WinScore(int value) { store().setInt(contracts::keys::kWinScore, value); }

std::vector<TrainingLog> UserDataLib::TrainingLogData() const {
    return parseTrainingLog(store().getString(contracts::keys::kTrainingLogData));
}

// Replaces the whole stored log with these records as given. The caps per course apply only in
// addTrainingLog, so a longer list is written in full.
void UserDataLib::TrainingLogData(const std::vector<TrainingLog>& records) {
    store().setString(contracts::keys::kTrainingLogData, engine::record::serialize(TrainingLogList{records}));
}

void UserDataLib::Start() {
    // Only scenes with this canvas get the announcer; elsewhere no routine looks at audioJob, and
    // queued clips stay there.
    if (world().find("MobileCanvas")) startRoutine(Announcer(), "Announcer");
    // Repeated at every start until the slider has been moved, because only OnUserSensitivity sets
    // the flag. After that the player's value is kept.
    if (UserSensitivitySet() == 0) UserSensitivity(kFirstSensitivity);
    invokeRepeating("ShowNextNotice", kNoticeFirstDelay, kNoticeInterval);
    InitFlag();
    startRoutine(EndCheck(), "EndCheck");
}

void UserDataLib::OnApplicationPause(bool paused) {
    // Only the return from a pause is handled: it lets sound play again. Going into the pause
    // changes nothing here.
    if (!paused) engine::AudioListener::setPaused(false);
}

engine::Routine UserDataLib::EndCheck() {
    for (;;) {
        // Waiting comes first, so the first check runs ten seconds after Start rather than during
        // the scene's setup.
        co_await engine::WaitSeconds(kEndCheckInterval);
        CKEnd();
    }
}

void UserDataLib::OnUserSensitivity(engine::ui::Slider* slider) {
    if (!slider) return;
    // From here on Start leaves the stored sensitivity alone, even if the slider was put back on
    // the default of 6.
    UserSensitivitySet(1);
    UserSensitivity(slider->value);
    // Must follow the write above, since the label takes its number from the store and not from
    // the slider.
    SetUserSensitivityText();
}

void UserDataLib::SetUserSensitivityText() {
    engine::Object* label = world().find("SensitivityText");
    auto*           text  = label ? label->getComponent<engine::ui::Text>() : nullptr;
    if (!text) return;
    text->text = engine::text::service().text("sensitivity") + std::to_string(tenths(UserSensitivity()));
}

void UserDataLib::ShowAlertMsg(std::string msg) {
    engine::Object*   window = AlertMsgUI.get();
    engine::ui::Text* text   = AlertMsg.get();
    // Both widgets are needed: the window is never opened without a text to fill, so the message
    // is dropped if either is missing.
    if (!window || !text) return;
    window->setActive(true);
    text->text = std::move(msg);
}

void UserDataLib::CloseAlertWindow() {
    if (engine::Object* window = AlertMsgUI.get()) window->setActive(false);
}

int64_t UserDataLib::GetTimeStamp(bool bflag) { return timeStamp(bflag); }

std::string UserDataLib::TimeToDate(int s) { return timeToDate(s); }

void UserDataLib::SaveTrainingLogData(const TrainingLog& record, int type) {
    // Reads, extends and writes back the whole log in one go. When the run's list is full, the
    // text is still rewritten, but without the new run.
    store().setString(contracts::keys::kTrainingLogData, addTrainingLog(store().getString(contracts::keys::kTrainingLogData), record, type));
}

std::vector<TrainingLog> UserDataLib::GetTrainingLog(int type) const {
    return trainingLogOfType(store().getString(contracts::keys::kTrainingLogData), type);
}

} // namespace battle
