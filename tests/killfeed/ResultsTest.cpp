// The results table: which rows each side lists and in what order, the totals with the capture
// point bonus and the winner, and how the results screen shows them.

#include "KillfeedFixture.h"

#include "touch/ResultsTable.h"

#include "engine/audio/AudioListener.h"
#include "battle/capture/zt_FlagPointMode.h"

#include "engine/text/TextService.h"
#include "engine/ui/Text.h"

namespace killfeed_test {
namespace {

using contracts::TeamScore;

/// Rows as "name kills/deaths", side 0's list first.
std::vector<std::string> shownRows(const touch::Results& r, int side) {
    // Keeps the order of the result rows, because the order within a side is part of what the
    // tests compare.
    std::vector<std::string> out;
    for (const auto& row : r.rows)
        if (row.side == side) out.push_back(row.name + " " + std::to_string(row.kills) + "/" + std::to_string(row.deaths));
    return out;
}

TEST(ResultsTable, ListsSortByKillsAndAddTanksThePlayerAndNoLeftTank) {
    struct Case {
        const char*              what;
        std::vector<TeamScore>   scores;
        std::vector<std::string> blueTanks, redTanks;
        int                      playerSide;
        std::vector<std::string> blue, red;
    };
    // Score rows are given as name, kills, deaths, side: {"Buck", 3, 1, 0} is expected as "Buck
    // 3/1" in the blue list. In the third case "Sherman 5" already has a score row, the repeated
    // "Sherman 9" is listed once, and "Player" gets a single row although he is both in the tank
    // list and on side 0.
    const Case cases[] = {
        {"most kills first, equal kills keep the list order",
         {{"Ace", 1, 0, 0}, {"Buck", 3, 1, 0}, {"Doc", 1, 2, 0}, {"Иван", 0, 4, 1}},
         {}, {}, 1,
         {"Buck 3/1", "Ace 1/0", "Doc 1/2"}, {"Иван 0/4", "Player 0/0"}},
        {"dead marks are dropped from the names", {{"Tex(Die)(Die)", 2, 1, 0}}, {}, {}, 1, {"Tex 2/1"}, {}},
        {"tanks that never scored show 0/0 once; the tank the player left never",
         {{"Ace", 1, 0, 0}, {"Sherman 5", 2, 0, 0}},
         {"Sherman 5", "Sherman 9", "PlayerTankTmp", "Sherman 9", "Player"}, {"T-34 07"}, 0,
         {"Sherman 5 2/0", "Ace 1/0", "Sherman 9 0/0", "Player 0/0"}, {"T-34 07 0/0"}},
        {"the player's own row is kept where his kills put it",
         {{"Ace", 1, 0, 0}, {"Player", 4, 2, 0}}, {}, {}, 0, {"Player 4/2", "Ace 1/0"}, {}},
        {"a side with no rows lists nobody, not even the player", {{"Иван", 2, 0, 1}}, {}, {}, 0, {}, {"Иван 2/0"}},
    };
    for (const Case& c : cases) {
        // No points are held here, so only the rows and their order are under test.
        const auto r = touch::buildResults(c.scores, c.blueTanks, c.redTanks, c.playerSide, {0, 0});
        EXPECT_EQ(shownRows(r, 0), c.blue) << c.what;
        EXPECT_EQ(shownRows(r, 1), c.red) << c.what;
    }
}

TEST(ResultsTable, EachHeldPointAddsAHundredToItsSidesTotal) {
    struct Case {
        int                kills0, kills1;
        std::array<int, 2> held;
        int                total0, total1, winner;
    };
    // A side's total is its kills plus 100 for each point it holds: 5 kills and one point make
    // 105, which beats 30 kills without a point. Equal totals give winner -1, also when nobody
    // scored.
    const Case cases[] = {
        {5, 5, {1, 1}, 105, 105, -1}, // a draw
        {5, 30, {1, 0}, 105, 30, 0},  // a point outweighs kills
        {40, 30, {0, 1}, 40, 130, 1},
        {0, 0, {0, 0}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // One scorer on each side carries all of that side's kills, so the side total can be read
        // straight from the case.
        const std::vector<TeamScore> scores{{"Ace", c.kills0, 0, 0}, {"Иван", c.kills1, 0, 1}};
        const auto                   r = touch::buildResults(scores, {}, {}, 0, c.held);
        EXPECT_EQ(r.totals[0].total, c.total0);
        EXPECT_EQ(r.totals[1].total, c.total1);
        EXPECT_EQ(r.totals[0].flagBonus, 100 * c.held[0]);
        EXPECT_EQ(r.winner, c.winner) << c.kills0 << " against " << c.kills1;
    }
}

class ResultsScreen : public KillfeedScene {
protected:
    ResultsScreen() { frame(); }
    // The listener's pause is set through a static call and does not belong to this scene's world,
    // so it is lifted here to keep a finished battle from leaving later tests paused.
    ~ResultsScreen() override { engine::AudioListener::setPaused(false); }

    /// Ends the battle and waits for the results screen.
    void finish() {
        hud()->GameEnd(1);
        // The results come up some time after the end of the battle, not at once; 3.1 s is long
        // enough for them to be on screen.
        seconds(3.1f);
    }
    // The rows come in child order, which is the order of the list, so index 0 is the top scorer.
    std::vector<engine::Object*> rowsUnder(const std::string& list) {
        std::vector<engine::Object*> out;
        for (engine::Transform* t : at("/MobileCanvas/TouchHud/Results/" + list)->transform().children())
            out.push_back(&t->object());
        return out;
    }
    // The row must contain an object of this name, as the result of the search is used without a
    // check.
    engine::ui::Text* text(engine::Object* row, const char* name) {
        return row->transform().findDeep(name)->object().getComponent<engine::ui::Text>();
    }
    // Tells three states apart: "(hidden)" for a label that is switched off, an empty string for
    // one that is shown without text, as in a draw, and otherwise the text itself.
    std::string winLabel(const char* name) {
        engine::Object* label = at(std::string("/MobileCanvas/TouchHud/Results/") + name);
        return label->activeSelf() ? label->getComponentInChildren<engine::ui::Text>()->text : "(hidden)";
    }
};

TEST_F(ResultsScreen, RowsShowNamesKillsAndDeathsWithThePlayerInHisColour) {
    // These three kills give Player 2/0, Иван 1/1, and Пётр and Ace 0/1 each. The scene's tanks
    // never score and follow at the end of their side's list with 0/0.
    kill("Player", 0, "Иван", 1);
    kill("Player", 0, "Пётр", 1);
    kill("Иван", 1, "Ace", 0);
    finish();
    const auto blue = rowsUnder("BlueListObj/BlueList");
    const auto red  = rowsUnder("RedListObj/RedList");
    // Side 0: Player 2/0, Ace 0/1, the scene's tank; "PlayerTankTmp" is not listed.
    ASSERT_EQ(blue.size(), 3u);
    // The player is picked out by bold type and his own colour; Ace in the next row must stay in
    // the normal style.
    EXPECT_EQ(text(blue[0], "UserNameText")->text, "Player");
    EXPECT_EQ(text(blue[0], "UserKillText")->text, "2");
    EXPECT_EQ(text(blue[0], "UserDieText")->text, "0");
    EXPECT_EQ(text(blue[0], "UserNameText")->fontStyle, engine::ui::FontStyle::Bold);
    EXPECT_EQ(text(blue[0], "UserNameText")->color, hud()->PlayColor);
    EXPECT_EQ(text(blue[1], "UserNameText")->text, "Ace");
    EXPECT_EQ(text(blue[1], "UserNameText")->fontStyle, engine::ui::FontStyle::Normal);
    EXPECT_EQ(text(blue[2], "UserNameText")->text, "M4 Sherman 12");
    ASSERT_EQ(red.size(), 3u); // Иван 1/1, Пётр 0/1, the tank
    EXPECT_EQ(text(red[0], "UserNameText")->text, "Иван");
    EXPECT_EQ(text(red[0], "UserKillText")->text, "1");
    EXPECT_EQ(text(red[2], "UserNameText")->text, "T-34 07");
    // Kills 2 + 200 for two points against 1 + 100 for one.
    EXPECT_EQ(winLabel("LeftWinUI"), "\u3010" + engine::text::service().text("winning") + "\u3011");
    EXPECT_EQ(winLabel("RightWinUI"), "(hidden)");
    EXPECT_EQ(hud()->BlueTmp.size(), 3u);
}

TEST_F(ResultsScreen, EqualTotalsShowBothLabelsEmpty) {
    // With every point neutral neither side gets a bonus, so one kill each leaves the totals level
    // at 1 to 1.
    for (auto* point : world.findAll<battle::zt_FlagPointMode>()) point->NowTeam = -1;
    kill("Player", 0, "Иван", 1);
    kill("Иван", 1, "Ace", 0);
    finish();
    EXPECT_EQ(winLabel("LeftWinUI"), "");
    EXPECT_EQ(winLabel("RightWinUI"), "");
    const auto results = eventsOf("results");
    // The results must be published exactly once, and the assertion also guards the indexing
    // below.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["winner"], -1);
    // The whole object is compared, so a missing or additional field in the row fails too; the
    // order of the keys does not matter.
    EXPECT_EQ(results[0]["rows"][0], (nlohmann::json{{"name", "Player"}, {"side", 0}, {"kills", 1}, {"deaths", 0}}));
}

TEST_F(ResultsScreen, BannerTableAndScoreBarShowTheTextsOfTheLanguageInUse) {
    engine::text::TextService& texts = engine::text::service();
    // The text service is reached without the world, so the language chosen here would stay in use
    // after this test. The last line sets it back to 0.
    ASSERT_TRUE(texts.setLanguage(1));
    struct Shown {
        const char* path;
        const char* key;
    };
    const Shown scoreBar[] = {{"/MobileCanvas/ScoreBar/LeftSide", "tag_us"}, {"/MobileCanvas/ScoreBar/RightSide", "tag_ru"}};
    const Shown banner[]   = {{"EndBanner/Title", "end_title"}, {"EndBanner/EndBattleText", "end_battle"}};
    const Shown results[]  = {
        {"Results/Title", "results_title"},           {"Results/BlueListObj/Header/Side", "team_us"},
        {"Results/RedListObj/Header/Side", "team_jp"}, {"Results/BlueListObj/Header/Kills", "results_kills"},
        {"Results/RedListObj/Header/Deaths", "results_deaths"}, {"Results/ReturnButton/Label", "results_return"},
    };
    // A failed assertion in a lambda leaves only the lambda, so the loops below still check the
    // remaining texts. The path is appended to the given parent, which is empty for the score bar
    // because its paths are already complete.
    auto expectShown = [&](const Shown& s, const std::string& under) {
        engine::Object* o = at(under + s.path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << s.path << " is not shown";
        EXPECT_EQ(o->getComponent<engine::ui::Text>()->text, texts.text(s.key)) << s.path;
    };
    frame();
    for (const Shown& s : scoreBar) expectShown(s, "");
    kill("Player", 0, "Иван", 1);
    hud()->GameEnd(1);
    // The banner is checked one frame after the end of the battle, the table only after the wait
    // that follows.
    frame();
    for (const Shown& s : banner) expectShown(s, "/MobileCanvas/TouchHud/");
    seconds(3.1f);
    for (const Shown& s : results) expectShown(s, "/MobileCanvas/TouchHud/");
    EXPECT_EQ(winLabel("LeftWinUI"), "\u3010" + texts.text("winning") + "\u3011");
    texts.setLanguage(0);
}

} // namespace
} // namespace killfeed_test
