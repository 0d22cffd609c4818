// `bocage report` as a person runs it: bad options refused with code 2, and a tiny report end
// to end (one map, one strength, one seed, a minute of game time).

#include "support/RunCommand.h"
#include "support/TempDir.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

namespace report_test {
namespace {

TEST(ReportCommand, BadOptionsAreRefusedBeforeAnyBattle) {
    const auto out = testing_support::freshTempDir("bocage_report_bad");
    struct Case {
        std::string args;
        std::string message;
    };
    // The long seed count does not fit in 64 bits, so it must be refused rather than wrapped. A
    // nan compares false with any number, so a test for values at or below 0 alone would let it
    // through.
    const Case cases[] = {
        {"--maps Farmland", "option '--out' is required"},
        {"--maps Nowhere", "option '--maps': no scene named 'Nowhere' in the build list"},
        {"--maps Farmland,", "option '--maps' has an empty name in 'Farmland,'"},
        {"--strengths 2-7", "option '--strengths' takes strengths 0 to 4 as a list or ranges such as 0-4 or 1,3; '2-7' is not one"},
        {"--strengths 3-1", "option '--strengths': the range '3-1' runs backwards"},
        {"--seeds 0", "option '--seeds' must be from 1 to 100000"},
        {"--seconds -5", "option '--seconds' must be above 0"},
        {"--seconds nan", "option '--seconds' must be above 0 and at most 86400, not 'nan'"},
        {"--seconds inf", "option '--seconds' must be above 0 and at most 86400, not 'inf'"},
        {"--seeds 99999999999999999999", "option '--seeds' must be from 1 to 100000, not '99999999999999999999'"},
        {"--jobs 0", "option '--jobs' must be from 1 to 1024, not '0'"},
        {"--jobs two", "option '--jobs' needs a whole number, not 'two'"},
    };
    for (const Case& c : cases) {
        // Adds a valid output folder unless the case is about that option, so that a missing --out
        // does not hide the error under test.
        const std::string outOption = c.args.find("--out") == std::string::npos && c.message.find("--out") == std::string::npos
                                          ? " --out " + out.string()
                                          : "";
        const auto r = testing_support::runBocage("report " + c.args + outOption);
        EXPECT_EQ(r.code, 2) << c.args << ": " << r.output;
        // A substring search, so a message in the table may be just the start of the printed one,
        // as for "--seconds -5".
        EXPECT_NE(r.output.find("bocage report: " + c.message), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(out / "battles")) << c.args << ": no battle should have run";
    }
}

TEST(ReportCommand, ATinyReportEndToEnd) {
    const auto        out  = testing_support::freshTempDir("bocage_report");
    // Kept in one string because the report must quote these arguments exactly as they were given.
    const std::string args = "--maps Farmland --strengths 0 --seeds 1 --seconds 60 --jobs 1 --out " + out.string();
    const auto        r    = testing_support::runBocage("report " + args);
    // Stops the test here, since the files checked below exist only after a successful run.
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[1/1"), std::string::npos) << "a progress line per battle: " << r.output;
    // The battle's folder is named from its map, strength and seed.
    EXPECT_TRUE(std::filesystem::exists(out / "battles" / "Farmland-strength0-seed1" / "events.jsonl"));

    const std::string report = testing_support::fileText(out / "report.md");
    // The four leading spaces make the command a code block in markdown.
    EXPECT_NE(report.find("    bocage report " + args + "\n"), std::string::npos) << report;
    // A minute is too short for a battle to end: it runs to the cap.
    EXPECT_NE(report.find("| Farmland | 0 | 1 | 1:00 | 1:00 | 0% | 0% |"), std::string::npos) << report;
    // The only battle was capped, so the capped share is 1 of 1, and neither side is credited with
    // a win in the row above.
    EXPECT_NE(report.find("| 100% |"), std::string::npos) << report;

    engine::render::Bitmap chart;
    std::string           error;
    // Has to succeed before the size is checked, because the chart is filled in by this call.
    ASSERT_TRUE(engine::render::readImage((out / "report.png").string(), chart, error)) << error;
    EXPECT_GT(chart.width, 0);
    EXPECT_GT(chart.height, 0);
}

} // namespace
} // namespace report_test
