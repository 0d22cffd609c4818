#pragma once
// The charts of a battle report: one small horizontal bar chart per measure, a bar per map and
// troop strength, drawn with the battle map's canvas.

#include "app/BattleReportMarkdown.h"
#include "app/BattleReportTable.h"

#include "engine/render/Bitmap.h"

#include <vector>

namespace app::battle_report {

/// The report.png picture: a heading, then the charts two a row.
engine::render::Bitmap drawReportChart(const ReportSetup& setup, const std::vector<ReportRow>& rows);

} // namespace app::battle_report
