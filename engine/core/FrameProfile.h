#pragma once
// Where a world's frames go. While a profile is attached to a world (`World::setProfile`), each
// engine system's frame steps are timed by system, each component's frame calls by component
// type, and the frame's routines and delayed calls together. Benchmarks attach one to split a
// frame's cost; a world without one pays a pointer test per call.

#include <chrono>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    /// Seconds spent per entry since the last `clear`: systems by their type name ("PhysicsSystem"),
    /// components by their component type ("LineOfSight"), and "routines".
    std::map<std::string, double> secondsByName() const;
    void                          clear() { mEntries.clear(); }

    /// Adds `spent` to the entry `key`, named `name` (a C++ type name when `typeName`).
    void add(const void* key, const char* name, bool typeName, Clock::duration spent);

private:
    struct Entry {
        const char*     name     = "";
        bool            typeName = false;
        Clock::duration spent{};
    };
    std::unordered_map<const void*, Entry> mEntries;
};

/// Runs `call`; with a profile, adds its time to the entry `key` named `name`.
template <class Call>
void profiled(FrameProfile* profile, const void* key, const char* name, bool typeName, Call&& call) {
    if (!profile) {
        call();
        return;
    }
    const auto start = FrameProfile::Clock::now();
    call();
    profile->add(key, name, typeName, FrameProfile::Clock::now() - start);
}

} // namespace engine
