#pragma once
// Splits a profiled stretch of frames into the parts a battle's cost is reported in: physics,
// navigation, sight, behaviour, animation and the rest, each as microseconds per frame in a counter
// named after its part behind `prefix`. The profile's own timing adds a little to every part, so
// the parts sum to a bit more than an unprofiled frame.

#include "engine/core/FrameProfile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

inline void reportFrameSplit(benchmark::State& state, const engine::FrameProfile& profile, int frames,
                             const std::string& prefix = "split_") {
    static const std::map<std::string, std::string> kPartOf = {
        {"PhysicsSystem", "physics"},        {"NavigationSystem", "navigation"}, {"NavMeshAgent", "navigation"},
        {"LineOfSight", "sight"},            {"SoldierBehavior", "behaviour"},   {"AnimatorSystem", "animation"},
        {"AnimationController", "animation"}, {"AimIKLite", "animation"},        {"IK", "animation"},
        {"PIK", "animation"}};
    std::map<std::string, double> microsPerFrame{{"physics", 0}, {"navigation", 0}, {"sight", 0},
                                                 {"behaviour", 0}, {"animation", 0}, {"rest", 0}};
    for (const auto& [name, seconds] : profile.secondsByName()) {
        const auto part = kPartOf.find(name);
        microsPerFrame[part == kPartOf.end() ? "rest" : part->second] += seconds * 1e6 / frames;
    }
    for (const auto& [part, micros] : microsPerFrame) state.counters[prefix + part + "_us"] = micros;
}

} // namespace bench
