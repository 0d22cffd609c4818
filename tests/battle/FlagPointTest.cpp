// Capture points on the real template in a world with physics and a navmesh: who the zone
// counts, the owner decision, the flag's lowering and raising, the capture notice and the point
// counts on the score bar, the vehicle spawners, the presence purge and the spawn point.

#include "TestHud.h"
#include "infantry/SoldierFixture.h"

#include "battle/capture/FlagMsg.h"
#include "battle/capture/zt_FlagPointMode.h"
#include "battle/score/ScoreBarTool.h"
#include "battle/spawn/SpawnItem.h"

#include "armour/ID_Settings_CS.h"
#include "infantry/SoldierBehavior.h"
#include "infantry/SoldierHealth.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>

namespace {

using battle::FlagState;
using battle::zt_FlagPointMode;
using battle_test::TestHud;
using engine::Object;
using engine::Vec3;
using nlohmann::json;
using Names = std::vector<std::string>;

constexpr const char* kUsRifleman = "infantry_us_rifleman";
constexpr const char* kRuRifleman = "infantry_ru_rifleman";
constexpr const char* kPointName  = "point_village_square";
constexpr float       kArrival    = 0.2236068f; ///< The cloth has arrived this close to its target (squared 0.05).
// Units are parked from here outwards, and cases that need a unit to leave send it to (40, 0, 40).
constexpr float       kOutside    = 40;         ///< Metres from the point: well outside its zone.

/// The kind of unit a case sends into the zone.
enum class Unit { UsSoldier, RuSoldier, UsTank, RuTank, Player };

// Builds the world around a capture point: a HUD stub with a notice template and a pool, a score
// bar with two texts, and helpers that make units, move them and step time. A case creates the
// point first, then makes units outside the zone and sends them in, so that the zone sees real
// physics entries. The inherited event log supplies the decision times from which the cases
// measure.
class FlagPoint : public infantry_test::SoldierFixture {
protected:
    TestHud*          hud        = spawn<TestHud>("Hud");
    Object*           pool       = world.createObject("MsgPool");
    engine::ui::Text* leftFlags  = nullptr;
    engine::ui::Text* rightFlags = nullptr;
    // Raised once by each call of make(), whatever the kind, so that names and parking places
    // never repeat within a case.
    int               made       = 0; ///< Units made so far, to name and park them apart.

    // The HUD needs its pool and notice template before a capture queues anything, so both are set
    // here. The score bar gets two fresh texts, which stay empty until it writes to them; the
    // capture case relies on that to tell "not counted yet" from "0".
    FlagPoint() {
        hud->pool   = pool->ref();
        hud->notice = &engine::defineTemplate("flag_test_notice", json::parse(R"({
            "name": "Notice",
            "components": [{"type": "FlagMsg", "k": "K", "d": "D", "uni": "Uni"}],
            "children": [
                {"name": "K", "components": [{"type": "Text"}]},
                {"name": "D", "components": [{"type": "Text"}]},
                {"name": "Uni", "components": [{"type": "Text"}]}]})"));
        auto* bar      = spawn<battle::ScoreBarTool>("ScoreBar");
        leftFlags      = world.createObject("LeftText", &bar->transform())->addComponent<engine::ui::Text>();
        rightFlags     = world.createObject("RightText", &bar->transform())->addComponent<engine::ui::Text>();
        bar->LeftText  = leftFlags->ref<engine::ui::Text>();
        bar->RightText = rightFlags->ref<engine::ui::Text>();
    }

    /// A capture point from the template, set up as a scene overrides it, started by one frame.
    zt_FlagPointMode* makePoint(const std::string& name, FlagState state, int nowTeam, const Vec3& at = Vec3(0.0f),
                                const std::function<void(zt_FlagPointMode&)>& beforeStart = {}) {
        // The "." entry addresses the root object, where the component is fetched below. State
        // goes in as its integer value because the description is plain JSON.
        const json description = {
            {"template", "battle_flag_point"},
            {"name", name},
            {"overrides",
             {{".", {{"zt_FlagPointMode", {{"State", int(state)}, {"NowTeam", nowTeam}, {"PointName", kPointName}}}}}}}};
        // The template id carries the point's name, so a case that creates several points must
        // name them differently.
        Object* o = world.instantiate(engine::defineTemplate("flag_test_" + name, description), at, engine::kIdentityRotation);
        auto*   p = o->getComponent<zt_FlagPointMode>();
        // Runs after the object exists but before its first frame, so references set here are
        // already in place when the point starts. The vehicle spawner case depends on this order.
        if (beforeStart) beforeStart(*p);
        frame();
        return p;
    }

    /// A unit of the kind, parked outside every zone; soldiers are kept from fighting.
    Object* make(Unit kind) {
        // The place is worked out before the counter rises: the first unit is "Unit1" at (40, 0,
        // -40), the second "Unit2" at (50, 0, -40). The spacing of 10 m keeps parked units from
        // touching.
        const Vec3        parked{kOutside + 10.0f * float(made), 0, -kOutside};
        const std::string name = "Unit" + std::to_string(++made);
        switch (kind) {
        case Unit::UsSoldier:
        case Unit::RuSoldier: {
            Object* soldier = spawnSoldier(kind == Unit::UsSoldier ? kUsRifleman : kRuRifleman, parked, name);
            soldier->getComponent<infantry::SoldierBehavior>()->setEnabled(false);
            return soldier;
        }
        case Unit::UsTank:
        case Unit::RuTank: return tank(name, kind == Unit::UsTank ? 0 : 1, parked);
        case Unit::Player: {
            // The player keeps the name its template gives it, not "UnitN", so cases compare the
            // lists with unit->name(). It is activated explicitly, and the frame lets its
            // components start before it is moved.
            Object* player = world.instantiate(engine::templateById("player_soldier"), parked, engine::kIdentityRotation);
            player->setActive(true);
            frame();
            return player;
        }
        }
        // Not reached for the listed kinds, since each case returns; it only gives the function a
        // value on every path.
        return nullptr;
    }

    /// A tank as the zone sees one: the identity on the root, the hull "MainBody" tagged with the
    /// side and carrying the body, and two hit colliders on the hull.
    Object* tank(const std::string& name, int side, const Vec3& at, const char* hullTag = nullptr) {
        // Passing `hullTag` replaces the tag that would follow from `side`, while Relationship
        // still holds the side. That allows a tank whose identity names a side but whose hull does
        // not.
        Object* root = world.createObject(name);
        root->transform().setPosition(at);
        root->addComponent<armour::ID_Settings_CS>()->Relationship = side;
        Object* hull = world.createObject("MainBody", &root->transform());
        hull->setTag(hullTag ? hullTag : side == 1 ? "RUGround" : "USGround");
        // A kinematic body without gravity stays exactly where the case puts it, yet still gives
        // the hull's colliders a body with which to enter the zone.
        auto* body        = hull->addComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity  = false;
        // Two boxes of the same size on different layers mean that one tank can enter the zone
        // more than once. With its centre at 1.2 and a height of 2, each box spans 0.2 to 2.2
        // above the root.
        for (const auto& [part, layer] : {std::pair{"Hull", engine::layer::kTankHull}, {"Armour", engine::layer::kTankArmour}}) {
            Object* o = world.createObject(part, &hull->transform());
            o->setLayer(layer);
            auto* box   = o->addComponent<engine::BoxCollider>();
            box->center = {0, 1.2f, 0};
            box->size   = {3, 2, 6};
        }
        frame();
        return root;
    }

    /// Puts the unit at `at`; the zone notices at the next physics step.
    void moveTo(Object* unit, const Vec3& at) {
        // A unit with a navigation agent is warped as well as moved, so that agent and transform
        // agree on its place. Tanks made here have no agent and take only the transform.
        if (auto* agent = unit->getComponent<engine::nav::NavMeshAgent>()) agent->warp(at);
        unit->transform().setPosition(at);
        frames(3);
    }
    // The offset applies to both x and z, so units line up on a diagonal: -2 puts one at (-2, 0,
    // -2) from the point. Different offsets keep units from standing inside each other.
    void enter(Object* unit, zt_FlagPointMode* p, float offset = 0) {
        moveTo(unit, p->transform().position() + Vec3(offset, 0, offset));
    }

    /// Steps frames until `done` holds: the game time then, or -1 after `limit` seconds.
    double runUntil(const std::function<bool()>& done, float limit) {
        // A frame always runs before the first check, so a condition that already holds is
        // reported one frame later. The result is exact only to a frame, which is why the timing
        // checks allow two. Game time is never negative, so callers detect a timeout by testing
        // for a value below 0.
        const double end = world.time().time + limit;
        while (world.time().time < end) {
            frame();
            if (done()) return world.time().time;
        }
        return -1;
    }

    static Object*       cloth(zt_FlagPointMode* p) { return p->Cloth.get(); }
    static engine::Color clothColor(zt_FlagPointMode* p) {
        return cloth(p)->getComponent<engine::render::MeshRenderer>()->drawnMaterial()->color;
    }
    static float height(zt_FlagPointMode* p) { return cloth(p)->transform().localPosition().y; }
    /// How far the cloth travels between the bottom and the top.
    static float pole(zt_FlagPointMode* p) { return p->NewFlagPoint.y - p->FlagPoint.y; }
    /// Game time of the first logged event of `type`, or -1.
    double firstTime(const std::string& type) const {
        // Later events of the same type are ignored. A case that sees several decisions therefore
        // measures from the first one.
        const auto found = eventsOf(type);
        return found.empty() ? -1 : found.front()["t"].get<double>();
    }
    static std::string text(const std::string& key) { return engine::text::service().text(key); }
    // The comparison includes the order of the names, so the expected lists must be written in the
    // order the units came in.
    static bool lists(zt_FlagPointMode* p, const Names& side0, const Names& side1) {
        return p->TeamList_0 == side0 && p->TeamList_1 == side1;
    }
};

struct CaptureCase {
    const char* name;
    Unit        unit;
    int         playerSide; ///< The battle manager's side of the player.
    int         side;       ///< The side the unit counts for.
};

class FreePointCapture : public FlagPoint, public ::testing::WithParamInterface<CaptureCase> {};

// Follows one capture from the entry to the score bar. All times count from the logged decision,
// not from the call that moved the unit, because the move itself takes several frames.
TEST_P(FreePointCapture, TheFirstUnitInRaisesTheFlagForItsSideAndTheTopCapturesIt) {
    const CaptureCase& c         = GetParam();
    // Has to be set before the unit enters. In the player case this value is 1 and the player is
    // expected to count for side 1; the other cases leave it at 0 and take their side from the
    // unit.
    holder()->PlayerRelationship = c.playerSide;
    zt_FlagPointMode*   p        = makePoint("Square", FlagState::Free, -1);
    Object*             unit     = make(c.unit);
    // Height and colour are read before the entry, as the reference for the later checks of how
    // far the cloth rose and whether it changed colour.
    const float         bottom   = height(p);
    const engine::Color neutral  = clothColor(p);
    ASSERT_GT(pole(p), 5.0f) << "the template's pole gives a raise of some seconds";

    enter(unit, p);
    const Names counted{unit->name()};
    EXPECT_TRUE(lists(p, c.side == 0 ? counted : Names{}, c.side == 1 ? counted : Names{}));
    EXPECT_EQ(p->doTeam, c.side);
    EXPECT_EQ(p->MoveType, battle::kFlagRaising);
    const double decided = firstTime("flag_move");
    ASSERT_GE(decided, 0);

    // At 1 unit per second, half the pole takes half its length in seconds: a pole of 8 would be
    // half climbed 4 s after the decision. Checking midway also shows that the colour changes
    // during the raise while the owner does not.
    const double halfway = runUntil([&] { return height(p) >= bottom + 0.5f * pole(p); }, 20);
    EXPECT_NEAR(halfway - decided, 0.5 * pole(p), 2 * kFrame) << "rises at 1 unit per second";
    EXPECT_EQ(p->State, FlagState::Free);
    EXPECT_EQ(p->NowTeam, -1) << "the owner changes only at the top";
    EXPECT_NE(clothColor(p), neutral);
    EXPECT_EQ(clothColor(p), c.side == 1 ? p->TeamMaterial_1 : p->TeamMaterial_0);

    const double captured = runUntil([&] { return p->NowTeam == c.side; }, 20);
    // The cloth counts as arrived once it is within kArrival of the top, so the capture comes
    // about 0.22 s before the full length would be covered at this speed.
    EXPECT_NEAR(captured - decided, pole(p) - kArrival, 2 * kFrame);
    EXPECT_EQ(p->State, FlagState::End);
    EXPECT_FALSE(p->CanMove);
    // The height must be exactly the top although arrival is accepted a little short of it: the
    // cloth is set onto its target when the move ends.
    EXPECT_FLOAT_EQ(height(p), p->NewFlagPoint.y);
    const auto captures = eventsOf("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0]["point"], "Square");
    EXPECT_EQ(captures[0]["PointName"], kPointName);
    EXPECT_EQ(captures[0]["side"], c.side);
    EXPECT_EQ(captures[0]["previous_side"], -1) << "nobody held it";
    ASSERT_EQ(settings()->MsgJobs.size(), 1u);
    // Taken as a copy, so that its texts can still be compared after the pool has shown the
    // notice.
    const contracts::MsgItem notice = settings()->MsgJobs.front();
    EXPECT_EQ(notice.Killer, text(c.side == 1 ? "team_jp" : "team_us"));
    EXPECT_EQ(notice.Target, text(kPointName));
    EXPECT_EQ(notice.KillTeam, c.side);
    EXPECT_EQ(leftFlags->text, "") << "the score bar's point counts wait for the notice";

    // The notice appears some frames after it was queued, and the point counts on the score bar
    // are expected only together with it. The counts below are therefore read after this wait, not
    // at the capture.
    ASSERT_GE(runUntil([&] { return pool->transform().childCount() > 0; }, 2), 0) << "the notice pool shows it";
    auto* shown = pool->transform().child(0)->object().getComponent<battle::FlagMsg>();
    EXPECT_EQ(shown->k->text, notice.Killer);
    EXPECT_EQ(shown->k->color, c.side == 1 ? TestHud::kRed : TestHud::kBlue);
    EXPECT_EQ(shown->d->text, text(kPointName));
    EXPECT_EQ(leftFlags->text, c.side == 0 ? "1" : "0");
    EXPECT_EQ(rightFlags->text, c.side == 1 ? "1" : "0");
}

// The generator turns each case's name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be unique, and the same holds for the other
// suites below.
INSTANTIATE_TEST_SUITE_P(Units, FreePointCapture,
                         ::testing::Values(CaptureCase{"usSoldier", Unit::UsSoldier, 0, 0},
                                           CaptureCase{"ruSoldier", Unit::RuSoldier, 0, 1},
                                           CaptureCase{"usTank", Unit::UsTank, 0, 0},
                                           CaptureCase{"ruTank", Unit::RuTank, 0, 1},
                                           CaptureCase{"playerOnSide1", Unit::Player, 1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// Losing a held point takes two moves: down at 3 units per second, then up again at 1. The second
// enemy arrives after the lowering has begun, and the time still counts from the first decision,
// so its entry must not restart the move.
TEST_F(FlagPoint, AHeldPointLostToTwoEnemiesLowersAtThreeUnitsPerSecondAndChangesHandsAtTheTop) {
    zt_FlagPointMode* p = makePoint("Square", FlagState::End, 0);
    EXPECT_FLOAT_EQ(height(p), p->NewFlagPoint.y) << "an owned point starts with its flag up";
    EXPECT_EQ(clothColor(p), p->TeamMaterial_0);
    Object* first  = make(Unit::RuSoldier);
    Object* second = make(Unit::RuSoldier);

    enter(first, p, -2);
    const double decided = firstTime("flag_move");
    enter(second, p, 2);
    EXPECT_TRUE(lists(p, {}, {first->name(), second->name()}));
    EXPECT_EQ(p->MoveType, battle::kFlagLowering);
    EXPECT_EQ(p->oldTeam, 0);

    const double bottom = runUntil([&] { return p->State == FlagState::Free; }, 20);
    // The way down also ends kArrival short of its target. With a pole of 8 that is (8 - 0.22) /
    // 3, about 2.6 s, against about 7.8 s for the raise that follows.
    EXPECT_NEAR(bottom - decided, (pole(p) - kArrival) / 3, 2 * kFrame);
    EXPECT_FLOAT_EQ(height(p), p->FlagPoint.y);
    EXPECT_EQ(p->NowTeam, 0) << "still held while the flag is down";
    EXPECT_EQ(clothColor(p), p->TeamMaterial_0);
    // The old colour is checked on the very frame that reaches the bottom and the new one a frame
    // later. An extra step before the earlier check would miss the change.
    frame();
    EXPECT_EQ(clothColor(p), p->TeamMaterial_1) << "recoloured as it starts to rise";
    EXPECT_TRUE(eventsOf("capture").empty());

    const double captured = runUntil([&] { return p->NowTeam == 1; }, 20);
    EXPECT_NEAR(captured - bottom, pole(p) - kArrival, 2 * kFrame);
    ASSERT_EQ(eventsOf("capture").size(), 1u);
    EXPECT_EQ(eventsOf("capture")[0]["side"], 1);
    EXPECT_EQ(eventsOf("capture")[0]["previous_side"], 0);
}

// Plays one battle for a point of side 0 in which the flag moves several times but always ends
// with its holder. A notice or a capture event must appear only when the owner really changes.
TEST_F(FlagPoint, AFlagRaisedAgainForTheSideHoldingThePointAnnouncesNothing) {
    zt_FlagPointMode* p      = makePoint("Square", FlagState::End, 0);
    // The offset runs on across all calls of send(): eleven tanks take the places from -10 to 10
    // in steps of 2, so none stands in another.
    float             offset = -10;
    const auto        send   = [&](Unit kind, int count) {
        for (int i = 0; i < count; ++i, offset += 2) enter(make(kind), p, offset);
    };
    // Collects what must still be true each time the flag has come to rest; the trace names the
    // stage in a failure message.
    const auto stillHeld = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(p->NowTeam, 0);
        EXPECT_EQ(p->State, FlagState::End);
        EXPECT_FALSE(p->CanMove);
        EXPECT_FLOAT_EQ(height(p), p->NewFlagPoint.y);
        EXPECT_EQ(clothColor(p), p->TeamMaterial_0);
        EXPECT_TRUE(eventsOf("capture").empty());
        EXPECT_TRUE(settings()->MsgJobs.empty());
        EXPECT_EQ(pool->transform().childCount(), 0u);
    };

    // One enemy against nobody: the holder's side has no unit in the zone, so the flag starts
    // down.
    send(Unit::RuTank, 1);
    ASSERT_EQ(p->MoveType, battle::kFlagLowering);
    send(Unit::UsTank, 3); // The holders count, but only an enemy's entry re-decides.
    send(Unit::RuTank, 1);
    EXPECT_EQ(p->MoveType, battle::kFlagRaising) << "three against two: back up from part-way";
    ASSERT_GE(runUntil([&] { return !p->CanMove; }, 10), 0);
    stillHeld("the holders came back while it was lowered");

    send(Unit::RuTank, 1); // Three against three: the flag goes on towards the holders.
    frames(2);
    stillHeld("an enemy evened the numbers at a raised flag");

    // Four against three gives the enemy the majority, and this time the flag is allowed to reach
    // the bottom before help comes.
    send(Unit::RuTank, 1);
    ASSERT_GE(runUntil([&] { return p->State == FlagState::Free; }, 5), 0) << "lowered to the bottom";
    // Brings the holders to six. The fifth enemy's entry then triggers the new decision, six
    // against five, and the flag rises from the bottom for side 0.
    send(Unit::UsTank, 3);
    send(Unit::RuTank, 1);
    ASSERT_GE(runUntil([&] { return !p->CanMove; }, 10), 0);
    stillHeld("raised again for the holders from the bottom");
}

// The first unit makes side 0 the leader, and the second only evens the count at one each. A tie
// keeps the earlier decision, so the flag goes on to the top for side 0.
TEST_F(FlagPoint, EqualNumbersKeepTheSideTheFlagIsGoingTo) {
    zt_FlagPointMode* p  = makePoint("Square", FlagState::Free, -1);
    Object*           us = make(Unit::UsSoldier);
    Object*           ru = make(Unit::RuSoldier);
    enter(us, p, -2);
    enter(ru, p, 2);
    EXPECT_TRUE(lists(p, {us->name()}, {ru->name()}));
    EXPECT_EQ(p->doTeam, 0);
    ASSERT_GE(runUntil([&] { return p->State == FlagState::End; }, 20), 0);
    EXPECT_EQ(p->NowTeam, 0);
    EXPECT_EQ(clothColor(p), p->TeamMaterial_0);
}

TEST_F(FlagPoint, EqualNumbersBeforeAnySideHasLedChangeNothing) {
    // The owner comes from the scene, so no side has led here yet.
    zt_FlagPointMode* p = makePoint("Square", FlagState::End, 0);
    // The holder's own soldier enters first and causes no decision; the enemy then makes it one
    // against one. With no earlier leader to fall back on, doTeam stays at -1.
    enter(make(Unit::UsSoldier), p, -2);
    enter(make(Unit::RuSoldier), p, 2);
    EXPECT_EQ(p->TeamList_0.size(), 1u);
    EXPECT_EQ(p->TeamList_1.size(), 1u);
    EXPECT_EQ(p->doTeam, -1);
    EXPECT_FALSE(p->CanMove) << "no raise for side -1";
    seconds(12);
    EXPECT_EQ(p->State, FlagState::End);
    EXPECT_EQ(p->NowTeam, 0);
    EXPECT_FLOAT_EQ(height(p), p->NewFlagPoint.y);
    EXPECT_TRUE(eventsOf("flag_move").empty());
    EXPECT_TRUE(settings()->MsgJobs.empty());
}

struct HeldCase {
    const char* name;
    Unit        unit;
    int         holder;
};

class OwnSideEntry : public FlagPoint, public ::testing::WithParamInterface<HeldCase> {};

// A unit has several colliders and each enters on its own, yet its name must appear once. Entries
// for the side that already holds the point must not start a move, so doTeam stays at -1.
TEST_P(OwnSideEntry, AUnitAlreadyCountedNeitherRaisesTheFlagAgainNorAnnouncesIt) {
    const HeldCase&   c    = GetParam();
    zt_FlagPointMode* p    = makePoint("Square", FlagState::End, c.holder);
    Object*           unit = make(c.unit);
    ASSERT_GE(unit->getComponentsInChildren<engine::Collider>().size(), 2u) << "its colliders enter one after another";
    enter(unit, p);
    moveTo(unit, p->transform().position() + Vec3(3, 0, 1)); // Moving about inside changes nothing either.
    seconds(3);
    EXPECT_EQ(c.holder == 1 ? p->TeamList_1 : p->TeamList_0, Names{unit->name()});
    EXPECT_EQ(p->doTeam, -1);
    EXPECT_FALSE(p->CanMove);
    EXPECT_TRUE(eventsOf("flag_move").empty());
    EXPECT_TRUE(eventsOf("capture").empty());
    EXPECT_TRUE(settings()->MsgJobs.empty());
}

INSTANTIATE_TEST_SUITE_P(Holders, OwnSideEntry,
                         ::testing::Values(HeldCase{"side0Soldier", Unit::UsSoldier, 0},
                                           HeldCase{"side1Soldier", Unit::RuSoldier, 1},
                                           HeldCase{"side1Tank", Unit::RuTank, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// Units are listed by the root's name, not by that of the hull. If all hulls counted as one
// "MainBody", the second tank would seem to be in already and the count would stay at one against
// one instead of two against one.
TEST_F(FlagPoint, EveryTankCountsThoughAllHullsAreNamedMainBody) {
    zt_FlagPointMode* p  = makePoint("Square", FlagState::Free, -1);
    Object*           ru = make(Unit::RuSoldier);
    enter(ru, p);
    EXPECT_EQ(p->doTeam, 1);
    // Its identity says side 0 but its hull is "Untagged", which shows that the tag decides
    // whether a tank counts at all.
    Object* left = tank("PlayerTankTmp", 0, {kOutside, 0, kOutside}, "Untagged");
    enter(left, p, -6);
    EXPECT_TRUE(p->TeamList_0.empty()) << "the tank the player left counts for nobody";

    Object* first  = make(Unit::UsTank);
    Object* second = make(Unit::UsTank);
    enter(first, p, 6);
    EXPECT_EQ(p->doTeam, 1) << "one tank against one soldier";
    enter(second, p, -12);
    EXPECT_TRUE(lists(p, {first->name(), second->name()}, {ru->name()}));
    EXPECT_EQ(p->doTeam, 0);
}

TEST_F(FlagPoint, AUnitLeavesWithItsLastColliderAndLeavingChangesNoOwner) {
    zt_FlagPointMode* p       = makePoint("Square", FlagState::Free, -1);
    Object*           soldier = make(Unit::UsSoldier);
    enter(soldier, p);
    ASSERT_GE(runUntil([&] { return p->NowTeam == 0; }, 20), 0);

    // At the zone's edge only the widest of the soldier's colliders that the zone meets still reaches in.
    Vec3 zoneMin, zoneMax;
    p->object().getComponent<engine::BoxCollider>()->worldBounds(zoneMin, zoneMax);
    const engine::CollisionMatrix& layers = world.system<engine::PhysicsSystem>().layerMatrix();
    // Returns the extent in x of each active collider whose layer meets the zone's layer; the
    // others can never enter it and would spoil the count below. It is called again after the move
    // because world bounds follow the soldier.
    const auto halfWidths = [&] {
        std::vector<std::pair<float, float>> spans;
        for (engine::Collider* c : soldier->getComponentsInChildren<engine::Collider>()) {
            if (!c->isActiveAndEnabled() || !layers.collides(p->object().layer(), c->object().layer())) continue;
            Vec3 lo, hi;
            c->worldBounds(lo, hi);
            spans.emplace_back(lo.x, hi.x);
        }
        return spans;
    };
    float widest = 0;
    for (const auto& [lo, hi] : halfWidths()) widest = std::max(widest, 0.5f * (hi - lo));
    // Puts the left edge of the widest collider 0.1 m inside the zone. With the zone ending at x =
    // 10 and a half width of 0.5, the soldier stands at 10.4 and that collider starts at 9.9,
    // while one of half width 0.3 starts at 10.1, outside.
    moveTo(soldier, {zoneMax.x + widest - 0.1f, 0, p->transform().position().z});
    const auto spans    = halfWidths();
    const long reaching = std::count_if(spans.begin(), spans.end(), [&](const auto& s) { return s.first < zoneMax.x; });
    // Guards the setup: the next check means something only if exactly one collider still reaches
    // into the zone.
    ASSERT_EQ(reaching, 1);
    EXPECT_EQ(p->TeamList_0, Names{soldier->name()});

    moveTo(soldier, {kOutside, 0, kOutside});
    EXPECT_TRUE(p->TeamList_0.empty());
    EXPECT_EQ(p->NowTeam, 0);
    EXPECT_EQ(p->State, FlagState::End);
}

struct GoneCase {
    const char* name;
    bool        killed; ///< Killed inside; otherwise removed from the scene.
};

class GoneWithoutExit : public FlagPoint, public ::testing::WithParamInterface<GoneCase> {};

// Neither death nor removal takes a unit off the list at once; the next entry clears out those
// that are gone before it decides. If the two old names still counted, the newcomer would face two
// against one and side 0 would stay ahead.
TEST_P(GoneWithoutExit, UnitsThatDiedOrVanishedInsideAreDroppedAtTheNextEntry) {
    zt_FlagPointMode* p = makePoint("Square", FlagState::Free, -1);
    Object*           a = make(Unit::UsSoldier);
    Object*           b = make(Unit::UsSoldier);
    enter(a, p, -3);
    enter(b, p, 3);
    EXPECT_EQ(p->TeamList_0.size(), 2u);
    for (Object* soldier : {a, b}) {
        if (GetParam().killed) healthOf(soldier)->TakeDamage(500, "", 1, "", "");
        else world.destroy(*soldier);
    }
    seconds(1);
    EXPECT_EQ(p->TeamList_0.size(), 2u) << "no exit came";

    Object* ru = make(Unit::RuSoldier);
    enter(ru, p);
    EXPECT_TRUE(lists(p, {}, {ru->name()}));
    EXPECT_EQ(p->doTeam, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneWithoutExit, ::testing::Values(GoneCase{"killed", true}, GoneCase{"removed", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FlagPoint, ALockedPointIgnoresEveryone) {
    zt_FlagPointMode* p = makePoint("Square", FlagState::Locked, -1);
    enter(make(Unit::UsSoldier), p, -3);
    enter(make(Unit::UsTank), p, 6);
    // Asks for a decision directly as well, so that the lock is checked in the decision itself and
    // not only at the zone's entry.
    p->UpdateFlag();
    seconds(8);
    EXPECT_TRUE(lists(p, {}, {}));
    EXPECT_FALSE(p->CanMove);
    EXPECT_EQ(p->State, FlagState::Locked);
    EXPECT_EQ(p->NowTeam, -1);
    EXPECT_FLOAT_EQ(height(p), p->FlagPoint.y);
}

// Uses three points far apart, so that a unit sent into one touches no other: one owned from the
// start, one left free and one captured during the case.
TEST_F(FlagPoint, VehicleSpawnersFollowTheHolderAtStartAndTenSecondsAfterEachDecision) {
    struct Spawners {
        Object *tank0, *jet0, *tank1, *jet1;
    };
    const auto spawners = [this](const std::string& point) {
        Spawners s{world.createObject(point + "Tank0"), world.createObject(point + "Jet0"), world.createObject(point + "Tank1"),
                   world.createObject(point + "Jet1")};
        // One spawner of each side starts closed. Either side's switch then has to open one and
        // close one: side 0 opens tank0 and closes tank1, side 1 opens jet1 and closes jet0.
        s.tank0->setActive(false);
        s.jet1->setActive(false);
        return s;
    };
    // Returns a callback for makePoint() that holds its own copy of the four pointers, so it stays
    // valid after this call ends.
    const auto wire = [](Spawners s) {
        return [s](zt_FlagPointMode& p) {
            p.Tank0SpawnObj = s.tank0->ref();
            p.Jet0SpawnObj  = s.jet0->ref();
            p.Tank1SpawnObj = s.tank1->ref();
            p.Jet1SpawnObj  = s.jet1->ref();
        };
    };
    const auto open = [](Spawners s) {
        return std::vector<bool>{s.tank0->activeSelf(), s.jet0->activeSelf(), s.tank1->activeSelf(), s.jet1->activeSelf()};
    };
    const std::vector<bool> asPlaced{false, true, true, false};

    const Spawners held = spawners("Held");
    makePoint("Held", FlagState::End, 1, {-60, 0, 0}, wire(held));
    EXPECT_EQ(open(held), (std::vector<bool>{false, false, true, true})) << "an owned point opens its side's at start";
    const Spawners idle = spawners("Idle");
    makePoint("Idle", FlagState::Free, -1, {60, 0, 60}, wire(idle));
    EXPECT_EQ(open(idle), asPlaced) << "a free point leaves them as the scene has them";

    const Spawners    taken = spawners("Taken");
    zt_FlagPointMode* p     = makePoint("Taken", FlagState::Free, -1, {0, 0, 0}, wire(taken));
    enter(make(Unit::UsSoldier), p);
    // The other two points never decide anything, so the first logged move belongs to this one.
    const double decided = firstTime("flag_move");
    ASSERT_GE(runUntil([&] { return p->NowTeam == 0; }, 20), 0);
    EXPECT_EQ(open(taken), asPlaced) << "captured, but the switch waits";
    // Tank0 was placed closed, so its opening marks the moment of the switch. The ten seconds run
    // from the decision, not from the capture, which has already happened by now.
    const double switched = runUntil([&] { return taken.tank0->activeSelf(); }, 10);
    EXPECT_NEAR(switched - decided, 10.0, 2 * kFrame);
    EXPECT_EQ(open(taken), (std::vector<bool>{true, true, false, false}));
}

TEST_F(FlagPoint, ItsSpawnPointIsOfferedOnlyWhileThePlayersSideHoldsIt) {
    zt_FlagPointMode* p      = makePoint("Square", FlagState::Free, -1);
    Object*           screen = world.createObject("MapScreen");
    Object*           item   = world.createObject("SpawnItem", &screen->transform());
    auto*             button = item->addComponent<engine::ui::Button>();
    item->addComponent<battle::SpawnItem>()->flagCtr = p->ref<zt_FlagPointMode>();
    // Turning the parent off and on makes the item go through its opening again, and the short
    // wait gives it time to refresh. An item without a CanvasGroup counts as visible.
    const auto offered = [&] {
        screen->setActive(false);
        screen->setActive(true); // The map screen opens again.
        seconds(0.3f);
        const auto* group = item->getComponent<engine::ui::CanvasGroup>();
        const bool  seen  = !group || (group->alpha > 0 && group->blocksRaycasts);
        return item->activeInHierarchy() && seen && button->interactable && engine::ui::groupsAllowInteraction(*item);
    };
    EXPECT_FALSE(offered()) << "nobody holds it";

    Object* us = make(Unit::UsSoldier);
    enter(us, p);
    ASSERT_GE(runUntil([&] { return p->NowTeam == 0; }, 20), 0);
    EXPECT_TRUE(offered());

    // The first soldier has to leave before the enemy comes. If he stayed, it would be one against
    // one, and the tie would keep the flag with side 0.
    moveTo(us, {kOutside, 0, kOutside});
    enter(make(Unit::RuSoldier), p);
    ASSERT_GE(runUntil([&] { return p->NowTeam == 1; }, 20), 0);
    EXPECT_FALSE(offered());
}

struct EndCase {
    const char* name;
    int         otherPointHolder;
    bool        ends;
};

class CaptureEndCheck : public FlagPoint, public ::testing::WithParamInterface<EndCase> {};

// With no squads left, the points decide whether the battle ends. In one case side 1 still holds
// the other point and nothing may end; in the other, side 0 holds both after the capture and
// exactly one end is recorded.
TEST_P(CaptureEndCheck, ACaptureRunsTheEliminationCheckAtOnce) {
    const EndCase& c          = GetParam();
    settings()->SquadsFielded = true; // The battle had squads; none of either side is left.
    makePoint("Other", FlagState::End, c.otherPointHolder, {-60, 0, 0});
    zt_FlagPointMode* p = makePoint("Square", FlagState::Free, -1);
    enter(make(Unit::UsSoldier), p);
    EXPECT_TRUE(hud->gameEnds.empty());
    // The limit of 9 s is part of the check: an end seen within it can come only from the capture,
    // not from the periodic check.
    ASSERT_GE(runUntil([&] { return p->NowTeam == 0; }, 9), 0) << "captured before the first periodic check at 10 s";
    EXPECT_EQ(hud->gameEnds, c.ends ? std::vector<int>{1} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(OtherPoint, CaptureEndCheck,
                         ::testing::Values(EndCase{"bothSidesHoldAPoint", 1, false}, EndCase{"oneSideHoldsThemAll", 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
