/*
 * Works out how many threads a bake may use from what the system lets this process have.
 * usableCores() without arguments reads the affinity mask and the cgroup files and hands both to
 * the two-argument overload, which does only arithmetic. bakeThreadCount() then fits the wish or
 * the core count to the number of tiles.
 */
#include "engine/nav/detail/BakeThreads.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sched.h>
#include <string>

namespace engine::nav::detail {

namespace {
/// Whole number at the start of `text`, skipping leading blanks; false when there is none.
bool leadingNumber(std::string_view& text, long long& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Fails on "max 100000" at the "m", so a group without a quota keeps the affinity count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(size_t(end - text.data()));
    return true;
}

// A file that is missing or unreadable gives an empty string, which the callers take as no quota.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string   line;
    std::getline(in, line);
    return line;
}

/// The quota in cpu.max form, from cgroup v2 or else from cgroup v1's two files.
std::string cgroupCpuMax() {
    if (std::string v2 = firstLine("/sys/fs/cgroup/cpu.max"); !v2.empty()) return v2;
    const std::string quota = firstLine("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const std::string period = firstLine("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (quota.empty() || period.empty() || quota.front() == '-') return ""; // -1: no quota
    return quota + " " + period;
}
} // namespace

int usableCores(int affinityCpus, std::string_view cpuMax) {
    int       cores = std::max(1, affinityCpus);
    long long quota = 0, period = 0;
    // "150000 100000" gives (150000 + 99999) / 100000 = 2 cores.
    if (leadingNumber(cpuMax, quota) && leadingNumber(cpuMax, period) && quota > 0 && period > 0)
        cores = int(std::min<long long>(cores, (quota + period - 1) / period));
    return std::max(1, cores);
}

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int affinity = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    return usableCores(affinity, cgroupCpuMax());
}

int bakeThreadCount(int requested, int tiles, int cores) {
    // The upper bound is raised to 1 because std::clamp needs its low bound no higher than its
    // high one.
    return std::clamp(requested > 0 ? requested : cores, 1, std::max(1, tiles));
}

} // namespace engine::nav::detail
