// The aircraft's damage receiver: hits, smoke and fire below half health, the kill record and
// score of a credited kill, the death mark, the wreck's removal and spin, names and OffCtr.

#include "AircraftFixture.h"

#include "contracts/BattleHud.h"

#include "engine/audio/AudioSource.h"

#include <glm/gtx/vector_angle.hpp>

namespace aircraft_test {
namespace {

using engine::Vec3;

class DamageManagerTest : public AircraftFixture {
protected:
    // A failed load is reported with its error text but does not stop the test, because
    // EXPECT_TRUE is not fatal; the returned reference then carries a null clip.
    static engine::AssetRef<engine::AudioClip> hitClip() {
        std::string error;
        auto        loaded = engine::AssetCache<engine::AudioClip>::get("explosion", error);
        EXPECT_TRUE(loaded) << error;
        return {"explosion", loaded};
    }
    engine::AudioSystem& audio() { return world.system<engine::AudioSystem>(); }
};

TEST_F(DamageManagerTest, StartTakesTheSideAndBodyAndPutsTheFireOut) {
    Plane p = plane("Yak", 1, {0.0f, 500.0f, 0.0f}, 100, true);
    // The fixture switches the aircraft on only after wiring its parts, so the fire is already
    // playing here and the first frame() is what lets the receiver put it out.
    EXPECT_TRUE(p.fire->isPlaying()) << "plays on awake until the receiver starts";
    frame();
    EXPECT_EQ(p.dm->Relationship, 1);
    EXPECT_EQ(p.dm->HPmax, 100);
    EXPECT_TRUE(p.dm->rg);
    EXPECT_EQ(p.dm->jetAI.get(), p.pilot);
    EXPECT_FALSE(p.fire->isPlaying());
}

// Each case hits a fresh aircraft of 100 HP once, so damage never adds up between rows. The
// threshold is 50: 50 damage leaves exactly half and no smoke, 51 leaves 49 and starts both
// effects. The 250 row shows that HP stops at 0 instead of going negative.
TEST_F(DamageManagerTest, HitsBelowHalfHealthSwitchOnSmokeAndFire) {
    struct Case {
        int  damage;
        int  hp;
        bool smoke, fire, dead;
    };
    const Case cases[] = {
        {49, 51, false, false, false},
        {50, 50, false, false, false}, // half health is not below half
        {51, 49, true, true, false},
        {99, 1, true, true, false},
        {100, 0, false, false, true}, // a wreck neither smokes nor burns from the hit
        {250, 0, false, false, true},
    };
    // Aircraft of earlier cases stay in the world, so each new one is placed 50 m further along x.
    float x = 0;
    for (const Case& c : cases) {
        Plane p = plane("Yak" + std::to_string(c.damage), 1, {x += 50.0f, 500.0f, 0.0f});
        frame();
        p.dm->ApplyDamage(c.damage, "Ace", 0, "M2", "Jgun");
        EXPECT_EQ(p.dm->HP, c.hp) << c.damage << " damage";
        EXPECT_EQ(p.smoke->activeSelf(), c.smoke) << c.damage << " damage";
        EXPECT_EQ(p.fire->isPlaying(), c.fire) << c.damage << " damage";
        EXPECT_EQ(p.wreck->activeSelf(), c.dead) << c.damage << " damage";
    }
}

TEST_F(DamageManagerTest, AHitSoundsWhereItLandsNotOnTheAircraft) {
    Plane p        = plane("Yak", 1, {30.0f, 400.0f, -20.0f});
    p.dm->HitSound = {hitClip()};
    frame();
    p.dm->ApplyDamage(10, "Ace", 0, "M2", "");
    ASSERT_EQ(audio().played().size(), 1u);
    const engine::PlayRecord& hit = audio().played().back();
    EXPECT_EQ(hit.clip, "explosion");
    EXPECT_EQ(hit.position, Vec3(30.0f, 400.0f, -20.0f));
    EXPECT_NE(hit.object, "Yak") << "played from a temporary object left behind";

    // The record of played sounds keeps growing, so a count still at 1 means the second hit added
    // nothing. Two hits of 10 leave 80 HP, so the silence comes from the empty list and not from
    // the aircraft being dead.
    p.dm->HitSound.clear();
    p.dm->ApplyDamage(10, "Ace", 0, "M2", "");
    EXPECT_EQ(audio().played().size(), 1u) << "no hit sounds, no sound";
}

// The same lethal hit is given by a named attacker, by the player and by no one. The first two
// post a feed line and two score rows, and the player also gets a badge. The uncredited kill posts
// none of these, yet its death event is still logged, with an empty cause.
TEST_F(DamageManagerTest, ALethalHitPostsTheKillOnceAndMarksTheName) {
    struct Case {
        std::string attacker;
        int         attackerSide;
        bool        record; ///< A feed line and score rows.
        size_t      badges; ///< Kill badges queued for the player.
    };
    const Case cases[] = {
        {"Ace", 0, true, 0},
        {"Player", 0, true, 1},
        {"", -1, false, 0},
    };
    for (const Case& c : cases) {
        // The holder, the store and the event log outlive a single case, so they are emptied
        // first; otherwise the counts below would include earlier kills.
        holder->msgs.clear();
        holder->MKMsg.clear();
        store->AllScore.clear();
        events.clear();
        Plane p = plane("Yak", 1, {10.0f, 320.0f, 5.0f});
        frame();
        p.dm->ApplyDamage(120, c.attacker, c.attackerSide, "M2", "Jgun");
        p.dm->ApplyDamage(120, c.attacker, c.attackerSide, "M2", "Jgun"); // a second hit on the wreck

        // A single mark after two lethal hits shows that the second one did not run the death
        // steps again; the feed and event counts below check the same.
        EXPECT_EQ(p.root->name(), "Yak (Die)") << "'" << c.attacker << "'";
        EXPECT_EQ(p.dm->HP, 0);
        ASSERT_EQ(holder->msgs.size(), c.record ? 1u : 0u) << "'" << c.attacker << "'";
        EXPECT_EQ(holder->MKMsg.size(), c.badges) << "'" << c.attacker << "'";
        EXPECT_EQ(store->AllScore.size(), c.record ? 2u : 0u) << "killer and victim rows";
        if (c.record) {
            const battle::MsgToolData& line = holder->msgs.front();
            EXPECT_EQ(line.sname, c.attacker);
            EXPECT_EQ(line.dname, "Yak") << "the name before the mark";
            EXPECT_EQ(line.wp, "M2");
            EXPECT_EQ(line.ext, holder->GetExtIcon("Jgun"));
            // The colours follow the sides: attacker side 0 is blue and victim side 1 is red.
            EXPECT_EQ(line.scolor, contracts::kBlueColor);
            EXPECT_EQ(line.dcolor, contracts::kRedColor);
        }
        const auto deaths = eventsOf("aircraft_death");
        ASSERT_EQ(deaths.size(), 1u) << "'" << c.attacker << "'";
        EXPECT_EQ(deaths[0]["name"], "Yak");
        EXPECT_EQ(deaths[0]["side"], 1);
        EXPECT_EQ(deaths[0]["cause"], c.attacker);
        EXPECT_EQ(deaths[0]["weapon"], "M2");
        // No frame runs between the hit and this check, so the logged position must equal the
        // spawn point exactly.
        EXPECT_EQ(deaths[0]["position"], nlohmann::json({10.0f, 320.0f, 5.0f}));
        world.destroyImmediate(*p.root);
    }
}

// Starting at 0 HP is not the same as being killed: the death steps never run, so the name gets no
// mark and the wreck stays hidden. A hit sound is set so that the empty sound record proves the
// hit was ignored.
TEST_F(DamageManagerTest, AnAircraftAtZeroHitPointsIgnoresDamage) {
    Plane p        = plane("Yak", 1, {0.0f, 500.0f, 0.0f}, 0);
    p.dm->HitSound = {hitClip()};
    frame();
    p.dm->ApplyDamage(50, "Ace", 0, "M2", "");
    EXPECT_EQ(p.root->name(), "Yak");
    EXPECT_EQ(p.dm->HP, 0);
    EXPECT_TRUE(holder->msgs.empty());
    EXPECT_TRUE(audio().played().empty());
    EXPECT_FALSE(p.wreck->activeSelf());
}

TEST_F(DamageManagerTest, TheWreckLosesItsPilotAndIsRemovedTenSecondsLater) {
    Plane p = plane("Yak", 1, {0.0f, 200.0f, 0.0f});
    frame();
    p.dm->ApplyDamage(100, "Ace", 0, "M2", "");
    EXPECT_FALSE(p.pilot->enabled());
    EXPECT_TRUE(p.wreck->activeSelf());
    // A Ref is held because the object is destroyed during the test; it turns false then, where a
    // raw pointer would dangle. The two waits check 0.1 s before and 0.1 s after the lifetime
    // ends.
    engine::Ref<engine::Object> wreck = p.root->ref();
    seconds(aircraft::kWreckLifetime - 0.1f);
    EXPECT_TRUE(wreck);
    seconds(0.2f);
    EXPECT_FALSE(wreck);
}

// Spinning is left to chance, so a group is tested rather than one wreck. At four in ten, about 5
// of 12 spin, and the odds that none does are 0.6^12, roughly 0.2 %. The fixture's fixed seed
// makes the result repeat from run to run.
TEST_F(DamageManagerTest, HighWrecksMaySpinDownAboutTheirForwardAxisUntilBelow150m) {
    constexpr int kWrecks = 12;
    std::vector<Plane> high;
    for (int i = 0; i < kWrecks; ++i) high.push_back(plane("High" + std::to_string(i), 0, {i * 40.0f, 400.0f, 0.0f}));
    Plane low = plane("Low", 0, {0.0f, 280.0f, 100.0f});
    frame();
    for (Plane& p : high) p.dm->ApplyDamage(100, "Ace", 1, "Type99", "");
    low.dm->ApplyDamage(100, "Ace", 1, "Type99", "");
    seconds(0.2f + 0.5f);

    int spinning = 0;
    for (Plane& p : high) {
        const engine::Transform& t = p.root->transform();
        EXPECT_NEAR(glm::length(t.forward() - engine::axis::kForward), 0.0f, 1e-4f) << "only the roll changes";
        // A roll leaves forward alone and tilts up, so an up vector more than 0.001 rad off
        // vertical counts as spinning.
        if (glm::angle(t.up(), engine::axis::kUp) > 1e-3f) ++spinning;
    }
    EXPECT_GT(spinning, 0);
    EXPECT_LT(spinning, kWrecks) << "about four wrecks in ten spin";
    EXPECT_NEAR(glm::length(low.root->transform().up() - engine::axis::kUp), 0.0f, 1e-6f) << "below 300 m no spin";

    // Rotations are recorded after the move with no frame between, so any change over the next ten
    // frames would come from a spin still running at 140 m. The comparison is exact because
    // nothing should turn the wrecks any more.
    for (Plane& p : high) p.root->transform().setPosition({0.0f, 140.0f, 0.0f});
    std::vector<engine::Quat> before;
    for (Plane& p : high) before.push_back(p.root->transform().rotation());
    frames(10);
    for (int i = 0; i < kWrecks; ++i) EXPECT_EQ(high[i].root->transform().rotation(), before[i]) << "the spin stops below 150 m";
}

// The wait has to come before InitOld, which renames the object to "Player"; RestOld can only
// bring back "Yak" because OldName has been filled by then.
TEST_F(DamageManagerTest, TheNameIsRememberedHalfASecondAfterStartAndRestored) {
    Plane p = plane("Yak", 1, {0.0f, 500.0f, 0.0f});
    frame();
    EXPECT_EQ(p.dm->OldName, "");
    seconds(0.5f);
    EXPECT_EQ(p.dm->OldName, "Yak");
    EXPECT_FALSE(p.dm->isPlayer);

    p.dm->InitOld(true);
    EXPECT_TRUE(p.dm->isPlayer);
    EXPECT_EQ(p.root->name(), "Player");
    p.dm->RestOld();
    EXPECT_EQ(p.root->name(), "Yak");
}

TEST_F(DamageManagerTest, OffCtrWithBothArgumentsOneUntagsAndGroundsTheAircraft) {
    struct Case {
        int  w, t;
        bool off;
    };
    // The {2, 2} row shows that equal arguments are not enough: both must be 1. The mixed rows
    // show that neither argument works alone.
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {2, 2, false}};
    for (const Case& c : cases) {
        Plane p = plane("Yak", 1, {0.0f, 500.0f, 0.0f});
        frame();
        p.dm->OffCtr(c.w, c.t);
        EXPECT_EQ(p.root->tag(), c.off ? "Untagged" : "RUAirVehicles") << c.w << ", " << c.t;
        EXPECT_EQ(p.pilot->enabled(), !c.off) << c.w << ", " << c.t;
        world.destroyImmediate(*p.root);
    }
}

} // namespace
} // namespace aircraft_test
