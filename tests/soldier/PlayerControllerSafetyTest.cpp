// The player's death and removal where the battle around him is missing or going: no battle
// manager in the scene, and a scene that unloads under a fallen soldier or with a last shot in
// flight.

#include "PlayerFixture.h"
#include "QuietBattleManager.h"

#include "support/WorldFixture.h"

#include "contracts/StoreKeys.h"

#include "engine/store/ProcessStore.h"

namespace soldier_test {
namespace {

/// What a battle manager was asked, kept by the test as the manager goes with its scene.
struct ManagerCalls {
    int kills = 0, dieScreens = 0, respawns = 0;
};

/// A battle manager that only records the calls the soldier makes of it.
class RecordingManager : public QuietBattleManager {
    BOCAGE_COMPONENT(RecordingManager)
public:
    ManagerCalls* calls = nullptr;

    void ShowMyDieUI() override { ++calls->dieScreens; }
    void OnRespawn() override { ++calls->respawns; }
    void FeedKill(const std::string&, int, const std::string&, int, const std::string&, const std::string&) override {
        ++calls->kills;
    }
};
BOCAGE_REGISTER(RecordingManager, QuietBattleManager) {}

/// A shell that bursts as its object is torn down, on a soldier of the same scene.
class LastShot : public engine::Component {
    BOCAGE_COMPONENT(LastShot)
public:
    engine::Ref<soldier::PlayerController> target;
    void OnDestroy() override {
        if (soldier::PlayerController* player = target.get()) player->AddDamage(200, "Nick", false, 1, "Type38", "");
    }
};
BOCAGE_REGISTER(LastShot, engine::Component) {}

class PlayerWithoutBattle : public testing_support::WorldFixture {
protected:
    PlayerWithoutBattle() { engine::store::instance().openInMemory(); }
};

TEST_F(PlayerWithoutBattle, WithoutABattleManagerTheSoldierStillDiesAndIsRemoved) {
    engine::store::instance().setInt(contracts::keys::kWeather, 1);
    engine::store::instance().setInt(contracts::keys::kTime, 1);
    soldier::PlayerController* player = makeSoldier(world);
    frame();
    player->AddDamage(30, "Nick", true, 1, "Type38", "CD");
    EXPECT_EQ(player->MyHP, 70);
    player->AddDamage(70, "Nick", false, 1, "Type38", "");
    EXPECT_EQ(player->object().name(), "Player (Die)");
    EXPECT_FALSE(player->PlayerMNv->activeSelf());
    seconds(6.1f);
    EXPECT_EQ(world.findFirst<soldier::PlayerController>(true), nullptr) << "removed all the same";
}

class PlayerInUnloadingScene : public testing_support::WorldFixture {
protected:
    ManagerCalls calls;

    PlayerInUnloadingScene() { engine::store::instance().openInMemory(); }

    /// The manager's object comes after the soldier's among the scene's roots, so it is still
    /// there while the soldier is torn down.
    void addManager() {
        engine::Object* o = world.createObject("BattleManager");
        o->setActive(false);
        o->addComponent<RecordingManager>()->calls = &calls;
        o->setActive(true);
    }
};

TEST_F(PlayerInUnloadingScene, AFallenSoldierGoingWithItsSceneBringsNoLoadoutBack) {
    soldier::PlayerController* player = makeSoldier(world);
    addManager();
    frame();
    player->AddDamage(100, "Nick", false, 1, "Type38", "");
    ASSERT_EQ(calls.kills, 1);
    seconds(2.0f); // the death camera still falls when the player leaves the battle
    world.destroyScene();
    EXPECT_EQ(calls.respawns, 0) << "no loadout screen for a scene that is going";
    EXPECT_EQ(calls.dieScreens, 0);
}

TEST_F(PlayerInUnloadingScene, AShotBurstingAsTheSceneUnloadsKillsNoOne) {
    auto* shell = spawn<LastShot>("Shell");
    soldier::PlayerController* player = makeSoldier(world);
    shell->target = player->ref<soldier::PlayerController>();
    addManager();
    frame();
    world.destroyScene();
    EXPECT_EQ(calls.kills, 0) << "no kill line, no score";
    EXPECT_EQ(calls.respawns, 0);
}

} // namespace
} // namespace soldier_test
