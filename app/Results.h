#pragma once
// The results table of a headless run: the battle's own when it ends, otherwise the table as the
// score stands when the run's time is up; and the same table written to a JSON file.

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

class ResultsWatch {
public:
    /// Listens to the event stream for "results" events from now until destruction.
    ResultsWatch();
    ~ResultsWatch();
    ResultsWatch(const ResultsWatch&)            = delete;
    ResultsWatch& operator=(const ResultsWatch&) = delete;

    /// The battle showed its results table.
    bool shown() const { return mShown; }
    const nlohmann::json& results() const { return mResults; }
    /// At the end of a run whose battle did not finish: emits the table as it stands, marked
    /// unfinished, when the scene keeps a score.
    void finish(engine::World& world);

private:
    int            mListener = 0;
    bool           mShown    = false;
    nlohmann::json mResults;
};

/// A results file opened before the run, so that a bad path fails at once.
class ResultsFile {
public:
    /// Throws nothing; check `ok()`.
    explicit ResultsFile(const std::string& path);
    bool ok() const { return bool(*mOut); }
    /// Writes {"rows": [{"name", "side", "kills", "deaths"}], "totals": [{"side", "kills",
    /// "flagBonus", "total"}], "winner"} from a "results" event, rows in the order shown.
    bool write(const nlohmann::json& results);

private:
    std::unique_ptr<std::ofstream> mOut;
};

} // namespace app
