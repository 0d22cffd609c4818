// Kill badges: a kill by the player puts a badge on the stack, the badges already there slide
// to their stack positions through the badge animator, and each badge lasts 3 s.

#include "KillfeedFixture.h"

#include "battle/killfeed/MyKLib.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"

namespace killfeed_test {
namespace {

constexpr float kStackStep = 64.0f; ///< Canvas units between two stack positions in the badge's clips.

class KillBadges : public KillfeedScene {
protected:
    engine::Object* badge(const std::string& name) { return world.findByPath("/MobileCanvas/KillBadges/" + name); }
    std::string state(engine::Object* b) { return b->getComponent<engine::Animator>()->getCurrentStateInfo(0).name; }
    float x(engine::Object* b) { return b->getComponent<engine::ui::RectTransform>()->anchoredPosition.x; }
};

TEST_F(KillBadges, PlayerKillsStackUpAndOlderBadgesSlideAlong) {
    for (const char* victim : {"V1", "V2", "V3"}) kill(contracts::kPlayerAttackerName, 0, victim, 1);
    EXPECT_EQ(holder()->MKMsg.size(), 3u) << "one badge waits per kill by the player";
    seconds(0.3f);
    engine::Object* first = badge("MYK_0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(state(first), "MK");
    seconds(2.0f); // the second badge pushes the first to position 1, the third to position 2
    engine::Object* second = badge("MYK_1");
    engine::Object* third  = badge("MYK_2");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(holder()->MKMsg.empty());
    EXPECT_EQ(state(first), "MKMove_2");
    EXPECT_EQ(state(second), "MKMove_1");
    EXPECT_EQ(state(third), "MK");
    EXPECT_NEAR(x(first), -2 * kStackStep, 0.5f) << "the animator's pose places the badge";
    EXPECT_NEAR(x(second), -kStackStep, 0.5f);
    EXPECT_NEAR(x(third), 0.0f, 0.5f);
}

TEST_F(KillBadges, OnlyThePlayersKillsGetABadgeAndABadgeLastsThreeSeconds) {
    kill("Somebody", 0, "V1", 1);
    kill(contracts::kPlayerAttackerName, 0, "V2", 1);
    seconds(0.3f);
    ASSERT_NE(badge("MYK_0"), nullptr);
    EXPECT_EQ(badge("MYK_1"), nullptr);
    seconds(2.6f);
    EXPECT_NE(badge("MYK_0"), nullptr);
    seconds(0.3f);
    EXPECT_EQ(badge("MYK_0"), nullptr) << "removed 3 s after it appeared";
}

TEST_F(KillBadges, SetEfActivatesAndPlaysTheStateForItsNumber) {
    engine::Object* b = world.instantiate(engine::templateById("hud_feed_badge"), &at("/MobileCanvas/KillBadges")->transform());
    auto*           lib = b->getComponent<battle::MyKLib>();
    const std::pair<int, const char*> cases[] = {{0, "MK"}, {3, "MKMove_3"}, {4, "MKMove_4"}, {1, "MKMove_1"}, {7, "MKMove_1"}};
    for (const auto& [d, expected] : cases) {
        b->setActive(false);
        lib->SetEf(d);
        EXPECT_TRUE(b->activeSelf()) << d;
        seconds(0.5f);
        EXPECT_EQ(state(b), expected) << "SetEf(" << d << ")";
    }
    EXPECT_NEAR(x(b), -kStackStep, 0.5f) << "7 only activates: the badge stays where MKMove_1 put it";
}

TEST_F(KillBadges, AFullStackUnderAQuickRunDropsItsThirdBadgeAndCompacts) {
    for (int i = 0; i < 7; ++i) kill(contracts::kPlayerAttackerName, 0, "V" + std::to_string(i), 1);
    seconds(2.4f);
    EXPECT_EQ(at("/MobileCanvas/KillBadges")->getComponentsInChildren<battle::MyKLib>().size(), 4u) << "a full stack";
    seconds(1.4f); // the fifth badge came with two names still waiting; the first badge's time ran out
    engine::Object* dropped = badge("MYK_2");
    ASSERT_NE(dropped, nullptr) << "a dropped badge stays until its own 3 s are up";
    EXPECT_EQ(dropped->getComponent<battle::MyKLib>(), nullptr);
    EXPECT_EQ(badge("MYK_0"), nullptr);
    EXPECT_EQ(state(badge("MYK_1")), "MKMove_2");
    EXPECT_EQ(state(badge("MYK_3")), "MKMove_1");
    EXPECT_EQ(state(badge("MYK_4")), "MKMove_3");
}

} // namespace
} // namespace killfeed_test
