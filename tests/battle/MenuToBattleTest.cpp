// A whole visit played with one finger from the main menu: choose side and strength, start the
// Farmland battle, choose weapons and a spawn point, deploy, pause, self-destroy.

#include "FarmlandFixture.h"

namespace battle_test {
namespace {

using engine::Object;

class MenuToBattle : public FarmlandFixture {
protected:
    static constexpr float kLoadTimeout = 10.0f; ///< Seconds the menu may take to open the map.

    /// Opens a drop-down of the settings panel and picks option `index` from its list.
    void pick(const std::string& dropdown, int index) {
        tap("/Canvas/WarUI/" + dropdown);
        tap("/Canvas/Dropdown List/List/Item " + std::to_string(index));
    }
};

TEST_F(MenuToBattle, FromTheMenuToADeployedSoldierAndBack) {
    loadScene(0);
    frame();
    ASSERT_EQ(world.scenes().activeSceneName(), "MainMenu");
    tap("/Canvas/MainUI/SettingsButton");
    pick("TeamDropdown", 1);
    pick("BotNumDropdown", 2);
    tap("/Canvas/WarUI/BackButton");
    tap("/Canvas/MainUI/MapButton");
    tap("/Canvas/MapUI/Map1");
    tap("/Canvas/MapUI/PlayButton");
    for (float waited = 0; waited < kLoadTimeout && world.scenes().activeSceneName() != "Farmland"; waited += kFrame) frame();
    ASSERT_EQ(world.scenes().activeSceneName(), "Farmland");
    frame();

    battle::CombatAssetHolder* holder = manager();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->PlayerRelationship, 1);
    EXPECT_EQ(holder->BotNum, 4);
    Object* defaultCamera = at("/DefaultCamera");
    EXPECT_TRUE(defaultCamera->activeSelf()) << "the overhead view while the player chooses";
    EXPECT_TRUE(shown(hud::kLoadout));

    chooseWeapons("Type38", "Bazooka");
    EXPECT_FALSE(shown(hud::kLoadout));
    EXPECT_TRUE(shown(hud::kMap));
    deployAt("RU_Base");
    EXPECT_FALSE(shown(hud::kMap));
    soldier::PlayerController* player = soldier();
    ASSERT_NE(player, nullptr);
    const engine::Vec3 node = at(hud::spawnNode("RU_Base"))->transform().position();
    EXPECT_LT(engine::math::distance(player->transform().position(), node), 1e-3f) << "standing at the spawn node";
    EXPECT_EQ(player->object().name(), "Player");
    EXPECT_FALSE(defaultCamera->activeSelf());
    seconds(3.0f);
    EXPECT_FALSE(defaultCamera->activeSelf()) << "the camera check leaves the player's camera alone";
    EXPECT_TRUE(shown(hud::kCanvas + "FPSUINode/FPSUI")) << "the soldier HUD";

    tap(hud::kPause);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(shown(hud::kCanvas + "PSUI"));
    tap(hud::kResume);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(shown(hud::kCanvas + "PSUI"));

    tap(hud::kSelfDestroy);
    EXPECT_EQ(player->MyHP, 0);
    seconds(6.2f);
    EXPECT_TRUE(shown(hud::kLoadout)) << "the loadout screen returns";
    EXPECT_EQ(soldier(), nullptr);
}

} // namespace
} // namespace battle_test
