// Capture notices on the battle HUD: both battlefields show one when a flag reaches the top,
// with the point counts beside the score bar following; a HUD that cannot show them says so in
// the engine log when it loads.

#include "FarmlandFixture.h"

#include "battle/capture/FlagMsg.h"
#include "battle/capture/zt_FlagPointMode.h"
#include "battle/score/ScoreBarTool.h"

#include "touch/qx_TouchHelper.h"

#include "engine/text/TextService.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

using engine::Object;

// Plays a capture on both battlefields and follows it to the HUD, then builds small HUDs with
// parts left out and reads the log. In the first test the flag changes hands at once, but the
// score bar's counts wait until the touch helper puts a notice into its pool, so the order of the
// checks matters. The second test depends on order too: the capture point must exist before the
// HUD is instantiated, because the warning is given at load.
constexpr int kVillageIndex = 2;

struct SceneCase {
    const char* name;
    int         buildIndex;
    const char* freePoint; ///< A capture point nobody holds at the start.
};

class BattlefieldNotice : public FarmlandFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    engine::ui::UiRect rectOf(const std::string& path) {
        Object* o = at(path);
        return o ? o->getComponent<engine::ui::RectTransform>()->screenRect() : engine::ui::UiRect{};
    }
    // Strict comparisons make rectangles that merely share an edge count as separate: spans 0 to
    // 10 and 10 to 20 do not overlap.
    static bool overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
};

TEST_P(BattlefieldNotice, ACaptureShowsANoticeBelowTheScoreBarAndTheCountsFollow) {
    const SceneCase& c = GetParam();
    loadScene(c.buildIndex);
    frame();
    battle::ScoreBarTool* bar = battle::ScoreBarTool::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->LeftText->text, "1") << "each side starts with its base";

    // A side-0 unit stands at the free point with the flag nearly up, so the capture comes at once.
    auto* point = at(std::string("/FlagPoints/") + c.freePoint)->getComponent<battle::zt_FlagPointMode>();
    point->TeamList_0 = {"Rifleman"};
    // The cloth is set 0.1 below its top position, so the unit listed for side 0 finishes the
    // capture within the few frames that follow instead of raising the flag from the bottom.
    point->Cloth->transform().setLocalPosition(point->NewFlagPoint - engine::Vec3(0, 0.1f, 0));
    point->UpdateFlag();
    frames(3);
    ASSERT_EQ(point->NowTeam, 0);
    EXPECT_EQ(bar->LeftText->text, "1") << "the counts wait for the notice";

    auto*      hud  = touch::qx_TouchHelper::Instance();
    Object*    pool = hud->MsgPool();
    ASSERT_NE(pool, nullptr);
    const auto noticeShown = [&] { return pool->transform().childCount() > 0; };
    // Waits at most 240 frames, 4 s at 60 frames a second, which leaves a margin over the pool's
    // first look at 3 s. Stopping at the first child means the notice is examined as soon as it
    // appears.
    for (int i = 0; i < 4 * 60 && !noticeShown(); ++i) frame();
    ASSERT_TRUE(noticeShown()) << "the pool looks first 3 s after the start";
    Object* notice = &pool->transform().child(0)->object();
    auto*   msg    = notice->getComponent<battle::FlagMsg>();
    ASSERT_TRUE(msg && msg->k && msg->d && msg->uni);
    engine::text::TextService& texts = engine::text::service();
    EXPECT_EQ(msg->k->text, texts.text("team_us"));
    EXPECT_EQ(msg->k->color, hud->BlueColor());
    EXPECT_EQ(msg->d->text, texts.text(point->PointName));
    EXPECT_EQ(msg->uni->text, texts.text("occupied"));
    // Side 0 now holds its base and the captured point, side 1 its base. The event's flags array
    // below carries the same counts, side 0 first.
    EXPECT_EQ(bar->LeftText->text, "2");
    EXPECT_EQ(bar->RightText->text, "1");

    const auto logged = eventsOf("capture_notice");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["target"], texts.text(point->PointName));
    EXPECT_EQ(logged[0]["side"], 0);
    EXPECT_EQ(logged[0]["flags"], nlohmann::json::array({2, 1}));

    // The notice sits on screen clear of the score bar, the kill feed and the health bar.
    frame();
    const engine::ui::UiRect shown = notice->getComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.x + shown.w, float(kWidth));
    // Screen y grows upwards from the bottom, so y is the notice's lower edge and the whole notice
    // lies above 360.
    EXPECT_GT(shown.y, kHeight / 2.0f) << "in the upper half, above the crosshair";
    for (const char* other : {"ScoreBar", "KillFeed", "HPBarRoot"})
        EXPECT_FALSE(overlap(shown, rectOf(hud::kCanvas + other))) << other;
}

INSTANTIATE_TEST_SUITE_P(Battlefields, BattlefieldNotice,
                         ::testing::Values(SceneCase{"Farmland", kFarmlandIndex, "Point_B"},
                                           SceneCase{"Village", kVillageIndex, "Church"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct HudCase {
    const char* name;
    bool        capturePoints, pool, notice;
    const char* warnsOf; ///< What the warning names, or "" for none.
};

class NoticeWidgetsCheck : public BattleFixture, public ::testing::WithParamInterface<HudCase> {};

TEST_P(NoticeWidgetsCheck, AHudWithoutThemOnABattlefieldWithCapturePointsWarnsWhenItLoads) {
    const HudCase& c = GetParam();
    // Created before the HUD, so that the check made while the HUD loads can find a capture point.
    // Without one, missing widgets are no cause for a warning, as the noCapturePoints case shows.
    if (c.capturePoints) world.createObject("Point")->addComponent<battle::zt_FlagPointMode>();
    engine::defineTemplate("test_capture_notice", nlohmann::json{{"name", "Notice"}});
    nlohmann::json helper = {{"type", "qx_TouchHelper"}};
    if (c.pool) helper["MsgPool"] = "Pool";
    if (c.notice) helper["MsgItem"] = "test_capture_notice";
    // Brace depth decides the JSON shape: the innermost pair is a key with its value, the braces
    // around it make an object, and the next ones an array. Components and children must both be
    // arrays, even with one entry.
    const nlohmann::json description = {
        {"name", "TouchHud"}, {"components", {helper}}, {"children", {{{"name", "Pool"}}}}};
    world.instantiate(engine::defineTemplate("test_touch_hud", description), nullptr);

    std::vector<std::string> warnings;
    // The log sink collects the engine's other lines as well, so the warnings are picked out by
    // their tag.
    for (const std::string& line : logLines)
        if (line.find("capture-notice") != std::string::npos) warnings.push_back(line);
    if (std::string(c.warnsOf).empty()) {
        // The streamed text is evaluated when the expectation fails, and then the list has an
        // entry, so front() is not called on an empty vector.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        return;
    }
    // One warning is expected even when both widgets are missing; the neither case wants pool and
    // template named in the same line.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'TouchHud'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.warnsOf), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Huds, NoticeWidgetsCheck,
                         ::testing::Values(HudCase{"complete", true, true, true, ""},
                                           HudCase{"noTemplate", true, true, false, "template (MsgItem)"},
                                           HudCase{"noPool", true, false, true, "pool (MsgPool)"},
                                           HudCase{"neither", true, false, false, "pool (MsgPool) and template (MsgItem)"},
                                           HudCase{"noCapturePoints", false, false, false, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace battle_test
