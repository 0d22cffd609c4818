// The settings store's start-up, sensitivity label, alert window, training countdown, capture
// notices and announcer queue.

#include "BattleFixture.h"
#include "TestHud.h"

#include "battle/capture/FlagMsg.h"
#include "battle/store/UserDataLib.h"
#include "contracts/StoreKeys.h"

#include "engine/audio/AudioSource.h"
#include "engine/text/TextService.h"
#include "engine/ui/Slider.h"

namespace battle_test {

// The body is empty because the tests set the HUD's members directly in C++, so no field or method
// has to be reachable by name.
BOCAGE_REGISTER(TestHud, engine::Component) {}

namespace {

using battle::UserDataLib;
using engine::Object;

class SettingsStore : public BattleFixture {
protected:
    UserDataLib* lib = spawn<UserDataLib>("UserDataLib");

    // Puts the text on an object of its own, without a parent unless one is given. The name
    // matters where the settings store has to find the widget itself.
    engine::ui::Text* label(const std::string& name, Object* parent = nullptr) {
        return world.createObject(name, parent ? &parent->transform() : nullptr)->addComponent<engine::ui::Text>();
    }
};

TEST_F(SettingsStore, TimeTextsShowMinutesAndTwoDigitSeconds) {
    // Minutes are not padded and do not roll over into hours: 2000 s is 33 minutes and 20 s. A
    // negative time shows as zero.
    const std::pair<int, const char*> cases[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {125, "2:05"}, {2000, "33:20"}, {-5, "0:00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(UserDataLib::TimeToDate(seconds), shown) << seconds;
}

TEST_F(SettingsStore, FirstStartSetsTheSensitivityUntilTheSliderMoves) {
    frame();
    // The fallback of -1 differs from the expected 6, so an absent key fails the check instead of
    // passing for the default.
    EXPECT_FLOAT_EQ(store().getFloat(contracts::keys::kUserSensitivity, -1), 6.0f);
    EXPECT_EQ(lib->UserSensitivitySet(), 0);
    EXPECT_FALSE(store().hasKey(contracts::keys::kUserSensitivitySet)) << "written only when the slider moves";

    engine::ui::Text* shown  = label("SensitivityText");
    auto*             slider = world.createObject("Slider")->addComponent<engine::ui::Slider>();
    // The label was handed to nobody, so the store has to reach it through the world. It shows ten
    // times the sensitivity: 6.0 gives 60.
    lib->SetUserSensitivityText();
    const std::string prefix = engine::text::service().text("sensitivity");
    EXPECT_EQ(shown->text, prefix + "60");

    slider->maxValue = 10;
    // Ten times the stored float is about 22.9999995, so cutting off the fraction in double
    // precision would give 22.
    slider->value    = 2.3f;
    lib->OnUserSensitivity(slider);
    EXPECT_EQ(store().getInt(contracts::keys::kUserSensitivitySet, 0), 1);
    EXPECT_FLOAT_EQ(lib->UserSensitivity(), 2.3f);
    EXPECT_EQ(shown->text, prefix + "23") << "2.3 is stored as 2.2999999 and still shows as 23";

    // A second UserDataLib over the same store plays the next start. The first start wrote 6 while
    // the set flag was absent; now the flag is 1, so 2.3 must be left alone.
    UserDataLib* next = spawn<UserDataLib>("NextScene");
    frame();
    EXPECT_FLOAT_EQ(next->UserSensitivity(), 2.3f) << "a chosen sensitivity survives the next start";
}

TEST_F(SettingsStore, AlertWindowShowsItsMessageAndCloses) {
    // Called while AlertMsgUI and AlertMsg are still unset, which the store has to tolerate.
    lib->ShowAlertMsg("nothing happens without widgets");
    Object* window = world.createObject("AlertMsgUI");
    window->setActive(false);
    engine::ui::Text* text = label("AlertMsg");
    lib->AlertMsgUI        = window->ref();
    lib->AlertMsg          = text->ref<engine::ui::Text>();
    lib->ShowAlertMsg("Not enough points");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(text->text, "Not enough points");
    lib->CloseAlertWindow();
    EXPECT_FALSE(window->activeSelf());
}

class Countdown : public SettingsStore {
protected:
    TestHud*          hud   = spawn<TestHud>("Hud");
    Object*           panel = world.createObject("CoolDownUI");
    engine::ui::Text* text  = label("CoolDownText", panel);

    // The member initialisers have already spawned the HUD and its widgets. Here they are joined,
    // so that CoolDownTime finds the panel and text through the BattleHud interface. The panel
    // starts inactive, which makes its appearance a result of the call.
    void SetUp() override {
        panel->setActive(false);
        hud->countdownPanel = panel->ref();
        hud->countdownText  = text->ref<engine::ui::Text>();
    }
    /// Every text the countdown shows, in order, while `seconds` pass in steps of `dt`.
    std::vector<std::string> watch(float seconds, float dt = 0.1f) {
        // Begins with the text already on screen, so the list is not empty and back() is valid. A
        // watch that follows another one therefore repeats the last text of the earlier watch as
        // its first entry.
        std::vector<std::string> shown{text->text};
        for (float t = 0; t < seconds; t += dt) {
            frame(dt);
            if (text->text != shown.back()) shown.push_back(text->text);
        }
        return shown;
    }
};

TEST_F(Countdown, ShowsEverySecondFromTheStartAndEndsATrainingRun) {
    lib->GameModel = battle::kGameModelTraining;
    lib->CoolDownTime(120);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->color, contracts::kCoolTimeColorDefault);
    // Stops half a second away from a change, so rounding in the 0.1 s steps cannot tip the
    // result: after 59.5 s, 59 whole seconds are gone and 120 - 59 = 61 shows as 1:01.
    std::vector<std::string> shown = watch(59.5f);
    EXPECT_EQ(shown.front(), "2:00");
    EXPECT_EQ(shown.back(), "1:01");
    shown = watch(1.0f);
    EXPECT_EQ(shown.back(), "1:00");
    EXPECT_EQ(text->color, contracts::kCoolTimeColorDefault) << "a minute left";
    // The colour changes between 60 and 59 seconds left: 1:00 still has the default colour, 0:59
    // the pressing one.
    shown = watch(1.0f);
    EXPECT_EQ(shown.back(), "0:59");
    EXPECT_EQ(text->color, contracts::kCoolTimeColorPressing);
    EXPECT_FALSE(lib->isCoolDownEnd);

    // The watches so far add up to 61.5 s, so this one ends near 120.5 s, just past the end of the
    // countdown.
    shown = watch(59.0f);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "0:01");
    EXPECT_EQ(shown.back(), "0:00");
    EXPECT_TRUE(lib->isCoolDownEnd);
    // Comparing whole vectors also shows that the HUD was told once and not again on later frames.
    EXPECT_EQ(hud->trainingStatus, std::vector<int>{2}) << "the run failed";
    EXPECT_EQ(hud->gameEnds, std::vector<int>{2});
}

TEST_F(Countdown, ASecondCallRestartsInsteadOfRacingTheFirst) {
    lib->CoolDownTime(120);
    // Leaves the first countdown near 1:50. If it ran on beside the second, texts of its own would
    // turn up in the lists compared below.
    watch(10);
    lib->CoolDownTime(5);
    EXPECT_EQ(lib->AllCoolDownSecond, 5);
    const std::vector<std::string> expected{"0:05", "0:04", "0:03", "0:02", "0:01", "0:00"};
    // After 4.5 s four steps have passed, from 0:05 down to 0:01, which is the expected list
    // without its last entry.
    EXPECT_EQ(watch(4.5f), std::vector<std::string>(expected.begin(), expected.end() - 1)) << "one second a step";
    EXPECT_FALSE(lib->isCoolDownEnd);
    EXPECT_EQ(watch(20.0f), std::vector<std::string>({"0:01", "0:00"})) << "and nothing writes after the end";
    EXPECT_TRUE(lib->isCoolDownEnd);
    EXPECT_EQ(lib->CoolDownSecond, 0);
    // This test leaves GameModel as it was spawned, while the two that expect a game end set it to
    // training.
    EXPECT_TRUE(hud->gameEnds.empty()) << "a battle countdown ends no battle";
}

TEST_F(Countdown, ZeroSecondsEndAtOnceAndNoPanelMeansNoCountdown) {
    lib->GameModel = battle::kGameModelTraining;
    lib->CoolDownTime(0);
    // No frame runs between the call and these checks, so a countdown of zero has to finish inside
    // CoolDownTime itself.
    EXPECT_EQ(text->text, "0:00");
    EXPECT_TRUE(lib->isCoolDownEnd);
    EXPECT_EQ(hud->gameEnds, std::vector<int>{2});

    // A fresh store is needed because the first one already has isCoolDownEnd set.
    UserDataLib* other = spawn<UserDataLib>("Other");
    hud->countdownPanel = nullptr;
    other->CoolDownTime(30);
    // Still 120 and not the 30 passed in, so without a panel the call does not take up its
    // argument.
    EXPECT_EQ(other->CoolDownSecond, 120);
    EXPECT_FALSE(other->isCoolDownEnd);
}

class CaptureNotices : public SettingsStore {
protected:
    TestHud* hud  = spawn<TestHud>("Hud");
    Object*  pool = world.createObject("MsgPool");

    // Gives the HUD its pool and a notice template before a test queues anything. FlagMsg names
    // its three texts by child object, so the values K, D and Uni must match the names under
    // "children".
    void SetUp() override {
        hud->pool   = pool->ref();
        hud->notice = &engine::defineTemplate("test_notice", nlohmann::json::parse(R"({
            "name": "Notice",
            "components": [{"type": "FlagMsg", "k": "K", "d": "D", "uni": "Uni"}],
            "children": [
                {"name": "K", "components": [{"type": "Text"}]},
                {"name": "D", "components": [{"type": "Text"}]},
                {"name": "Uni", "components": [{"type": "Text"}]}]})"));
    }
    struct Shown {
        double      at;
        std::string killer, target, verb;
        engine::Color killerColor;
    };
    /// Each notice as it appears under the pool while `seconds` pass.
    std::vector<Shown> watch(float seconds) {
        std::vector<Shown> shown;
        std::vector<uint64_t> seen;
        for (float t = 0; t < seconds; t += kFrame) {
            frame();
            for (engine::Transform* child : pool->transform().children()) {
                // Notices are told apart by object id, since one stays under the pool for many
                // frames and two may carry the same text. The texts are read on the frame a notice
                // is first seen, so they must be filled in by then.
                if (std::find(seen.begin(), seen.end(), child->object().id()) != seen.end()) continue;
                seen.push_back(child->object().id());
                auto* msg = child->object().getComponent<battle::FlagMsg>();
                shown.push_back({world.time().time, msg->k->text, msg->d->text, msg->uni->text, msg->k->color});
            }
        }
        return shown;
    }
};

TEST_F(CaptureNotices, ShowOnePerSecondInQueueOrderWhileThereIsRoom) {
    lib->BuildKillMsg("United States", "Church", 0, 0, 2);
    lib->BuildKillMsg("Soviet Union", "Farm", 1, 1, 2);
    lib->BuildKillMsg("United States", "Mill", 0, 0, 2);
    const std::vector<Shown> shown = watch(10.0f);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].target, "Church");
    EXPECT_EQ(shown[1].target, "Farm");
    EXPECT_EQ(shown[2].target, "Mill");
    EXPECT_NEAR(shown[0].at, 3.0, 0.05) << "the pool first looks after 3 s";
    EXPECT_NEAR(shown[1].at, 4.0, 0.05);
    // The first notice came at 3 s and has gone by 9 s, while the second has held its place since
    // 4 s. The third takes the freed place at that look.
    EXPECT_NEAR(shown[2].at, 9.0, 0.05) << "two notices fill the pool; the third waits until the first has gone";
    EXPECT_EQ(shown[1].killer, "Soviet Union");
    EXPECT_EQ(shown[1].killerColor, TestHud::kRed);
    EXPECT_EQ(shown[0].killerColor, TestHud::kBlue);
    EXPECT_EQ(shown[0].verb, engine::text::service().text("occupied"));
    EXPECT_TRUE(lib->MsgJobs.empty());
}

TEST_F(CaptureNotices, TheMainMenuKeepsThePoolEmptyAndResetsTheBattleState) {
    // The bare object, with no component added, is what marks the main menu. It is created before
    // the first frame, so the store's start-up runs with it present.
    world.createObject("MainCameraUI");
    // The score of 5, the ended game and the two turns all differ from the values expected after
    // the reset (20, false and 1), so the checks below cannot pass without one.
    store().setInt(contracts::keys::kWinScore, 5);
    lib->GameIsEnd   = true;
    lib->DriverTurns = 2;
    lib->BuildKillMsg("United States", "Church", 0, 0, 2);
    // Takes in the look at 3 s but stops before the one at 4 s, so a single notice can appear.
    const std::vector<Shown> shown = watch(3.5f);
    EXPECT_EQ(shown.size(), 1u) << "the menu counts as an empty pool";
    EXPECT_EQ(lib->WinScore(), 20);
    EXPECT_FALSE(lib->GameIsEnd);
    EXPECT_EQ(lib->DriverTurns, 1);
}

TEST_F(SettingsStore, AnnouncerPlaysQueuedClipsOneAfterAnother) {
    // The fixture's store is replaced so that the new one starts up with MobileCanvas already in
    // the world.
    world.destroyImmediate(lib->object());
    world.createObject("MobileCanvas");
    lib = spawn<UserDataLib>("UserDataLib");
    // At 1000 samples a second and one channel, a frame lasts one millisecond: 700 frames are 0.7
    // s, the gap checked below.
    auto clip = [](const char* id, int frames) {
        return std::make_shared<engine::AudioClip>(id, 1000, 1, std::vector<int16_t>(size_t(frames), 1000));
    };
    lib->audioJob = {clip("first", 700), clip("second", 300)};
    std::vector<std::pair<std::string, double>> started;
    for (float t = 0; t < 3.0f; t += kFrame) {
        frame();
        Object* player = world.find("AudioTmpObj");
        auto*   source = player ? player->getComponent<engine::AudioSource>() : nullptr;
        // Records a start when the playing clip's id differs from the last one recorded, so a clip
        // heard over many frames counts once. This works because the two clips have different ids.
        if (source && source->isPlaying() && (started.empty() || started.back().first != source->clip.id))
            started.emplace_back(source->clip.id, world.time().time);
    }
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].first, "first");
    EXPECT_EQ(started[1].first, "second");
    EXPECT_GE(started[1].second, started[0].second + 0.7) << "the second waits for the first to end";
    EXPECT_TRUE(lib->audioJob.empty());
    EXPECT_TRUE(lib->AudioisEnd);
}

} // namespace
} // namespace battle_test
