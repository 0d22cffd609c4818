// The settings store's timed services: the capture-notice pool, the announcer queue and the
// training countdown.

#include "battle/capture/FlagMsg.h"
#include "battle/capture/zt_FlagPointMode.h"
#include "battle/store/TimeText.h"
#include "battle/store/UserDataLib.h"
#include "contracts/BattleHud.h"
#include "contracts/StoreKeys.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace battle {

namespace {

constexpr int   kMaxShownNoticeWidgets = 4;    ///< The pool adds no notice while more widgets than this show.
constexpr float kNoticeLifetime        = 5.0f; ///< Seconds a capture notice stays.
constexpr int   kMenuWinScore          = 20;   ///< "WinScore" is raised to this while the menu shows.
constexpr float kAnnouncerInterval     = 0.5f; ///< Seconds between two looks at the announcer queue.
constexpr int   kPressingSeconds       = 60;   ///< Below this the countdown turns to its pressing colour.
constexpr float kCountdownStep         = 1.0f; ///< Seconds per countdown step.
constexpr int   kTrainingFailed        = 2;    ///< Training status of a run whose time ran out.
constexpr int   kTrainingEnd           = 2;    ///< End-of-battle type of a training run.

int activeTransforms(const engine::Object& o) {
    if (!o.activeInHierarchy()) return 0;
    int count = 1;
    for (const engine::Transform* child : o.transform().children()) count += activeTransforms(child->object());
    return count;
}

} // namespace

int UserDataLib::shownNoticeCount() {
    if (world().find("MainCameraUI")) {
        // The main menu is showing: the battle state goes back to its menu values.
        GameIsEnd   = false;
        DriverTurns = 1;
        if (WinScore() < kMenuWinScore) WinScore(kMenuWinScore);
        return 0;
    }
    const contracts::BattleHud* hud  = contracts::BattleHud::current();
    engine::Object*  pool = hud ? hud->MsgPool() : nullptr;
    return pool ? activeTransforms(*pool) - 1 : 0;
}

void UserDataLib::ShowNextNotice() {
    if (shownNoticeCount() > kMaxShownNoticeWidgets || MsgJobs.empty()) return;
    contracts::BattleHud*      hud  = contracts::BattleHud::current();
    engine::Object* pool = hud ? hud->MsgPool() : nullptr;
    if (!pool) return;
    const contracts::MsgItem item = MsgJobs.front();
    MsgJobs.pop_front();
    const engine::Template* notice = hud->MsgItem();
    if (!notice) return;
    engine::Object* shown = world().instantiate(*notice, &pool->transform());
    if (auto* msg = shown->getComponentInChildren<FlagMsg>(true)) {
        if (engine::ui::Text* k = msg->k.get()) {
            k->text  = item.Killer;
            k->color = item.KillTeam == 1 ? hud->RedColor() : hud->BlueColor();
        }
        if (engine::ui::Text* d = msg->d.get()) d->text = item.Target;
        if (engine::ui::Text* uni = msg->uni.get()) uni->text = item.UnionText;
    }
    InitFlag();
    // What the player now reads: the notice, and the point counts beside the score bar.
    engine::events::emit("capture_notice", {{"killer", item.Killer},
                                            {"target", item.Target},
                                            {"verb", item.UnionText},
                                            {"side", item.KillTeam},
                                            {"flags", nlohmann::json::array({pointsHeldBy(world(), 0), pointsHeldBy(world(), 1)})}});
    world().destroy(*shown, kNoticeLifetime);
}

engine::Routine UserDataLib::Announcer() {
    for (;;) {
        co_await engine::WaitSeconds(kAnnouncerInterval);
        if (AudioisEnd && !audioJob.empty()) {
            AudioisEnd = false;
            PlayClipData(audioJob.front());
        }
    }
}

void UserDataLib::PlayClipData(std::shared_ptr<engine::AudioClip> clip) {
    float length = 0;
    if (clip) {
        engine::Object* player = world().find("AudioTmpObj");
        if (!player) player = world().createObject("AudioTmpObj");
        auto* source = player->getComponent<engine::AudioSource>();
        if (!source) {
            source              = player->addComponent<engine::AudioSource>();
            source->playOnAwake = false;
        }
        source->clip = {clip->id(), clip};
        source->play();
        length = float(clip->length());
    }
    startRoutine(FreeAnnouncerAfter(length), "FreeAnnouncer");
}

engine::Routine UserDataLib::FreeAnnouncerAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (!audioJob.empty()) audioJob.pop_front();
    AudioisEnd = true;
}

void UserDataLib::CoolDownTime(int s) {
    // A new countdown replaces the running one instead of racing it.
    stopRoutine("CoolDownJob");
    contracts::BattleHud* hud = contracts::BattleHud::current();
    if (!hud || !hud->CoolDownUI() || !hud->CoolDownText()) return;
    hud->CoolDownUI()->setActive(true);
    CoolDownSecond = AllCoolDownSecond = s;
    isCoolDownEnd  = false;
    hud->CoolDownText()->color = hud->CoolTimeColorDefault();
    startRoutine(CoolDownJob(), "CoolDownJob");
}

engine::Routine UserDataLib::CoolDownJob() {
    while (CoolDownSecond > 0) {
        contracts::BattleHud* hud = contracts::BattleHud::current();
        if (engine::ui::Text* text = hud ? hud->CoolDownText() : nullptr) {
            if (CoolDownSecond < kPressingSeconds) text->color = hud->CoolTimeColorPressing();
            text->text = timeToDate(CoolDownSecond);
        }
        --CoolDownSecond;
        co_await engine::WaitSeconds(kCountdownStep);
    }
    contracts::BattleHud* hud = contracts::BattleHud::current();
    if (engine::ui::Text* text = hud ? hud->CoolDownText() : nullptr) text->text = timeToDate(0);
    isCoolDownEnd = true;
    if (GameModel == kGameModelTraining && hud) {
        hud->SetPlayTrainingStatus(kTrainingFailed);
        hud->GameEnd(kTrainingEnd);
    }
}

} // namespace battle
