/*
 * Sums time per key address and leaves names raw until a report is asked for, so demangling costs
 * nothing while frames are being timed.
 */
#include "engine/core/FrameProfile.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

/// "engine::PhysicsSystem" for a mangled type name, without its namespaces: "PhysicsSystem".
std::string readableTypeName(const char* mangled) {
    int                                     status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must be released with free, not delete.
    // A failed call falls back to the mangled name.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const auto  cut  = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace

void FrameProfile::add(const void* key, const char* name, bool typeName, Clock::duration spent) {
    Entry& e = mEntries[key];
    e.name     = name;
    e.typeName = typeName;
    e.spent += spent;
}

std::map<std::string, double> FrameProfile::secondsByName() const {
    std::map<std::string, double> out;
    // Keys whose names come out equal are summed into one row.
    for (const auto& [key, e] : mEntries)
        out[e.typeName ? readableTypeName(e.name) : std::string(e.name)] += std::chrono::duration<double>(e.spent).count();
    return out;
}

} // namespace engine
