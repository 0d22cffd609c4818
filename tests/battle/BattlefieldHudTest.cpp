// What each battlefield gives the battle manager for the player's hits and weapon slots: the
// blood, ground and metal impact effects, and the soldier HUD's slot pictures and frames, with
// the slot buttons asking the manager and nothing else.

#include "FarmlandFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace battle_test {
namespace {

class BattlefieldHud : public FarmlandFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BattlefieldHud, TheManagerHasItsImpactEffectsAndTheSlotButtonsTheirPictures) {
    loadScene(GetParam());
    frame();
    battle::CombatAssetHolder* holder = manager();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->bloodEf) << "soldier hits bleed";
    EXPECT_TRUE(holder->HitDefault);
    EXPECT_TRUE(holder->HitMetal);
    const std::string slots = hud::kCanvas + "PCtrUI/";
    EXPECT_EQ(holder->MainWp.get(), at(slots + "WeaponButton1/Picture")->getComponent<engine::ui::Image>());
    EXPECT_EQ(holder->GuestWp.get(), at(slots + "WeaponButton2/Picture")->getComponent<engine::ui::Image>());
    EXPECT_EQ(holder->Br1.get(), at(slots + "WeaponButton1/Highlight"));
    EXPECT_EQ(holder->Br2.get(), at(slots + "WeaponButton2/Highlight"));
    for (const char* button : {"WeaponButton1", "WeaponButton2"}) {
        SCOPED_TRACE(button);
        const auto& click = at(slots + button)->getComponent<engine::ui::Button>()->onClick;
        EXPECT_TRUE(click.bindings.empty());
        EXPECT_EQ(click.listenerCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Battlefields, BattlefieldHud, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "Farmland" : "Village"; });

} // namespace
} // namespace battle_test
