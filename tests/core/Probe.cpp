/*
 * Registers the probe components' settings and methods under the names scenes and by-name calls
 * use, and holds the shared journal.
 */
#include "Probe.h"

namespace probe {

// Created on the first call; entries stay until a caller clears them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

BOCAGE_REGISTER(Probe, engine::Component) {
    t.setting("label", &Probe::label);
    t.setting("count", &Probe::count);
    t.setting("other", &Probe::other);
    t.setting("peer", &Probe::peer);
    t.method("Ping", &Probe::Ping);
    t.method("Add", &Probe::Add);
    t.method("Tick", &Probe::Tick);
}

BOCAGE_REGISTER(Spawner, engine::Component) { t.setting("spawn", &Spawner::spawn).setting("spawnNow", &Spawner::spawnNow); }

BOCAGE_REGISTER(Quiet, engine::Component) { t.setting("speed", &Quiet::speed); }

} // namespace probe
