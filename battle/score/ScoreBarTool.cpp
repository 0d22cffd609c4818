/*
 * Turns the two kill totals into texts, bar fills and, once a side has enough kills, the end of
 * the battle. UserDataLib calls SetScore through UpdateScoreUI after it records a kill or a death.
 * The target is read again from CombatAssetHolder at start and on each SetScore, so the default in
 * AllScore counts only while there is no holder. A text or bar that is not set is skipped.
 */
#include "battle/score/ScoreBarTool.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/store/UserDataLib.h"
#include "contracts/BattleHud.h"

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace battle {

BOCAGE_REGISTER(ScoreBarTool, engine::Component) {
    using C = ScoreBarTool;
    t.setting("LeftScoreText", &C::LeftScoreText).setting("RightScoreText", &C::RightScoreText);
    t.setting("LeftBar", &C::LeftBar).setting("RightBar", &C::RightBar).setting("aLLText", &C::aLLText);
    t.setting("LeftText", &C::LeftText).setting("RightText", &C::RightText).setting("AllScore", &C::AllScore);
}

namespace {

constexpr int kBehindSibling = 1; ///< Sibling place of the shorter bar, so that the longer one draws over it.

// With a target of 50, 20 kills fill 0.4 of the bar and 60 kills stay at 1. A target of zero or
// less gives a full bar instead of a division by zero.
float fillOf(int score, float target) { return target > 0 ? std::clamp(float(score) / target, 0.0f, 1.0f) : 1.0f; }

void show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->text = value;
}

} // namespace

std::string scoreText(float value) {
    // The size limit keeps the cast within int64_t. So 50.0 gives "50", while 2.5 and very large
    // values go through %g.
    if (value == std::floor(value) && std::abs(value) < 1e9f) return std::to_string(int64_t(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

ScoreBarTool* ScoreBarTool::Instance() { return engine::lazyInstance<ScoreBarTool>(); }

void ScoreBarTool::takeTarget() {
    if (const CombatAssetHolder* holder = CombatAssetHolder::Instance()) AllScore = float(holder->AllBot);
}

void ScoreBarTool::Start() {
    takeTarget();
    show(aLLText, scoreText(AllScore));
}

void ScoreBarTool::SetScore(int leftScore, int rightScore) {
    takeTarget();
    // Returning here leaves the final totals on screen and keeps GameEnd from being called again
    // by late scores.
    if (const UserDataLib* store = UserDataLib::Instance(); store && store->GameIsEnd) return;
    show(LeftScoreText, std::to_string(leftScore));
    show(RightScoreText, std::to_string(rightScore));
    if (engine::ui::Image* bar = LeftBar.get()) bar->fillAmount = fillOf(leftScore, AllScore);
    if (engine::ui::Image* bar = RightBar.get()) bar->fillAmount = fillOf(rightScore, AllScore);
    // Both comparisons are strict, so a tie moves neither bar and the earlier drawing order stays.
    if (engine::ui::Image* bar = LeftBar.get(); bar && leftScore < rightScore) bar->transform().setSiblingIndex(kBehindSibling);
    if (engine::ui::Image* bar = RightBar.get(); bar && rightScore < leftScore) bar->transform().setSiblingIndex(kBehindSibling);
    if (AllScore <= float(leftScore) || AllScore <= float(rightScore))
        if (contracts::BattleHud* hud = contracts::BattleHud::current()) hud->GameEnd(contracts::kBattleEnd);
}

} // namespace battle
