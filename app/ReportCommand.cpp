// bocage report: runs many headless battles and sums them up in a table and charts.

#include "app/BattleReportChart.h"
#include "app/BattleReportMarkdown.h"
#include "app/BattleReportRunner.h"
#include "app/BattleReportSummary.h"
#include "app/BattleReportTable.h"
#include "app/Command.h"
#include "app/Options.h"

#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

namespace app {
namespace {

namespace br = battle_report;

constexpr int    kStrengthMin = 0; ///< "GBotNum" runs from 5 to 50 soldiers a side.
constexpr int    kStrengthMax = 4;
// Game seconds a battle may run when --seconds is not given.
constexpr double kDefaultCap  = 3600;
// Keeps the seed count well inside int, to which runReport narrows it.
constexpr int    kMaxSeeds    = 100000;
constexpr int    kMaxJobs     = 1024;

// Keeps empty items, so "a," gives "a" and "" and an empty text gives one empty item. The callers
// thus get at least one item and can refuse the empty ones.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    size_t                   start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        items.push_back(text.substr(start, comma - start));
    items.push_back(text.substr(start));
    return items;
}

int strengthValue(const std::string& text, const std::string& option) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // Every malformed text becomes -1 and fails the range test below. The length limit keeps stoi
    // from overflowing; it also refuses "004", while "04" is 4.
    const int  value  = digits && text.size() < 3 ? std::stoi(text) : -1;
    if (value < kStrengthMin || value > kStrengthMax)
        throw UsageError{"option '--strengths' takes strengths " + std::to_string(kStrengthMin) + " to " + std::to_string(kStrengthMax) +
                         " as a list or ranges such as 0-4 or 1,3; '" + option + "' is not one"};
    return value;
}

/// "0-4", "3" or "1,3-4", rising and without repeats.
std::vector<int> parseStrengths(const std::string& text) {
    // The set does the sorting and drops repeats: "3,0-1,1" gives 0, 1, 3.
    std::set<int> strengths;
    for (const std::string& item : splitList(text)) {
        const size_t dash = item.find('-');
        if (dash == std::string::npos) {
            strengths.insert(strengthValue(item, item));
            continue;
        }
        // Splits at the first dash only. "1-" leaves an empty end and "0-1-2" leaves "1-2";
        // strengthValue refuses both and quotes the whole item in its message.
        const int from = strengthValue(item.substr(0, dash), item), to = strengthValue(item.substr(dash + 1), item);
        if (from > to) throw UsageError{"option '--strengths': the range '" + item + "' runs backwards"};
        for (int s = from; s <= to; ++s) strengths.insert(s);
    }
    return {strengths.begin(), strengths.end()};
}

/// The maps, each checked against the build list.
std::vector<std::string> parseMaps(const std::string& text) {
    // This world serves only to read the build list; no scene is loaded into it.
    engine::World world;
    std::string   error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) throw UsageError{error};
    std::vector<std::string> maps;
    for (const std::string& map : splitList(text)) {
        if (map.empty()) throw UsageError{"option '--maps' has an empty name in '" + text + "'"};
        if (!world.scenes().entry(map)) {
            std::string names;
            for (const auto& e : world.scenes().buildList()) names += (names.empty() ? "" : ", ") + e.name;
            throw UsageError{"option '--maps': no scene named '" + map + "' in the build list (" + names + ")"};
        }
        // Repeats are dropped because a map listed twice would give two jobs the same folder. The
        // order typed is kept.
        if (std::find(maps.begin(), maps.end(), map) == maps.end()) maps.push_back(map);
    }
    return maps;
}

/// The command line as typed, for the top of the report.
std::string commandLine(const std::vector<std::string>& args) {
    std::string line = "bocage report";
    for (const std::string& a : args)
        line += " " + (a.find_first_of(" \t'\"") == std::string::npos && !a.empty() ? a : "'" + a + "'");
    return line;
}

std::string outcomeText(const br::BattleSummary& s) {
    const std::string result = s.winner == 0 ? "US won" : s.winner == 1 ? "RU won" : "a draw";
    // The summary names a winner even for a battle that was cut off, so that case is worded as a
    // lead: "hit the cap, US won on points after ...".
    return (s.finished ? result : "hit the cap, " + result + " on points") + " after " + br::clockText(s.duration);
}

int runReport(const std::vector<std::string>& args) {
    Options opts(args, {{"maps"}, {"strengths"}, {"seeds"}, {"seconds"}, {"jobs"}, {"out"}});
    // The options are all read before anything is created, so a bad command line throws UsageError
    // and leaves no folder behind.
    const std::filesystem::path    out       = opts.require("out");
    const std::vector<std::string> maps      = parseMaps(opts.value("maps").value_or("Farmland,Village"));
    const std::vector<int>         strengths = parseStrengths(opts.value("strengths").value_or("0-4"));
    const int64_t                  seeds     = opts.integer("seeds", 10, 1, kMaxSeeds);
    const double                   cap       = opts.finite("seconds", kDefaultCap, {0, Options::kMaxGameSeconds, true});
    const int64_t                  parallel  = opts.integer("jobs", br::usableCores(), 1, kMaxJobs);

    std::error_code error;
    std::filesystem::create_directories(out, error);
    // An existing folder is no error, and the second test catches a path that is there but is not
    // a folder.
    if (error || !std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "bocage report: cannot create the report folder '%s'\n", out.string().c_str());
        return 1;
    }
    // One job for each map, strength and seed; the defaults give 2 * 5 * 10 = 100 battles.
    std::vector<br::BattleJob> jobs;
    for (const std::string& map : maps)
        for (int strength : strengths)
            for (int seed = 1; seed <= seeds; ++seed) {
                // Unique for each job, since maps and strengths hold no repeats:
                // "Village-strength2-seed7". Battles running side by side therefore do not share
                // an output folder.
                const std::string folder = map + "-strength" + std::to_string(strength) + "-seed" + std::to_string(seed);
                jobs.push_back({map, strength, seed, out / "battles" / folder});
            }

    // No more workers than battles: 16 jobs allowed with 3 battles gives 3. The minimum is taken
    // in 64 bits and fits an int, as --jobs is at most kMaxJobs.
    const int workers = int(std::min<int64_t>(parallel, int64_t(jobs.size())));
    std::fprintf(stderr, "bocage report: %zu battles, %d at a time, in %s\n", jobs.size(), workers, out.string().c_str());
    std::vector<br::BattleRun> runs;
    std::vector<std::string>   failures;
    const auto                 start = std::chrono::steady_clock::now();
    // Changes `runs` and `failures` through references and takes no lock, so calls must not
    // overlap, and none may come after this function returns.
    const auto onFinished = [&](const br::BattleJob& job, const br::JobOutcome& outcome) {
        std::string line;
        if (!outcome.ok) {
            line = job.title() + ": bocage sim " + outcome.problem + ", see " + job.output().string();
            failures.push_back(line);
        } else {
            // A broken log becomes one more failure, so the remaining battles still run and the
            // user sees all the problems in one list. The summary is read before push_back, so a
            // throw adds nothing to `runs`.
            try {
                runs.push_back({job.map, job.strength, job.seed, br::summarizeBattleFile(job.eventLog().string())});
                line = job.title() + ": " + outcomeText(runs.back().summary);
            } catch (const br::ReportError& e) {
                line = job.title() + ": " + e.what();
                failures.push_back(line);
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Each finished battle lands in exactly one of the two lists, so their sizes add up to the
        // number done.
        std::fprintf(stderr, "  [%zu/%zu, %.0f s] %s\n", runs.size() + failures.size(), jobs.size(), wall, line.c_str());
    };
    // On Linux this link points to the running executable, so the battles are simulated by the
    // same build that writes the report.
    br::runBattles(std::filesystem::read_symlink("/proc/self/exe"), jobs, cap, workers, onFinished);
    // One failure withholds the whole report: foldBattles divides by the runs it gets, so a row
    // with lost battles would look complete while resting on fewer seeds. The battle folders stay
    // for inspection.
    if (!failures.empty()) {
        std::fprintf(stderr, "bocage report: %zu of %zu battles failed, so no report was written:\n", failures.size(), jobs.size());
        for (const std::string& f : failures) std::fprintf(stderr, "  %s\n", f.c_str());
        return 1;
    }

    const br::ReportSetup            setup{commandLine(args), int(seeds), cap};
    const std::vector<br::ReportRow> rows     = br::foldBattles(runs);
    const std::filesystem::path      markdown = out / "report.md", chart = out / "report.png";
    // A file that could not be opened makes the insertion fail too, so one test covers both cases.
    if (!(std::ofstream(markdown, std::ios::binary) << br::reportMarkdown(setup, rows))) {
        std::fprintf(stderr, "bocage report: cannot write '%s'\n", markdown.string().c_str());
        return 1;
    }
    std::string message;
    // Runs after the Markdown is written, so when the chart fails report.md is already in the
    // folder.
    if (!engine::render::writePng(br::drawReportChart(setup, rows), chart.string(), message)) {
        std::fprintf(stderr, "bocage report: %s\n", message.c_str());
        return 1;
    }
    std::fprintf(stderr, "wrote %s and %s\n", markdown.string().c_str(), chart.string().c_str());
    return 0;
}

} // namespace

// The usage text is written by hand; keep it in step with the option list at the top of runReport.
BOCAGE_COMMAND(report, "report", "report --out DIR [--maps NAME,NAME] [--strengths 0-4] [--seeds N] [--seconds S] [--jobs N]",
               "Runs headless battles for each map, troop strength and seed 1..N, and writes DIR/report.md and DIR/report.png.",
               &runReport);

} // namespace app
