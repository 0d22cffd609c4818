#pragma once
// The score bar of the battle HUD: each side's kills against the kills needed to win, as two
// fills that meet in the middle (side 0 on the left, side 1 on the right), and the end of the
// battle when a side reaches the target.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace battle {

class ScoreBarTool : public engine::Component {
    BOCAGE_COMPONENT(ScoreBarTool)
public:
    /// The HUD's score bar, found on first use and cached.
    static ScoreBarTool* Instance();

    engine::Ref<engine::ui::Text>  LeftScoreText, RightScoreText; ///< Side 0 and side 1 kill totals.
    engine::Ref<engine::ui::Image> LeftBar, RightBar;             ///< Fills of the two sides.
    engine::Ref<engine::ui::Text>  aLLText;                       ///< Shows the target.
    engine::Ref<engine::ui::Text>  LeftText, RightText;           ///< Capture points held by each side.
    float                          AllScore = 50;                 ///< Kills to win; the battle manager's `AllBot`.

    void Start() override;
    /// Shows the two kill totals and ends the battle once either reaches the target; nothing
    /// once the battle has ended.
    void SetScore(int leftScore, int rightScore);

private:
    void takeTarget();
};

/// A number as the bar shows it: whole values without decimals.
std::string scoreText(float value);

} // namespace battle
