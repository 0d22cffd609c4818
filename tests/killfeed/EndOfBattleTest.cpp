// The end of a battle: the kill target reached, a side without squads, or a training run over;
// the banner, the results 3 s later with time stopped, and the way back to the main menu.

#include "KillfeedFixture.h"

#include "battle/capture/zt_FlagPointMode.h"
#include "infantry/SquadController.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace killfeed_test {
namespace {

// Drives battles to their end through kills, direct calls to the HUD or the elimination check, and
// reads the outcome from the HUD's objects, the time scale and the logged events. An end first
// shows the banner; about 3 s later the results step stops time, and outside training it also
// fills the table. The tests step frames to either side of that moment. EliminationCheck builds on
// the same scene, but sets up squads, points and the player by hand before it asks for a check.
class EndOfBattle : public KillfeedScene {
protected:
    static constexpr const char* kBanner  = "/MobileCanvas/TouchHud/EndBanner";
    static constexpr const char* kResults = "/MobileCanvas/TouchHud/Results";

    // Steps one frame before the test body, so the tests do not begin on a scene that has never
    // run.
    EndOfBattle() { frame(); }
    // The pause flag is static and outlives the world, so a test that reached the results would
    // otherwise leave the next one paused.
    ~EndOfBattle() override { engine::AudioListener::setPaused(false); }

    // Reads the object's own flag, not its parents', which is why the banner's text is checked
    // separately from the banner.
    bool shown(const char* path) { return at(path)->activeSelf(); }
    /// Kills by side 1's "Gunner" until that side has `total` kills.
    void side1KillsUpTo(int total) {
        // The score is read again on each pass and also numbers the victim. From 0 up to 99 the
        // victims are Rifleman 0 to Rifleman 98, which leaves Rifleman 99 for the deciding kill.
        // If the total is already reached, nothing happens.
        while (settings()->GetTeamScore(1, false) < total)
            kill("Gunner", 1, "Rifleman " + std::to_string(settings()->GetTeamScore(1, false)), 0);
    }
    size_t rowsShown() {
        return at(kResults)->findChild("BlueListObj/BlueList")->transform().childCount() +
               at(kResults)->findChild("RedListObj/RedList")->transform().childCount();
    }
};

TEST_F(EndOfBattle, KillTargetShowsTheBannerAtOnceAndTheResultsThreeSecondsLater) {
    ASSERT_EQ(holder()->AllBot, 100);
    side1KillsUpTo(99);
    EXPECT_FALSE(shown(kBanner));
    kill("Gunner", 1, "Rifleman 99", 0);
    EXPECT_TRUE(shown(kBanner)) << "the hundredth kill ends the battle at once";
    EXPECT_TRUE(shown("/MobileCanvas/TouchHud/EndBanner/EndBattleText"));
    EXPECT_TRUE(settings()->GameIsEnd);
    EXPECT_EQ(bar()->RightScoreText->text, "100");
    EXPECT_FLOAT_EQ(bar()->RightBar->fillAmount, 1.0f);

    seconds(1.0f);
    kill("Gunner", 1, "Latecomer", 0); // play goes on during the banner
    EXPECT_EQ(bar()->RightScoreText->text, "100") << "the bar stands still once the battle is over";
    // 1.0 + 1.9 = 2.9 s after the end, just short of the results; the next 0.2 s makes 3.1 s and
    // passes them.
    seconds(1.9f);
    EXPECT_FALSE(shown(kResults));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    seconds(0.2f);
    EXPECT_TRUE(shown(kResults));
    EXPECT_FALSE(shown(kBanner));
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(engine::AudioListener::paused());

    const auto results = eventsOf("results");
    ASSERT_EQ(results.size(), 1u);
    // The totals are indexed by side. The hundred kills that ended the battle and the one during
    // the banner make 101, although the bar stopped at 100.
    EXPECT_EQ(results[0]["totals"][1]["kills"], 101) << "the kill during the banner counts";
    EXPECT_EQ(results[0]["totals"][1]["flagBonus"], 100) << "side 1 holds one point";
    EXPECT_EQ(results[0]["totals"][0]["flagBonus"], 200);
    EXPECT_EQ(results[0]["winner"], 1);
    EXPECT_EQ(eventsOf("end").size(), 1u);
}

TEST_F(EndOfBattle, OnlyTheFirstEndOfABattleCountsWhicheverPathAsks) {
    kill("Gunner", 1, "Rifleman", 0);
    hud()->GameEnd(1);
    seconds(1.0f);
    // With the flag cleared, it cannot be what holds back the later ends, so the HUD must remember
    // the first one itself.
    settings()->GameIsEnd = false; // as the menu's tick and GoMain clear it
    hud()->GameEnd(2);             // the training course ends its run
    side1KillsUpTo(100);           // and the score bar reaches the target
    // This makes 3.5 s since the first end, so its results are due whatever the later requests
    // did.
    seconds(2.5f);
    ASSERT_EQ(eventsOf("results").size(), 1u);
    const size_t rows = rowsShown();
    // Without a row here, the comparison after the second call would pass on an empty table.
    EXPECT_GT(rows, 0u);
    hud()->GameIsFinish();
    EXPECT_EQ(eventsOf("results").size(), 1u) << "a second results screen never starts";
    EXPECT_EQ(rowsShown(), rows) << "the table is filled once";
    EXPECT_EQ(eventsOf("end").size(), 1u);
}

TEST_F(EndOfBattle, TrainingEndsWithoutATableButTimeStillStops) {
    // The mode is set before the end is asked for, and the kill gives the table something to show
    // if it were filled by mistake.
    settings()->GameModel = battle::kGameModelTraining;
    kill("Gunner", 1, "Rifleman", 0);
    hud()->GameEnd(2);
    seconds(3.1f);
    EXPECT_FALSE(shown(kResults));
    EXPECT_TRUE(eventsOf("results").empty());
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

TEST_F(EndOfBattle, ReturnButtonGoesBackToTheMenuWithTimeRunning) {
    std::string error;
    // The build list gives scenes their index, and the return is checked against index 0.
    ASSERT_TRUE(world.scenes().loadBuildList(engine::contentDir(), error)) << error;
    // This reference does not keep the object alive; it turns false once the object is destroyed,
    // which the test checks after the scene change.
    const engine::Ref<engine::Object> store = at("/UserDataLib")->ref();
    kill("Gunner", 1, "Rifleman", 0);
    hud()->GameEnd(1);
    seconds(3.1f);
    ASSERT_EQ(world.time().timeScale, 0.0f);
    at("/MobileCanvas/TouchHud/Results/ReturnButton")->getComponent<engine::ui::Button>()->press();
    // Checked before another frame runs, so the press itself must restart time.
    EXPECT_EQ(world.time().timeScale, 1.0f);
    // The scene change may take several frames. The wait stops at 120, so a failed return shows in
    // the checks below instead of hanging.
    for (int i = 0; i < 120 && world.scenes().activeSceneIndex() != 0; ++i) frame();
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(store) << "the battle's settings store goes with it";
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

/// Stands in for the HUD to record the ends the elimination check asks for, every one of them.
class EndRecorder : public engine::Component, public contracts::BattleHud {
    BOCAGE_COMPONENT(EndRecorder)
public:
    std::vector<int> ends;
    void OnEnable() override { registerHud(world()); }
    void OnDisable() override { unregisterHud(); }
    engine::Object*         MsgPool() const override { return nullptr; }
    const engine::Template* MsgItem() const override { return nullptr; }
    engine::Object*         CoolDownUI() const override { return nullptr; }
    engine::ui::Text*       CoolDownText() const override { return nullptr; }
    engine::Color           CoolTimeColorDefault() const override { return contracts::kCoolTimeColorDefault; }
    engine::Color           CoolTimeColorPressing() const override { return contracts::kCoolTimeColorPressing; }
    engine::Color           BlueColor() const override { return contracts::kBlueColor; }
    engine::Color           RedColor() const override { return contracts::kRedColor; }
    void                    SetPlayTrainingStatus(int) override {}
    // Keeps each call instead of only the first, so a check that asked twice would give {1, 1} and
    // fail.
    void                    GameEnd(int type) override { ends.push_back(type); }
};
BOCAGE_REGISTER(EndRecorder, engine::Component) {}

class EliminationCheck : public EndOfBattle {
protected:
    void squad(int side) { world.createObject("Squad")->addComponent<infantry::SquadController>()->Relationship = side; }
    void holdPoints(const std::vector<int>& sides) {
        auto points = world.findAll<battle::zt_FlagPointMode>();
        // Points beyond the list go to -1, held by neither side, which also clears what the
        // previous case set: {0, 1} on three points gives 0, 1, -1.
        for (size_t i = 0; i < points.size(); ++i) points[i]->NowTeam = i < sides.size() ? sides[i] : -1;
    }
};

TEST_F(EliminationCheck, ASideWithoutSquadsLosesUnlessBothSidesHoldPoints) {
    struct Case {
        const char*      what;
        std::vector<int> squads, points;
        int              playerSide;
        bool             playerPresent, ends;
    };
    // The last case depends on the order: it has no squads itself and ends the battle only because
    // earlier cases fielded some.
    const Case cases[] = {
        {"both sides field squads", {0, 1}, {}, 0, false, false},
        {"side 0 has none", {1}, {}, 0, false, true},
        {"side 1 has none", {0}, {}, 0, false, true},
        {"a living player keeps side 0 in", {1}, {}, 0, true, false},
        {"a player on side 1 does not count", {0}, {}, 1, true, true},
        {"both sides hold points", {1}, {0, 1}, 0, false, false},
        {"only one side holds points", {1}, {0, 0}, 0, false, true},
        {"every squad gone after squads were fielded", {}, {}, 0, false, true},
    };
    auto* recorder = spawn<EndRecorder>("Recorder");
    for (const Case& c : cases) {
        // Removal is immediate because no frame runs between cases; squads or a player left from
        // the last case would still be counted.
        for (auto* s : world.findAll<infantry::SquadController>()) world.destroyImmediate(s->object());
        if (engine::Object* p = world.find("Player")) world.destroyImmediate(*p);
        for (int side : c.squads) squad(side);
        if (c.playerPresent) world.createObject("Player");
        holdPoints(c.points);
        holder()->PlayerRelationship = c.playerSide;
        recorder->ends.clear();
        settings()->CKEnd();
        // The end type is 1 whichever side lost, so the cases with side 0 or side 1 missing expect
        // the same record.
        EXPECT_EQ(recorder->ends, c.ends ? std::vector<int>{1} : std::vector<int>{}) << c.what;
    }
}

TEST_F(EliminationCheck, ScenesThatNeverFieldSquadsAreNeverWipedOut) {
    holdPoints({});
    seconds(25.0f); // two checks, ten seconds apart
    EXPECT_FALSE(settings()->GameIsEnd) << "a tank scene or training course has no squads to lose";
    squad(0);
    // Checks come ten seconds apart, so a wait this long takes in the next one wherever the last
    // one fell.
    seconds(10.0f);
    EXPECT_TRUE(settings()->GameIsEnd) << "once squads take the field, a side without any loses";
    EXPECT_EQ(eventsOf("end").size(), 1u);
}

} // namespace
} // namespace killfeed_test
