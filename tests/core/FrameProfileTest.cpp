// A profile attached to a world times its frames by system, by component type and routines,
// and stops taking time once it is detached.

#include "Probe.h"
#include "support/WorldFixture.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Subsystem.h"

#include <gtest/gtest.h>

namespace {

struct Ticker : engine::Subsystem {
    int  ticks = 0;
    void preUpdate(engine::World&) override { ++ticks; }
};

class FrameProfileTest : public testing_support::WorldFixture {};

TEST_F(FrameProfileTest, TimesSystemsComponentsAndRoutinesOnlyWhileAttached) {
    world.system<Ticker>();
    world.createObject("Probe")->addComponent<probe::Probe>();
    engine::FrameProfile profile;
    world.setProfile(&profile);
    for (int i = 0; i < 3; ++i) world.step(0.02f);
    const auto seconds = profile.secondsByName();
    for (const char* entry : {"Ticker", "Probe", "routines"}) {
        ASSERT_TRUE(seconds.contains(entry)) << entry;
        EXPECT_GT(seconds.at(entry), 0.0) << entry;
    }

    world.setProfile(nullptr);
    world.step(0.02f);
    EXPECT_EQ(profile.secondsByName(), seconds);
    EXPECT_EQ(world.system<Ticker>().ticks, 4);
}

} // namespace
