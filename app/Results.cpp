/*
 * Catches the table of a "results" event and writes such a table as JSON. A table reaches the
 * watch through its event listener: finish() does not store what it builds but emits it, and the
 * listener picks it up like the battle's own. The stored table is null until then, and callers
 * test for that before write().
 */
#include "app/Results.h"

#include "touch/ResultsTable.h"

#include "engine/core/EventLog.h"
#include "engine/core/World.h"

namespace app {

ResultsWatch::ResultsWatch() {
    // The lambda holds `this`, so the listener must be removed before the object goes away. A
    // later table replaces an earlier one.
    mListener = engine::events::addListener([this](const nlohmann::json& e) {
        if (e.value("type", std::string()) != "results") return;
        mResults = e;
        mShown   = true;
    });
}

ResultsWatch::~ResultsWatch() { engine::events::removeListener(mListener); }

void ResultsWatch::finish(engine::World& world) {
    // A second event here would replace the battle's own table with one marked unfinished.
    if (mShown) return;
    const auto results = touch::currentResults(world);
    // Without a score mResults stays null, which runSim() reports as nothing to write.
    if (!results) return;
    nlohmann::json fields = touch::resultsJson(*results);
    fields["finished"]    = false;
    engine::events::emit("results", fields);
}

// Truncating empties an existing file on opening, even if the run later fails.
ResultsFile::ResultsFile(const std::string& path)
    : mOut(std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc)) {}

// `results` must be a JSON object, since value() throws on null. Missing fields get defaults.
bool ResultsFile::write(const nlohmann::json& results) {
    // The ordered type keeps keys in the order they are inserted; plain json would sort them.
    nlohmann::ordered_json out;
    out["rows"] = nlohmann::ordered_json::array();
    for (const auto& row : results.value("rows", nlohmann::json::array()))
        out["rows"].push_back({{"name", row.value("name", std::string())},
                               {"side", row.value("side", 0)},
                               {"kills", row.value("kills", 0)},
                               {"deaths", row.value("deaths", 0)}});
    out["totals"] = nlohmann::ordered_json::array();
    for (const auto& t : results.value("totals", nlohmann::json::array()))
        out["totals"].push_back({{"side", t.value("side", 0)},
                                 {"kills", t.value("kills", 0)},
                                 {"flagBonus", t.value("flagBonus", 0)},
                                 {"total", t.value("total", 0)}});
    out["winner"]   = results.value("winner", -1);
    out["finished"] = results.value("finished", true);
    *mOut << out.dump(2) << '\n';
    // Flushing first brings a failed write, such as a full disk, into the stream state that the
    // result reports.
    mOut->flush();
    return bool(*mOut);
}

} // namespace app
