// The bake's thread count follows the cores the process may use, not the cores the machine has.

#include "tests/support/CaseName.h"

#include "engine/nav/detail/BakeThreads.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <string>

using engine::nav::detail::bakeThreadCount;
using engine::nav::detail::usableCores;

namespace {

// `affinity` is the number of CPUs in the mask, `cpuMax` the text of cpu.max as quota and period,
// and `cores` the expected result.
struct CoresCase {
    const char* name;
    int         affinity;
    const char* cpuMax;
    int         cores;
};

class NavUsableCores : public ::testing::TestWithParam<CoresCase> {};

TEST_P(NavUsableCores, TakeTheFewerOfTheAffinityMaskAndTheQuota) {
    EXPECT_EQ(usableCores(GetParam().affinity, GetParam().cpuMax), GetParam().cores)
        << GetParam().affinity << " CPUs, cpu.max \"" << GetParam().cpuMax << "\"";
}

// The quota divided by the period is rounded up: 150000 / 100000 is 1.5 and gives 2. A quota of
// eight cores still yields to an affinity of 1. "max", empty or unreadable text and a zero quota
// set no limit, and the result never drops below 1.
INSTANTIATE_TEST_SUITE_P(Limits, NavUsableCores,
                         ::testing::Values(CoresCase{"NoControlGroupQuota", 15, "", 15},
                                           CoresCase{"GroupWithoutQuota", 15, "max 100000", 15},
                                           CoresCase{"TwoCoresWorth", 15, "200000 100000", 2},
                                           CoresCase{"ACoreAndAHalfRoundsUp", 15, "150000 100000", 2},
                                           CoresCase{"HalfACoreStillBakes", 15, "50000 100000", 1},
                                           CoresCase{"TasksetToOneCore", 1, "800000 100000", 1},
                                           CoresCase{"AffinityUnknown", 0, "", 1},
                                           CoresCase{"UnreadableQuotaIsNone", 4, "garbage", 4},
                                           CoresCase{"ZeroQuotaIsNone", 4, "0 100000", 4}),
                         testing_support::CaseName());

TEST(NavBakeThreads, FollowTheAffinityOfTheProcess) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // CPU 0 may be outside the allowed mask, so the first CPU that is in it is used for pinning.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = usableCores();
    // The old mask is restored before the result is checked, so a wrong count cannot leave later
    // tests pinned to one CPU.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1) << "as under taskset -c " << first;
    // The count may be lower than the mask, since a quota can reduce it further.
    EXPECT_LE(usableCores(), CPU_COUNT(&all));
}

TEST(NavBakeThreads, AskedForCountWinsButNeverPassesTheTiles) {
    // The arguments are the count asked for (0 for none), the tiles and the usable cores. Asking
    // for 6 wins over 4 cores, 3 tiles hold 8 cores down to 3, and no tiles at all still give one
    // thread.
    EXPECT_EQ(bakeThreadCount(0, 100, 4), 4);
    EXPECT_EQ(bakeThreadCount(6, 100, 4), 6);
    EXPECT_EQ(bakeThreadCount(0, 3, 8), 3);
    EXPECT_EQ(bakeThreadCount(0, 0, 8), 1);
}

} // namespace
