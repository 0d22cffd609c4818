// The health bar, its trailing background and the hit flashes.

#include "ManagerFixture.h"

#include <cmath>
#include <limits>

namespace battle_test {
namespace {

// Fed to UpdateHP below as health or maximum: whatever the input, the fill has to end up a real
// share between 0 and 1.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The fixture's constructor has already wired the holder when SetUp wakes it, and one frame is run
// so each test starts from a manager that is up and running.
class HealthBar : public ManagerFixture {
protected:
    void SetUp() override {
        wake();
        frame();
    }
    // Counts the active routines of the whole world, not just the health bar's, so the tests
    // compare it with a count taken beforehand instead of with zero.
    int routines() { return world.scheduler().activeCount(); }
};

TEST_F(HealthBar, FillsToTheHealthShareAndTheBackgroundCatchesUpForAnyInput) {
    struct Case {
        float       h, mh, fill;
        const char* what;
    } cases[] = {
        {50, 100, 0.5f, "half health"},
        {150, 100, 1.0f, "above the maximum"},
        {-20, 100, 0.0f, "below zero"},
        {-kInf, 100, 0.0f, "minus infinity"},
        {kInf, 100, 1.0f, "infinity"},
        {kNaN, 100, 0.0f, "not a number"},
        {30, 0, 0.0f, "a zero maximum"},
        {30, -5, 0.0f, "a negative maximum"},
        {30, kInf, 0.0f, "an infinite maximum"},
    };
    for (const Case& c : cases) {
        // Both bars go back to full so that no case passes on what the previous one left behind.
        // The longest fall is then 1.0 to 0.0, which takes one second, and the 1.5 s wait below
        // covers it.
        hpBar->fillAmount = hpBarBG->fillAmount = 1.0f;
        const int before = routines();
        holder->UpdateHP(c.h, c.mh, contracts::kSoldierIcon);
        EXPECT_FLOAT_EQ(hpBar->fillAmount, c.fill) << c.what;
        seconds(1.5f);
        EXPECT_FLOAT_EQ(hpBarBG->fillAmount, c.fill) << c.what;
        EXPECT_EQ(routines(), before) << c.what << ": the catch-up routine has ended";
    }
}

TEST_F(HealthBar, TheBackgroundFallsOneFullBarPerSecond) {
    // The target is 20 / 100 = 0.2. From a full bar, 0.4 s brings the background to about 1.0 -
    // 0.4 = 0.6, with a tolerance for frame steps. At 0.9 s an unchecked fall would be near 0.1,
    // so the exact 0.2 shows that it stops at the target.
    holder->UpdateHP(20, 100, contracts::kSoldierIcon);
    seconds(0.4f);
    EXPECT_NEAR(hpBarBG->fillAmount, 0.6f, 0.03f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(hpBarBG->fillAmount, 0.2f);

    holder->UpdateHP(90, 100, contracts::kSoldierIcon);
    frame();
    EXPECT_FLOAT_EQ(hpBarBG->fillAmount, 0.9f) << "a rise is shown at once";
}

TEST_F(HealthBar, EachUpdateRunsItsOwnCatchUp) {
    const int before = routines();
    holder->UpdateHP(80, 100, contracts::kSoldierIcon);
    holder->UpdateHP(60, 100, contracts::kSoldierIcon);
    // The second update does not replace the routine of the first. Both run side by side, and both
    // must have ended by 0.8 s, when the count is back where it began.
    EXPECT_EQ(routines(), before + 2);
    seconds(0.3f);
    EXPECT_LT(hpBarBG->fillAmount, 0.65f) << "two routines together bring the background down faster than one (0.7)";
    seconds(0.5f);
    EXPECT_EQ(routines(), before);
}

TEST_F(HealthBar, TheIconFollowsWhatTheBarIsFor) {
    // The third argument of UpdateHP picks the icon. Both 3 and 7 give the plane, so that icon is
    // not tied to a single value.
    const std::pair<int, const char*> cases[] = {{2, "tank"}, {3, "plane"}, {7, "plane"}, {1, "soldier"}};
    for (const auto& [d, icon] : cases) {
        holder->UpdateHP(100, 100, d);
        EXPECT_EQ(hpIcon->sprite.id, icon) << "d = " << d;
    }
}

TEST_F(HealthBar, FlashesShowAndFadeBackToRest) {
    holder->TankHit();
    EXPECT_FLOAT_EQ(tankHit->alpha, 1.0f);
    EXPECT_FLOAT_EQ(tankHit->transform().localScale().x, 2.2f);
    frames(6);
    EXPECT_LT(tankHit->transform().localScale().x, 2.2f) << "shrinking";
    frames(12);
    EXPECT_FLOAT_EQ(tankHit->alpha, 0.0f);
    EXPECT_EQ(tankHit->transform().localScale(), engine::Vec3(1.0f));

    // The checks fall at 0.9 s, inside the hold, and at 1.2 s, partway through the fade. The
    // second hit arrives mid-fade and must bring alpha back to exactly 1; 2.5 s then covers a
    // complete hold and fade.
    holder->ShowDgUI();
    seconds(0.9f);
    EXPECT_FLOAT_EQ(damage->alpha, 1.0f) << "held for a second";
    seconds(0.3f);
    EXPECT_GT(damage->alpha, 0.0f);
    EXPECT_LT(damage->alpha, 1.0f);
    holder->ShowDgUI();
    EXPECT_FLOAT_EQ(damage->alpha, 1.0f) << "a new hit starts the flash over";
    seconds(2.5f);
    EXPECT_FLOAT_EQ(damage->alpha, 0.0f);
}

} // namespace
} // namespace battle_test
