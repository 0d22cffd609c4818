/*
 * Sends events as JSON to an optional log file, one line each, and to registered listeners. The
 * file, the listeners and the id counter are shared by the whole process and used without locking.
 */
#include "engine/core/EventLog.h"

#include "engine/core/World.h"

#include <fstream>
#include <map>
#include <memory>

namespace engine::events {

namespace {
std::unique_ptr<std::ofstream>                           gFile;
std::map<int, std::function<void(const nlohmann::json&)>> gListeners;
int                                                      gNextId = 1;
} // namespace

bool open(const std::string& path) {
    gFile = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*gFile) {
        gFile.reset();
        return false;
    }
    return true;
}

void close() { gFile.reset(); }
bool enabled() { return gFile || !gListeners.empty(); }

int addListener(std::function<void(const nlohmann::json&)> listener) {
    gListeners.emplace(gNextId, std::move(listener));
    return gNextId++;
}

void removeListener(int id) { gListeners.erase(id); }

void emit(std::string_view type, nlohmann::json fields) {
    // With neither a file nor a listener the event is dropped before any JSON is built.
    if (!enabled()) return;
    // Build with the fixed members first so every line reads the same way.
    nlohmann::ordered_json line;
    World* w       = World::currentOrNull();
    // Time is rounded to milliseconds, so 1.23456 becomes 1.235. Without a world, time and frame
    // are 0.
    line["t"]      = w ? std::round(w->time().time * 1000.0) / 1000.0 : 0.0;
    line["frame"]  = w ? w->time().frameCount : 0;
    line["type"]   = type;
    for (auto& [k, v] : fields.items()) line[k] = v;
    if (gFile) *gFile << line.dump() << '\n';
    if (!gListeners.empty()) {
        // Parsing the written text again gives listeners the same values as the file has. The loop
        // runs over a copy of the map, so a listener may add or remove listeners; such changes
        // take effect from the next event.
        nlohmann::json plain = nlohmann::json::parse(line.dump());
        for (auto& [id, l] : std::map(gListeners)) l(plain);
    }
}

} // namespace engine::events
