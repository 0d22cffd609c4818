// The player's soldier killed in the Farmland battle: the feed line in the two sides' colours,
// the fallen soldier's name and stopped movement, his removal after 6 s, the loadout screen and
// the death count.

#include "battle/FarmlandFixture.h"

#include "battle/killfeed/FeedText.h"
#include "battle/killfeed/MsgTool.h"
#include "contracts/BattleHud.h"

#include "soldier/movement/MovementBehaviour.h"

#include "engine/ui/Text.h"

#include <algorithm>

namespace soldier_test {
namespace {

class PlayerInBattle : public battle_test::FarmlandFixture {
protected:
    /// The feed lines showing now, as killer part and victim part.
    std::vector<std::pair<std::string, std::string>> feedShown() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& entry : manager()->tmpmsgTool)
            if (battle::MsgTool* line = entry.get(); line && line->object().activeInHierarchy())
                out.emplace_back(line->s->text, line->d->text);
        return out;
    }
};

TEST_F(PlayerInBattle, KilledByAnEnemyHeIsFedFallenAndRemovedAndTheLoadoutReturns) {
    startBattle(0);
    chooseWeapons("M1903", "M1911");
    deployAt("US_Base");
    soldier::PlayerController* player = soldier();
    ASSERT_NE(player, nullptr);
    const engine::Ref<engine::Object> body = player->object().ref();

    auto* movement = player->object().getComponent<soldier::MovementBehaviour>();
    ASSERT_NE(movement, nullptr) << "the shipped soldier walks";
    ASSERT_TRUE(movement->enabled());

    player->AddDamage(100, "Nick", false, 1, "Type38", "");
    EXPECT_EQ(player->object().name(), "Player (Die)");
    EXPECT_FALSE(movement->enabled()) << "the fallen soldier moves no more";
    seconds(2.5f); // the feed's first look, then one more tick
    const std::pair<std::string, std::string> line{battle::killerText("Nick", contracts::kRedColor, "Type38"),
                                                   battle::coloredName("Player", contracts::kBlueColor)};
    const auto lines = feedShown();
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
        << "the feed shows Nick[Type38] in red and Player in blue";
    EXPECT_TRUE(body) << "the fallen soldier lies there for now";
    EXPECT_FALSE(shown(battle_test::hud::kLoadout));

    seconds(3.6f);
    EXPECT_FALSE(body) << "6 s after his death he is gone";
    EXPECT_TRUE(shown(battle_test::hud::kLoadout));
    EXPECT_EQ(manager()->MyD, 1);
}

} // namespace
} // namespace soldier_test
