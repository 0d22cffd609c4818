#pragma once
// The battles of a battle report, each a `bocage sim` child process of this executable with its
// own settings folder and event log, run in parallel.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app::battle_report {

struct BattleJob {
    std::string           map;
    int                   strength = 0; ///< "GBotNum".
    int                   seed     = 1;
    std::filesystem::path folder;       ///< Holds the battle's settings folder, event log and output.

    std::filesystem::path eventLog() const { return folder / "events.jsonl"; }
    std::filesystem::path output() const { return folder / "sim.log"; } ///< Its standard output and error.
    /// "Farmland strength 3 seed 2".
    std::string           title() const;
};

/// How a finished child process went: its exit code, or why it has none.
struct JobOutcome {
    bool        ok = false;
    std::string problem; ///< When not ok: "exited with code 2", "was stopped by signal 9", ...
};

/// The cores this process may run on.
int usableCores();

/// Starts `executable sim --scene MAP --seed N --set GBotNum=S --seconds CAP --data-dir ... --events ...`
/// for every job, each in a fresh folder, at most `parallel` at a time; calls `finished` as each
/// one ends, in the order they end.
void runBattles(const std::filesystem::path& executable, const std::vector<BattleJob>& jobs, double capSeconds, int parallel,
                const std::function<void(const BattleJob&, const JobOutcome&)>& finished);

} // namespace app::battle_report
