// The score rows: what each kill, death and capture adds, the order the rows are kept in, the
// side totals and the score bar.

#include "KillfeedFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace killfeed_test {
namespace {

using contracts::TeamScore;

// These kinds belong to SetUserScore. The last argument of BuildKillMsg has its own numbering,
// where 1 is a kill and 2 a capture.
constexpr int kKill = 1, kDeath = 2;

/// Score rows as "name side kills/deaths", in list order.
std::vector<std::string> rowsOf(const std::vector<TeamScore>& rows) {
    std::vector<std::string> out;
    for (const TeamScore& r : rows)
        out.push_back(r.TeamUserName + " " + std::to_string(r.Relationship) + " " + std::to_string(r.TeamUserKill) + "/" +
                      std::to_string(r.TeamUserDie));
    return out;
}

class Score : public KillfeedScene {};

TEST_F(Score, SetUserScoreAddsToOneRowPerNameAndReversesTheListOnEachUpdate) {
    struct Call {
        const char* name;
        int         a, side;
    };
    struct Case {
        const char*              what;
        std::vector<Call>        calls;
        std::vector<std::string> rows;
    };
    // In the second case A, B and C are appended in turn; the death of A then updates its row and
    // turns the list round to C, B, A. The third case has a single row, so the reversal does not
    // show, and the later events for side 1 still count on side 0.
    const Case cases[] = {
        {"new rows are appended", {{"A", kKill, 0}, {"B", kDeath, 1}}, {"A 0 1/0", "B 1 0/1"}},
        {"an update reverses the list", {{"A", kKill, 0}, {"B", kKill, 1}, {"C", kKill, 0}, {"A", kDeath, 0}},
         {"C 0 1/0", "B 1 1/0", "A 0 1/1"}},
        {"a row keeps the side of its first event", {{"A", kKill, 0}, {"A", kKill, 1}, {"A", kDeath, 1}}, {"A 0 2/1"}},
        {"an unknown kind on an existing row changes nothing but the order", {{"A", kKill, 0}, {"B", kKill, 0}, {"A", 3, 0}},
         {"B 0 1/0", "A 0 1/0"}},
        {"invalid scorers are ignored",
         {{"", kKill, 0}, {"A", 0, 0}, {"A", -1, 0}, {"A", kKill, -1}, {"A", kKill, 2}}, {}},
    };
    for (const Case& c : cases) {
        // Rows add up in the shared settings store, so each case has to start from an empty list.
        settings()->AllScore.clear();
        for (const Call& call : c.calls) settings()->SetUserScore(call.name, call.a, call.side);
        EXPECT_EQ(rowsOf(settings()->AllScore), c.rows) << c.what;
    }
}

TEST_F(Score, KillsTeamKillsSelfKillsAndCapturesScoreAsTheyShould) {
    struct Case {
        const char*              what;
        std::string              killer, target;
        int                      killerSide, targetSide, d;
        std::vector<std::string> rows;
        size_t                   notices;
    };
    // Sides of -1 are neutral. Shooting the tank the player left gives no row at all, not even a
    // kill for A, while a neutral killer still costs B a death.
    const Case cases[] = {
        {"a kill scores the killer and the victim", "A", "B", 0, 1, 1, {"A 0 1/0", "B 1 0/1"}, 0},
        {"a team kill is only the victim's death", "A", "B", 1, 1, 1, {"B 1 0/1"}, 0},
        {"a self-kill is one death on the killer's side", "Player", "Player", 0, 0, 1, {"Player 0 0/1"}, 0},
        {"no killer, no score", "", "B", 0, 1, 1, {}, 0},
        {"the tank the player left is no victim", "A", "PlayerTankTmp", 0, -1, 1, {}, 0},
        {"a neutral killer scores no kill", "PlayerTankTmp", "B", -1, 1, 1, {"B 1 0/1"}, 0},
        {"a capture queues a notice and no score", "United States", "Church", 0, 0, 2, {}, 1},
        {"other kinds do nothing", "A", "B", 0, 1, 3, {}, 0},
    };
    for (const Case& c : cases) {
        settings()->AllScore.clear();
        settings()->MsgJobs.clear();
        settings()->BuildKillMsg(c.killer, c.target, c.killerSide, c.targetSide, c.d);
        EXPECT_EQ(rowsOf(settings()->AllScore), c.rows) << c.what;
        EXPECT_EQ(settings()->MsgJobs.size(), c.notices) << c.what;
    }
    // The last case queues nothing, so the notice at the front below can only be the one made by
    // the next call.
    ASSERT_EQ(settings()->MsgJobs.size(), 0u);
    settings()->BuildKillMsg("United States", "Church", 0, 0, 2);
    EXPECT_EQ(settings()->MsgJobs.front().KillTeam, 0);
    EXPECT_EQ(settings()->MsgJobs.front().Target, "Church");
}

TEST_F(Score, TeamTotalsAndTheScoreBarFollowEveryKill) {
    frame();
    kill("A", 0, "B", 1);
    kill("A", 0, "C", 1);
    kill("D", 1, "A", 0);
    EXPECT_EQ(settings()->GetTeamScore(0, false), 2);
    EXPECT_EQ(settings()->GetTeamScore(1, false), 1);
    // With true as the second argument the deaths are added up instead of the kills: A died once
    // on side 0, B and C on side 1.
    EXPECT_EQ(settings()->GetTeamScore(0, true), 1);
    EXPECT_EQ(settings()->GetTeamScore(1, true), 2);
    EXPECT_EQ(settings()->GetTeamScore(-1, false), 0);
    EXPECT_EQ(bar()->LeftScoreText->text, "2");
    EXPECT_EQ(bar()->RightScoreText->text, "1");
    // The bars fill by score over the limit of 100 shown in the middle: 2 / 100 = 0.02 and 1 / 100
    // = 0.01.
    EXPECT_FLOAT_EQ(bar()->LeftBar->fillAmount, 0.02f);
    EXPECT_FLOAT_EQ(bar()->RightBar->fillAmount, 0.01f);
    EXPECT_EQ(bar()->aLLText->text, "100");

    const auto score = eventsOf("score");
    // Three kills between opposing sides change two rows each, the killer's and the victim's,
    // which makes six events.
    ASSERT_EQ(score.size(), 6u) << "one event per changed row";
    // The time and frame are copied from the event itself because they depend on the run; the
    // other fields are truly compared. The last event is A's death, so the victim's row is
    // reported after the killer's.
    EXPECT_EQ(score.back(), (nlohmann::json{{"t", score.back()["t"]}, {"frame", score.back()["frame"]}, {"type", "score"},
                                            {"name", "A"}, {"side", 0}, {"kills", 2}, {"deaths", 1}}));
}

TEST_F(Score, TheShorterBarDrawsBehindTheLongerOne) {
    frame();
    // Siblings are drawn in index order, so the lower index lies behind. The bars trade only the
    // indices 1 and 2, and the references let each check read the current place.
    engine::Transform& left  = bar()->LeftBar->transform();
    engine::Transform& right = bar()->RightBar->transform();
    kill("D", 1, "A", 0);
    EXPECT_EQ(left.siblingIndex(), 1) << "side 0 behind while it trails";
    EXPECT_EQ(right.siblingIndex(), 2);
    // The score goes from 0:1 through 1:1 to 2:1, and the order is checked only once side 0 leads.
    kill("A", 0, "B", 1);
    kill("A", 0, "C", 1);
    EXPECT_EQ(right.siblingIndex(), 1) << "side 1 behind once it trails";
    EXPECT_EQ(left.siblingIndex(), 2);
    // This makes it 2:2, and the order from the last lead has to stay. The next kill makes it 2:3
    // and swaps the bars again.
    kill("D", 1, "E", 0);
    EXPECT_EQ(right.siblingIndex(), 1) << "level scores move nothing";
    kill("D", 1, "F", 0);
    EXPECT_EQ(left.siblingIndex(), 1) << "side 0 behind again";
    EXPECT_EQ(right.siblingIndex(), 2);
}

} // namespace
} // namespace killfeed_test
