// The bake's thread count follows the cores the process may use, not the cores the machine has.

#include "engine/nav/detail/BakeThreads.h"

#include <gtest/gtest.h>

#include <sched.h>

using engine::nav::detail::bakeThreadCount;
using engine::nav::detail::usableCores;

namespace {

struct CoresCase {
    int         affinity;
    const char* cpuMax;
    int         cores;
};

class NavUsableCores : public ::testing::TestWithParam<CoresCase> {};

TEST_P(NavUsableCores, TakeTheFewerOfTheAffinityMaskAndTheQuota) {
    EXPECT_EQ(usableCores(GetParam().affinity, GetParam().cpuMax), GetParam().cores)
        << GetParam().affinity << " CPUs, cpu.max \"" << GetParam().cpuMax << "\"";
}

INSTANTIATE_TEST_SUITE_P(Limits, NavUsableCores,
                         ::testing::Values(CoresCase{15, "", 15},               // no control group quota
                                           CoresCase{15, "max 100000", 15},     // a group without a quota
                                           CoresCase{15, "200000 100000", 2},   // two cores' worth
                                           CoresCase{15, "150000 100000", 2},   // a core and a half rounds up
                                           CoresCase{15, "50000 100000", 1},    // half a core still bakes
                                           CoresCase{1, "800000 100000", 1},    // taskset to one core
                                           CoresCase{0, "", 1},                 // affinity unknown
                                           CoresCase{4, "garbage", 4},          // an unreadable quota is none
                                           CoresCase{4, "0 100000", 4}));

TEST(NavBakeThreads, FollowTheAffinityOfTheProcess) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = usableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1) << "as under taskset -c " << first;
    EXPECT_LE(usableCores(), CPU_COUNT(&all));
}

TEST(NavBakeThreads, AskedForCountWinsButNeverPassesTheTiles) {
    EXPECT_EQ(bakeThreadCount(0, 100, 4), 4);
    EXPECT_EQ(bakeThreadCount(6, 100, 4), 6);
    EXPECT_EQ(bakeThreadCount(0, 3, 8), 3);
    EXPECT_EQ(bakeThreadCount(0, 0, 8), 1);
}

} // namespace
