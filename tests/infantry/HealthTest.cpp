// A soldier's health on the real templates in a world with physics: the hurt reaction, the kill
// record and score, the death sequence down to the removal of the body, the ban, and the voice
// lines that a death silences.

#include "SoldierFixture.h"

#include "infantry/AimIKLite.h"
#include "infantry/IK.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

using infantry::SoldierHealth;

namespace {

// The colours expected in the kill feed. Their channels are 8-bit values divided by 255: blue is
// 41, 95, 154 and red is 135, 48, 48.
const engine::Color kBlue{0.16078432f, 0.37254903f, 0.6039216f, 1.0f};
const engine::Color kRed{0.5294118f, 0.1882353f, 0.1882353f, 1.0f};

constexpr const char* kUsRifleman = "infantry_us_rifleman";
constexpr const char* kRuRifleman = "infantry_ru_rifleman";

// Compares all four channels, alpha included. The tolerance of 0.0001 is far below one 8-bit step
// of about 0.0039, so neighbouring shades still count as different.
bool sameColor(const engine::Color& a, const engine::Color& b) { return glm::all(glm::lessThan(glm::abs(a - b), engine::Color(1e-4f))); }

class Health : public infantry_test::SoldierFixture {
protected:
    // Must stay declared before health, because members are initialised in the order of their
    // declaration and health is looked up on this soldier.
    engine::Object* soldier = spawnSoldier(kUsRifleman, {0, 0, 0}, "Baker");
    SoldierHealth*  health  = healthOf(soldier);

    engine::Animator* animator() { return health->aminaattori.get(); }
    /// Every collider of the soldier's tree, inactive objects included.
    std::vector<engine::Collider*> colliders() { return soldier->getComponentsInChildren<engine::Collider>(true); }
};

// Takes 99 of the 100 points, so the soldier lives with 1, and checks that the reaction ends
// before the last point is taken.
TEST_F(Health, ASurvivedHitStopsTheSoldierForASecondAndOneMorePointKills) {
    ASSERT_NE(animator(), nullptr);
    health->TakeDamage(99, "Ivan", 1, "Type38", "");
    EXPECT_FLOAT_EQ(health->health, 1);
    EXPECT_TRUE(health->Alive);
    const float reaction = animator()->getFloat("Hited");
    // A hit sets "Hited" to a value from 1 to 3, and it goes back to 0 when the reaction is over.
    EXPECT_GE(reaction, 1);
    EXPECT_LE(reaction, 3);
    EXPECT_TRUE(health->agentti->isStopped());
    ASSERT_EQ(eventsOf("soldier_hurt").size(), 1u);
    EXPECT_EQ(eventsOf("soldier_hurt")[0]["cause"], "Ivan");

    seconds(1.1f);
    EXPECT_EQ(animator()->getFloat("Hited"), 0);
    EXPECT_FALSE(health->agentti->isStopped());

    health->TakeDamage(1, "Ivan", 1, "Type38", "");
    EXPECT_FALSE(health->Alive);
    EXPECT_LE(health->health, 0);
    EXPECT_EQ(eventsOf("soldier_death").size(), 1u);
}

// Twelve hits of one point leave him at 88, so no death sound or death sequence gets in the way.
// The count must match exactly: a sound played only by chance would fall short.
TEST_F(Health, EveryHitByThePlayerPlaysAHurtSound) {
    constexpr int kHits = 12;
    for (int i = 0; i < kHits; ++i) health->TakeDamage(1, "Player", 1, "M1903", "");
    EXPECT_EQ(plays(infantry_test::kHurtClip), kHits);
}

struct KillCase {
    const char*   name;
    const char*   victimTemplate;
    const char*   attacker;
    int           attackerSide;
    const char*   weapon;
    const char*   ext;
    engine::Color attackerColor, victimColor;
    bool          attackerScored; ///< Only a side's unit gets a score row.
};

class KillRecord : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<KillCase> {};

// Follows one kill through every place that records it: the feed line, the score rows of both
// sides, the player's own kill message and the death event.
TEST_P(KillRecord, ALethalHitQueuesOneFeedLineScoresItAndLogsTheDeath) {
    const KillCase& c       = GetParam();
    engine::Object* victim  = spawnSoldier(c.victimTemplate, {3, 0, 4}, "Able");
    const int       side    = healthOf(victim)->Relationship;
    // Side and position are read before the hit, so the logged event is compared with the victim's
    // state in life.
    const engine::Vec3 at   = victim->transform().position();
    healthOf(victim)->TakeDamage(1000, c.attacker, c.attackerSide, c.weapon, c.ext);

    // Health isn't cut off at zero: 100 - 1000 gives -900.
    EXPECT_FLOAT_EQ(healthOf(victim)->health, -900);
    ASSERT_EQ(holder()->msgs.size(), 1u);
    const battle::MsgToolData& line = holder()->msgs.front();
    EXPECT_EQ(line.sname, c.attacker);
    EXPECT_EQ(line.dname, "Able");
    EXPECT_EQ(line.wp, c.weapon);
    EXPECT_TRUE(sameColor(line.scolor, c.attackerColor));
    EXPECT_TRUE(sameColor(line.dcolor, c.victimColor));
    ASSERT_NE(line.ext, nullptr);
    EXPECT_EQ(line.ext, holder()->GetExtIcon(c.ext));

    const contracts::TeamScore* killer = settings()->GetUserScore(c.attacker);
    // Checks both directions: a unit of a side must have a row, and artillery of side -1 must have
    // none.
    ASSERT_EQ(killer != nullptr, c.attackerScored);
    if (killer) {
        EXPECT_EQ(killer->TeamUserKill, 1);
    }
    const contracts::TeamScore* dead = settings()->GetUserScore("Able");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->TeamUserDie, 1);
    const bool byPlayer = std::string(c.attacker) == "Player";
    EXPECT_EQ(holder()->MKMsg.size(), byPlayer ? 1u : 0u);

    const auto deaths = eventsOf("soldier_death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["name"], "Able");
    EXPECT_EQ(deaths[0]["side"], side);
    EXPECT_EQ(deaths[0]["cause"], c.attacker);
    EXPECT_EQ(deaths[0]["attacker_side"], c.attackerSide);
    EXPECT_EQ(deaths[0]["weapon"], c.weapon);
    EXPECT_EQ(deaths[0]["ext"], c.ext);
    EXPECT_NEAR(deaths[0]["position"][0].get<float>(), at.x, 1e-3f);
    EXPECT_NEAR(deaths[0]["position"][2].get<float>(), at.z, 1e-3f);
}

// An attacker of side -1 appears in blue, the same colour as side 0; only the attacker of side 1
// is red.
INSTANTIATE_TEST_SUITE_P(
    Attackers, KillRecord,
    ::testing::Values(KillCase{"HeadShotByAnEnemy", kUsRifleman, "Ivan", 1, "Type38", "HS", kRed, kBlue, true},
                      KillCase{"ArtilleryOfNoSide", kRuRifleman, "Shredded by artillery", -1, "", "", kBlue, kRed, false},
                      KillCase{"KnifeOfThePlayer", kRuRifleman, "Player", 0, "M1903", "CD", kBlue, kRed, true}),
    infantry_test::CaseName());

TEST_F(Health, AnAttackerWithoutANameKillsWithoutAFeedLineOrScore) {
    health->TakeDamage(100, "", -1, "", "");
    EXPECT_FALSE(health->Alive);
    EXPECT_EQ(soldier->tag(), "Finish");
    EXPECT_TRUE(holder()->msgs.empty());
    // The victim gets no row either, although he is dead and the death is logged.
    EXPECT_TRUE(settings()->AllScore.empty());
    EXPECT_EQ(eventsOf("soldier_death").size(), 1u);
}

// Three kills arrive with no frame between them. The first one wins: Pyotr gets neither a score
// row nor a feed line, and the death sound plays once.
TEST_F(Health, TwoLethalHitsInOneFrameMakeOneDeathAndOneRecord) {
    health->TakeDamage(100, "Ivan", 1, "Type38", "");
    health->TakeDamage(100, "Pyotr", 1, "Type38", "HS");
    health->CmdKill("Pyotr");
    frame();

    EXPECT_EQ(holder()->msgs.size(), 1u);
    EXPECT_EQ(settings()->AllScore.size(), 2u) << "one row for the killer, one for the victim";
    EXPECT_EQ(settings()->GetUserScore("Pyotr"), nullptr);
    EXPECT_EQ(eventsOf("soldier_death").size(), 1u);
    // One death already adds the suffix twice, so this is the name after a single death. A second
    // pass through the death code would lengthen it further.
    EXPECT_EQ(soldier->name(), "Baker(Die)(Die)");
    EXPECT_EQ(plays(infantry_test::kDeathClip), 1);
}

struct DeathCase {
    const char* name;
    bool        forceDamage;
    float       bodyAfter; ///< Seconds from the death to the physics body.
};

class DeathSequence : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<DeathCase> {};

// Follows the corpse along its timeline: what changes at once, when it becomes a physics body, and
// when nickname and object are released.
TEST_P(DeathSequence, TheBodyIsMarkedSilencedMadeAPhysicsBodyAndRemoved) {
    const DeathCase& c      = GetParam();
    engine::Object*  victim = spawnSoldier(kUsRifleman, {0, 0, 0});
    SoldierHealth*   h      = healthOf(victim);
    const std::string nick  = victim->name();
    ASSERT_FALSE(nick.empty());
    ASSERT_NE(std::find(holder()->usedname.begin(), holder()->usedname.end(), nick), holder()->usedname.end());
    ASSERT_NE(h->capCod.get(), nullptr);
    EXPECT_FALSE(h->capCod->enabled());
    // Tells at the end whether the object still exists. The plain pointers victim and h must no
    // longer be used once it has been removed.
    engine::Ref<engine::Object> body = victim->ref();

    // Has to be set before the damage, because the death that follows at once already depends on
    // it.
    h->isForceDamage = c.forceDamage;
    h->TakeDamage(100, "Ivan", 1, "Type38", "");

    EXPECT_EQ(victim->name(), nick + "(Die)(Die)");
    EXPECT_EQ(victim->tag(), "Finish");
    EXPECT_FALSE(h->behavior->enabled());
    EXPECT_FALSE(h->agentti->enabled());
    EXPECT_FALSE(h->los->activeSelf());
    EXPECT_FALSE(h->morale->activeSelf());
    EXPECT_FALSE(h->ikCtr->enabled());
    EXPECT_FALSE(h->aimIK->enabled());
    const float variant = h->aminaattori->getFloat("Die");
    // The death animation is picked by a whole number from 1 to 7.
    EXPECT_TRUE(variant >= 1 && variant <= 7 && variant == std::floor(variant)) << variant;
    EXPECT_EQ(plays(infantry_test::kDeathClip), 1);
    for (engine::Collider* col : victim->getComponentsInChildren<engine::Collider>(true)) {
        if (col == h->capCod.get() && c.forceDamage) continue; // Back on layer 0 for the blast.
        EXPECT_EQ(col->object().layer(), engine::layer::kIgnored) << col->object().name();
    }

    // True only when the capsule is on, lies on the default layer and the root has exactly one
    // rigidbody, so a second body counts as an error too.
    auto corpseIsPhysical = [&] {
        return h->capCod->enabled() && h->capCod->object().layer() == engine::layer::kDefault &&
               victim->getComponents<engine::Rigidbody>().size() == 1;
    };
    // A blast makes the corpse physical in the same call that kills. After a shot it takes 3 s,
    // and the checks fall at 2.9 s and 3.1 s.
    EXPECT_EQ(corpseIsPhysical(), c.forceDamage);
    seconds(c.bodyAfter - 0.1f);
    EXPECT_EQ(corpseIsPhysical(), c.forceDamage);
    seconds(3.2f - c.bodyAfter);
    EXPECT_TRUE(corpseIsPhysical());
    EXPECT_FALSE(h->aminaattori->enabled());

    // For the shot case this brings the time since death to 6.7 s, and the last step brings it to
    // 7.0 s.
    seconds(3.6f);
    ASSERT_TRUE(body) << "removed before 7 s";
    EXPECT_EQ(std::find(holder()->usedname.begin(), holder()->usedname.end(), nick), holder()->usedname.end())
        << "the nickname goes back to the pool";
    seconds(0.3f);
    EXPECT_FALSE(body) << "still there at 7 s";
}

INSTANTIATE_TEST_SUITE_P(Causes, DeathSequence,
                         ::testing::Values(DeathCase{"Shot", false, 3}, DeathCase{"Blast", true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The root already has a rigidbody when he dies. The death must use that one, so the count stays
// at 1 and the pointer stays the same.
TEST_F(Health, DeathAddsAPhysicsBodyOnlyWhenTheRootHasNone) {
    auto* existing = soldier->addComponent<engine::Rigidbody>();
    existing->isKinematic = true;
    health->TakeDamage(100, "Ivan", 1, "Type38", "");
    seconds(3.2f);
    ASSERT_EQ(soldier->getComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_EQ(soldier->getComponent<engine::Rigidbody>(), existing);
}

// The ban is checked in TakeDamage, not in RPCDamage. It ends by itself within 3.1 s, after which
// 40 points of damage leave 60.
TEST_F(Health, ABannedSoldierIgnoresTheDamageCallButNotTheDirectOne) {
    health->SetBan();
    EXPECT_TRUE(health->behavior->isCDPlayer);
    health->TakeDamage(1000, "Ivan", 1, "Type38", "");
    EXPECT_FLOAT_EQ(health->health, 100);
    EXPECT_TRUE(health->Alive);

    seconds(3.1f);
    EXPECT_FALSE(health->isBan);
    EXPECT_FALSE(health->behavior->isCDPlayer);
    health->TakeDamage(40, "Ivan", 1, "Type38", "");
    EXPECT_FLOAT_EQ(health->health, 60);

    health->SetBan();
    health->RPCDamage(1000, "Ivan", 1, "Type38", "");
    EXPECT_FALSE(health->Alive);
    EXPECT_EQ(holder()->msgs.size(), 1u);
}

struct VoiceCase {
    const char* name;
    const char* soldierTemplate;
    bool        dies;        ///< Killed right after the line is scheduled.
    bool        emptyList;   ///< The side's medic list has no clips.
    const char* clip;
    int         expectedPlays;
};

class VoiceLine : public infantry_test::SoldierFixture, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(VoiceLine, AScheduledMedicCallPlaysOnlyForALivingSoldierWithClips) {
    const VoiceCase& c       = GetParam();
    engine::Object*  speaker = spawnSoldier(c.soldierTemplate, {0, 0, 0});
    SoldierHealth*   h       = healthOf(speaker);
    // Empties the list before the line is scheduled, so the call is still scheduled but has
    // nothing to play when its time comes.
    if (c.emptyList) voices()->jp_say_medic.clear();
    constexpr int kMaxTries = 200;
    // SayVd schedules a line only now and then, so it is repeated until one is pending. Stopping
    // there keeps it to a single line, which the expected count of 1 relies on.
    for (int i = 0; i < kMaxTries && !h->isInvoking("Wsay_1"); ++i) h->SayVd(1);
    ASSERT_TRUE(h->isInvoking("Wsay_1"));
    // The death comes between scheduling and speaking, so it has to silence a line that is already
    // waiting.
    if (c.dies) h->TakeDamage(100, "Ivan", 1, "Type38", "");
    seconds(3.5f);
    EXPECT_EQ(plays(c.clip), c.expectedPlays);
}

// The Russian speakers draw on the jp_say_medic list, and that is also the list emptied for the
// last case.
INSTANTIATE_TEST_SUITE_P(
    Speakers, VoiceLine,
    ::testing::Values(VoiceCase{"AliveUs", kUsRifleman, false, false, "infantry_test_us_say_medic", 1},
                      VoiceCase{"AliveRu", kRuRifleman, false, false, "infantry_test_jp_say_medic", 1},
                      VoiceCase{"DeadUs", kUsRifleman, true, false, "infantry_test_us_say_medic", 0},
                      VoiceCase{"AliveRuWithoutClips", kRuRifleman, false, true, "infantry_test_jp_say_medic", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Each code is tried fifty times, because even a valid code doesn't schedule a line on every call.
// isInvoking without a name covers any pending call, not just one kind of line.
TEST_F(Health, UnknownVoiceCodesScheduleNothing) {
    for (int code : {0, 4, -1})
        for (int i = 0; i < 50; ++i) health->SayVd(code);
    EXPECT_FALSE(health->isInvoking());
}

} // namespace
