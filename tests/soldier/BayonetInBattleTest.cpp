// The player's soldier bayoneted in the Farmland battle: the attack is seen through the scene's
// free camera from start to stab although the battle manager's camera check runs meanwhile, and
// the feed shows the soldier with his rifle and the knife icon over the player.

#include "battle/FarmlandFixture.h"

#include "battle/killfeed/FeedText.h"
#include "battle/killfeed/MsgTool.h"
#include "contracts/BattleHud.h"
#include "infantry/LineOfSight.h"
#include "infantry/SoldierBehavior.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace soldier_test {
namespace {

using BayonetInBattle = battle_test::FarmlandFixture;

TEST_F(BayonetInBattle, TheStabIsSeenThroughTheFreeCameraAndFedWithTheKnife) {
    startBattle(0);
    chooseWeapons("M1903", "M1911");
    deployAt("US_Base");
    soldier::PlayerController* player = soldier();
    ASSERT_NE(player, nullptr);
    seconds(3.5f); // The melee trigger arms 3 s after deployment.

    const engine::Vec3 stand  = player->transform().position();
    engine::Object*    ivan   = world.instantiate(engine::templateById("infantry_ru_rifleman"), stand + engine::Vec3(6, 0, 0),
                                                  engine::kIdentityRotation);
    auto*              brain  = ivan->getComponent<infantry::SoldierBehavior>();
    brain->SetName("Ivan");
    ivan->getComponentInChildren<infantry::LineOfSight>()->setEnabled(false); // He runs on without stopping to fire.
    frame();
    brain->OrderMove(stand);
    for (int i = 0; i < 600 && eventsOf("bayonet").empty(); ++i) frame();
    ASSERT_EQ(eventsOf("bayonet").size(), 1u) << "Ivan ran into the player";

    engine::Object& freeCamera = manager()->defCam->transform().root().object();
    frame();
    int framesShown = 0, framesBefore = 0;
    for (; player->MyHP > 0 && framesBefore < 120; ++framesBefore) {
        framesShown += freeCamera.activeSelf();
        frame();
    }
    EXPECT_EQ(player->MyHP, 0) << "the stab came";
    EXPECT_EQ(framesShown, framesBefore) << "the camera check left the free camera on throughout the attack";

    seconds(1.5f); // The feed's next tick.
    const engine::Color red  = contracts::kRedColor;
    const engine::Color blue = contracts::kBlueColor;
    bool                fed  = false;
    for (const auto& entry : manager()->tmpmsgTool) {
        battle::MsgTool* line = entry.get();
        if (!line || !line->object().activeInHierarchy() || line->s->text != battle::killerText("Ivan", red, "Type38")) continue;
        fed = true;
        EXPECT_EQ(line->d->text, battle::coloredName("Player", blue));
        EXPECT_EQ(line->ExtIcon->sprite.asset, manager()->GetExtIcon("CD")) << "with the knife icon";
    }
    EXPECT_TRUE(fed) << "the feed shows Ivan[Type38] over Player";
    EXPECT_EQ(eventsOf("player_death").size(), 1u);
}

} // namespace
} // namespace soldier_test
