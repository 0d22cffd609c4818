// The game controller over real ground: its two target areas, the squad orders drawn round them,
// the commanders it starts, and what it does on a map without ground.

#include "BattleFixture.h"

#include "infantry/GameController.h"
#include "infantry/Commander.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace battle_test {
namespace {

using infantry::GameController;
using infantry::STeam;

// Sets up a flat ground, a controller and commanders for each case. Areas and orders are placed on
// whatever ground is found below them, so leaving out addGround() gives the map without ground.
class GameControllerTest : public BattleFixture {
protected:
    // Differs from zero so that a point on the ground cannot be confused with the zero vector that
    // stands for no area.
    static constexpr float kGroundTop = 12.0f; ///< m

    void addGround() {
        engine::Object* ground = world.createObject("Ground");
        // The box is 1 m thick, so its centre lies half a metre below the top, at 11.5. It reaches
        // 1000 m each way, past the farthest area at 750 m.
        ground->transform().setPosition({0, kGroundTop - 0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
    }
    GameController* controller() { return spawn<GameController>("Game_Controller"); }
    infantry::Commander* commander(int side, STeam team) {
        auto* c         = spawn<infantry::Commander>(std::string("Commander_") + infantry::teamName(team));
        c->Relationship = side;
        c->Team         = team;
        return c;
    }
    int logged(const std::string& text) const {
        return int(std::count_if(logLines.begin(), logLines.end(),
                                 [&text](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(GameControllerTest, TheTargetAreasLieOnTheGroundBehindAndAheadOfOneCentre) {
    addGround();
    GameController* gc = controller();
    // The centre is drawn at random, so twenty fixed seeds give varied yet repeatable places. With
    // the centre's z within 500 m of the origin and 250 m added each way, the areas stay between
    // -750 and 750.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::random::seed(seed);
        gc->RefreshSpawns(false);
        const engine::Vec3 back = gc->gerSpawn, front = gc->sovSpawn;
        EXPECT_NEAR(back.y, kGroundTop, 1e-3f);
        EXPECT_NEAR(front.y, kGroundTop, 1e-3f);
        EXPECT_FLOAT_EQ(front.x, back.x);
        EXPECT_LE(std::abs(back.x), 500.0f);
        EXPECT_NEAR(front.z - back.z, 500.0f, 1e-3f) << "250 m either side of the centre";
        EXPECT_GE(back.z, -750.0f);
        EXPECT_LE(front.z, 750.0f);
    }
    EXPECT_EQ(logged("Something went wrong"), 0);
}

TEST_F(GameControllerTest, OrdersForTheTeamGerGoToTheFrontAreaAndEveryOtherTeamsToTheRearOne) {
    addGround();
    GameController* gc = controller();
    gc->gerSpawn       = {100, kGroundTop, -300};
    gc->sovSpawn       = {-100, kGroundTop, 300};
    for (STeam team : {STeam::US, STeam::JP, STeam::USS, STeam::GER}) {
        // Only the x of an order varies, by up to 250 m. For US that gives -150 to 350 at z =
        // -300, and for GER -350 to 150 at z = 300.
        const engine::Vec3 base = team == STeam::GER ? gc->sovSpawn : gc->gerSpawn;
        for (int i = 0; i < 20; ++i) {
            const engine::Vec3 target = gc->GetTarget(infantry::teamName(team));
            EXPECT_FLOAT_EQ(target.z, base.z) << infantry::teamName(team);
            EXPECT_NEAR(target.y, kGroundTop, 1e-3f);
            EXPECT_LE(std::abs(target.x - base.x), 250.0f);
        }
    }
}

TEST_F(GameControllerTest, OnAMapWithoutGroundTheAreasAreNoneAndOrdersGiveUp) {
    GameController* gc = controller();
    gc->RefreshSpawns(false);
    EXPECT_EQ(gc->gerSpawn, engine::Vec3(0.0f));
    EXPECT_EQ(gc->sovSpawn, engine::Vec3(0.0f));
    EXPECT_EQ(logged("Something went wrong when creating spawns!"), 1);

    // Set by hand to a place other than zero, so that getting it back shows the fallback to the
    // area and not an empty result.
    gc->gerSpawn = {50, 20, -50};
    EXPECT_EQ(gc->GetTarget("US"), gc->gerSpawn) << "the area itself, after the bounded tries";
    EXPECT_EQ(logged("GetTarget: no ground found near the target area of team US"), 1);
}

TEST_F(GameControllerTest, StartHandsItselfToEveryCommanderWhichFaceTheirWayAcrossTheMap) {
    addGround();
    infantry::Commander* us  = commander(0, STeam::US);
    infantry::Commander* ger = commander(1, STeam::GER);
    GameController*      gc  = controller();
    // The controller gathers the commanders when it starts, in this frame, so they have to exist
    // before it.
    frame();

    ASSERT_EQ(gc->commanders.size(), 2u);
    for (infantry::Commander* c : {us, ger}) EXPECT_EQ(c->controller.get(), gc);
    const engine::Vec3 usFacing  = us->startRotation * engine::axis::kForward;
    const engine::Vec3 gerFacing = ger->startRotation * engine::axis::kForward;
    EXPECT_NEAR(usFacing.z, -1.0f, 1e-4f);
    EXPECT_NEAR(gerFacing.z, 1.0f, 1e-4f);
}

} // namespace
} // namespace battle_test
