#pragma once
// How many threads a bake runs on: one per core this process may use, which under taskset,
// a container's CPU set or a CPU quota is fewer than the machine has.

#include <string_view>

namespace engine::nav::detail {

/// Cores this process may run on: the CPUs its affinity mask allows, fewer when its control
/// group's CPU quota allows less; at least 1.
int usableCores();

/// usableCores() from its parts: the CPUs the affinity mask allows (0 when unknown) and the
/// control group's quota as cgroup v2 writes it in cpu.max, "QUOTA PERIOD" or "max PERIOD"
/// (empty when there is none). A quota of 1.5 periods allows 2 cores.
int usableCores(int affinityCpus, std::string_view cpuMax);

/// Threads for baking `tiles` tiles: `requested` when above 0, else `cores`; never more than
/// there are tiles, and at least 1.
int bakeThreadCount(int requested, int tiles, int cores);

} // namespace engine::nav::detail
