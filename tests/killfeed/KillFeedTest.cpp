// The kill feed: the texts and colours of a line, the pool of four lines shown at the half-second
// ticks, how long a line stays for the kills waiting, and what a line keeps when it is reused.

#include "KillfeedFixture.h"

#include "battle/killfeed/FeedText.h"
#include "battle/killfeed/MsgTool.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace killfeed_test {
namespace {

constexpr float kTick = 0.5f;

class KillFeed : public KillfeedScene {
protected:
    engine::Object* feedNode() { return at("/MobileCanvas/KillFeed"); }

    /// Lines shown now, in the order they stand under the feed node.
    std::vector<battle::MsgTool*> shownLines() {
        std::vector<battle::MsgTool*> out;
        for (engine::Transform* child : feedNode()->transform().children())
            if (auto* line = child->object().getComponent<battle::MsgTool>(); line && child->object().activeSelf())
                out.push_back(line);
        return out;
    }
    /// Steps frames until `count` feed lines have shown or `limit` seconds pass; returns the
    /// most lines seen at once meanwhile.
    size_t runUntilLines(size_t count, float limit) {
        size_t most = 0;
        for (float t = 0; t < limit && eventsOf("feed").size() < count; t += kFrame) {
            frame();
            most = std::max(most, shownLines().size());
        }
        return most;
    }
};

TEST(FeedText, ChannelsAreRoundedClampedAndWrittenInUpperCaseWithoutAlpha) {
    const std::pair<engine::Color, const char*> cases[] = {
        {contracts::kBlueColor, "295F9A"},
        {contracts::kRedColor, "873030"},
        {{0.5f, 1.0f / 255.0f, 0.499f / 255.0f, 0.0f}, "800100"}, // 127.5 rounds up, 0.499 down
        {{1.7f, -0.3f, 0.0588f, 0.25f}, "FF000F"},               // out of range clamps; alpha never shows
    };
    for (const auto& [color, hex] : cases) EXPECT_EQ(battle::hexColor(color), hex);
}

TEST_F(KillFeed, LineShowsNamesInSideColoursWeaponAndIcon) {
    struct Case {
        int         killerSide, victimSide;
        const char* ext;
        const char* killer;
        const char* victim;
        const char* icon;
    };
    const Case cases[] = {
        {0, 1, "HS", "<color=#295F9A>A</color>[M1903]", "<color=#873030>B</color>", "hud_kill_headshot"},
        {1, 0, "Tgun", "<color=#873030>A</color>[M1903]", "<color=#295F9A>B</color>", "hud_kill_tank_gun"},
        {-1, -1, "no such key", "<color=#295F9A>A</color>[M1903]", "<color=#295F9A>B</color>", "hud_kill_default"},
    };
    for (const Case& c : cases) {
        events.clear();
        kill("A", c.killerSide, "B", c.victimSide, "M1903", c.ext);
        runUntilLines(1, 3.0f);
        ASSERT_EQ(eventsOf("feed").size(), 1u) << c.killer;
        const battle::MsgTool* line = shownLines().back();
        EXPECT_EQ(line->s->text, c.killer);
        EXPECT_EQ(line->d->text, c.victim);
        EXPECT_EQ(line->ExtIcon->sprite.id, c.icon);
        EXPECT_FLOAT_EQ(line->transform().localScale().x, 0.8f);
        EXPECT_EQ(eventsOf("feed")[0]["killer"], c.killer);
        EXPECT_EQ(eventsOf("feed")[0]["victim"], c.victim);
        const auto kills = eventsOf("kill");
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(kills[0]["sname"], "A");
        EXPECT_EQ(kills[0]["dname"], "B");
        EXPECT_EQ(kills[0]["wp"], "M1903");
        EXPECT_EQ(kills[0]["ext"], c.ext);
        EXPECT_EQ(kills[0]["scolor"], std::string(c.killer).substr(7, 7));
        EXPECT_EQ(kills[0]["dcolor"], std::string(c.victim).substr(7, 7));
    }
}

TEST_F(KillFeed, FiveKillsInOneFrameShowAtTheTicksAndTheFifthWaitsForAFreeLine) {
    frames(int(3.0f / kFrame)); // past the feed's first wait
    for (const char* victim : {"V1", "V2", "V3", "V4", "V5"}) kill("A", 0, victim, 1);
    const size_t most = runUntilLines(5, 10.0f);
    const auto   feed = eventsOf("feed");
    ASSERT_EQ(feed.size(), 5u);
    EXPECT_LE(most, 4u) << "the pool holds four lines";
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(feed[i]["t"].get<double>() - feed[i - 1]["t"].get<double>(), kTick, 2 * kFrame) << "one line per tick";
    // Five were waiting when the first showed (3 s), then four or fewer (4 s each).
    const float stays[] = {3, 4, 4, 4, 4};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(feed[i]["stay"].get<float>(), stays[i]) << i;
    const double firstHides = feed[0]["t"].get<double>() + 3.0;
    EXPECT_GE(feed[4]["t"].get<double>(), firstHides - 1e-6) << "the fifth needs a free line";
    EXPECT_LE(feed[4]["t"].get<double>(), firstHides + kTick + 2 * kFrame) << "and takes it at the next tick";
    EXPECT_EQ(feed[4]["victim"], "<color=#873030>V5</color>");
}

TEST_F(KillFeed, DisplayTimeFollowsTheNumberOfKillsWaiting) {
    frames(int(3.0f / kFrame));
    for (int i = 0; i < 9; ++i) kill("A", 0, "V" + std::to_string(i), 1);
    runUntilLines(4, 4.0f);
    const auto feed = eventsOf("feed");
    ASSERT_EQ(feed.size(), 4u);
    // Nine waiting: 2 s; exactly eight: 4 s; seven and six: 3 s.
    const float stays[] = {2, 4, 3, 3};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(feed[i]["stay"].get<float>(), stays[i]) << feed[i].dump();
}

TEST_F(KillFeed, ReusedLineDropsTheLastKillerWhenTheNextKillHasNone) {
    kill("Marksman", 0, "First", 1);
    runUntilLines(1, 3.0f);
    battle::MsgTool* line = shownLines().front();
    seconds(4.0f + kTick);
    EXPECT_FALSE(line->object().activeSelf()) << "hidden after its time";
    EXPECT_EQ(line->transform().parent(), feedNode()->transform().parent()) << "and moved out of the feed node";

    // A victim may queue a record without an attacker; the line reused for it must not keep "Marksman".
    holder()->msgs.push_back(battle::MsgToolData{contracts::kBlueColor, contracts::kRedColor, "", "Second", "M1903", nullptr});
    runUntilLines(2, 2.0f);
    ASSERT_EQ(eventsOf("feed").size(), 2u);
    EXPECT_TRUE(line->object().activeSelf()) << "the first free line of the pool is the one used before";
    EXPECT_EQ(line->s->text, "");
    EXPECT_EQ(line->d->text, "<color=#873030>Second</color>");
}

TEST_F(KillFeed, KillWithoutAttackerMakesNoLineAndNoScore) {
    kill("", 0, "Nobody's victim", 1);
    seconds(4.0f);
    EXPECT_TRUE(holder()->msgs.empty());
    EXPECT_TRUE(eventsOf("feed").empty());
    EXPECT_TRUE(settings()->AllScore.empty());
}

TEST_F(KillFeed, LinesStackDownFromTheTopOfTheFeed) {
    for (const char* victim : {"V1", "V2", "V3"}) kill("A", 0, victim, 1);
    runUntilLines(3, 5.0f);
    frame(); // the stack lays lines out after the frame's changes
    const auto lines = shownLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto* above = lines[i - 1]->object().getComponent<engine::ui::RectTransform>();
        const auto* below = lines[i]->object().getComponent<engine::ui::RectTransform>();
        EXPECT_LT(below->anchoredPosition.y, above->anchoredPosition.y) << "newest at the bottom";
        EXPECT_EQ(lines[i]->d->text, "<color=#873030>V" + std::to_string(i + 1) + "</color>");
    }
}

} // namespace
} // namespace killfeed_test
