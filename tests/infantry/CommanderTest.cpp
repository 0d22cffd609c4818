// Commanders over real squads of real soldiers: fielding at the start, configurations that field
// nothing, enemy reports, and the artillery strike with its trigger rule and its HUD button.

#include "SquadFixture.h"

#include "infantry/CommanderArtilleryButton.h"
#include "infantry/LineOfSight.h"

#include "soldier/PlayerController.h"

#include "engine/anim/CameraShaker.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace infantry_test {
namespace {

using infantry::Commander;
using infantry::STeam;

// Given to logCount as the text to look for, so it has to follow the wording of the game's own log
// line word for word.
constexpr const char* kNoSpawnPoint = "未配置可用复活点 无法进行游戏";
// Squads each side is told to field. The same 4 serves as the expected number of log lines in the
// cases where each squad's attempt fails by itself.
constexpr int         kBotNum       = 4;

class CommanderTest : public SquadFixture {
protected:
    // Runs before the members of a derived fixture are initialised, so the commander that
    // ArtilleryTest creates in a member initialiser also finds BotNum already set.
    CommanderTest() { holder()->BotNum = kBotNum; }
};

// Steps the clock to 2.9 s and then to 3.1 s, so fielding has to fall between the two. Each side
// holds one flag, which leaves its squads a single place to appear.
TEST_F(CommanderTest, EachSideFieldsItsSquadsThreeSecondsAfterTheStartAtItsOwnPoints) {
    const engine::Vec3 usBase{-40, 0, -60}, ruBase{40, 0, 60};
    addFlag("US_Base", usBase, 0);
    addFlag("RU_Base", ruBase, 1);
    Commander* us = addCommander(0, STeam::US, {squadType("us_rifle_squad"), squadType("us_assault_squad")});
    Commander* ru = addCommander(1, STeam::GER, {squadType("ru_rifle_squad"), squadType("ru_assault_squad")});
    infantry::GameController* controller = addController();

    seconds(2.9f);
    EXPECT_TRUE(livingSoldiers(0).empty());
    EXPECT_TRUE(livingSoldiers(1).empty());
    seconds(0.2f);
    for (const auto& [side, base] : {std::pair{0, usBase}, std::pair{1, ruBase}}) {
        const auto soldiers = livingSoldiers(side);
        // 20 soldiers over kBotNum = 4 squads is five to a squad. A change to the size of these
        // squad types or to kBotNum changes this number.
        EXPECT_EQ(soldiers.size(), 20u) << "side " << side;
        for (const infantry::SoldierHealth* s : soldiers) {
            const engine::Vec3 p = s->transform().position();
            // x and z are checked separately, so the allowed area is a square around the base
            // rather than a circle. The half metre is slack on top of the lead radius.
            EXPECT_LE(std::abs(p.x - base.x), infantry::kLeadRadius + 0.5f);
            EXPECT_LE(std::abs(p.z - base.z), infantry::kLeadRadius + 0.5f);
        }
    }
    EXPECT_EQ(us->squads.size(), size_t(kBotNum));
    EXPECT_EQ(ru->squads.size(), size_t(kBotNum));
    // The controller's list holds the squads of both sides, hence 2 * 4 = 8, while each commander
    // keeps only its own four.
    EXPECT_EQ(controller->Squads.size(), size_t(2 * kBotNum));
    EXPECT_EQ(eventsOf("squad_spawn").size(), size_t(2 * kBotNum));
}

struct FieldsNothingCase {
    const char* name;
    int         flagSide;      ///< Side holding the only capture point.
    const char* squadType;     ///< Empty: no squad types at all.
    // Text that must turn up in the log as the reason for the empty field.
    const char* logged;
    // kBotNum where every squad's attempt logs its own line, 1 where the commander turns down its
    // squad types as a whole.
    int         times;
};

class CommanderFieldsNothingTest : public CommanderTest, public ::testing::WithParamInterface<FieldsNothingCase> {};

// One commander of side 0 and a single flag. Each case takes away one thing that fielding needs,
// and the log must then carry the matching reason exactly as often as expected.
TEST_P(CommanderFieldsNothingTest, FieldsNoSoldierAndSaysWhy) {
    const FieldsNothingCase c = GetParam();
    addFlag("Point", {}, c.flagSide);
    std::vector<engine::AssetRef<infantry::SquadType>> types;
    if (*c.squadType) types.push_back(squadType(c.squadType));
    Commander* us = addCommander(0, STeam::US, types);
    addController();
    // Goes past the three-second mark at which squads are fielded, so the empty lists below can't
    // be explained by checking too early.
    seconds(3.5f);

    EXPECT_TRUE(livingSoldiers(0).empty());
    EXPECT_TRUE(livingSoldiers(1).empty());
    EXPECT_TRUE(us->squads.empty());
    EXPECT_EQ(logCount(c.logged), c.times);
}

// In NoPointHeld the only flag belongs to side 1, so the commander of side 0 has nowhere to field.
// In the other two the flag is his, and the squad types are what stops him.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommanderFieldsNothingTest,
    ::testing::Values(FieldsNothingCase{"NoPointHeld", 1, "us_rifle_squad", kNoSpawnPoint, kBotNum},
                      FieldsNothingCase{"NoSquadType", 0, "", "has no squad type to draw", kBotNum},
                      FieldsNothingCase{"ASquadTypeOfTheOtherSide", 0, "ru_rifle_squad", "fields no squads", 1}),
    CaseName());

// The first type in the list is fine and only the second holds a soldier of side 1, yet the
// commander fields nothing at all: one bad type rules out the whole list.
TEST_F(CommanderTest, ASquadTypeOfTheOtherSideIsRejectedNamingTypeTemplateAndBothSides) {
    const auto mixed = squadType("test_mixed", {"infantry_us_rifleman", "infantry_ru_machinegunner"});
    Commander* us    = addCommander(0, STeam::US, {squadType("us_rifle_squad"), mixed});

    EXPECT_FALSE(us->fieldsSquads());
    ASSERT_EQ(logCount("fields no squads"), 1);
    // Dereferencing the result relies on the ASSERT above. With no matching line find_if would
    // return end().
    const std::string& error = *std::find_if(logLines.begin(), logLines.end(),
                                             [](const std::string& l) { return l.find("fields no squads") != std::string::npos; });
    EXPECT_EQ(error.find("infantry_us_rifleman"), std::string::npos) << "only the stranger is named";
    for (const char* part : {"'test_mixed'", "'infantry_ru_machinegunner' (side 1)", "leads side 0"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
}

// TeamSetup.Relationship is given as the string "US". Defining the template and building the squad
// type from it raise no error; the ContentError comes when the commander is added, and its text
// must lead back to the field.
TEST_F(CommanderTest, ASoldierTemplateThatDoesNotBuildFailsTheWakeNamingCommanderTypeAndField) {
    engine::defineTemplate("test_broken_soldier", {{"name", "Soldier"}, {"components", {{{"type", "TeamSetup"}, {"Relationship", "US"}}}}});
    const auto broken = squadType("test_broken", {"infantry_us_rifleman", "test_broken_soldier"});
    try {
        addCommander(0, STeam::US, {broken});
        // Reached only if addCommander returns normally. An exception of another type passes the
        // catch below and fails the test as well.
        ADD_FAILURE() << "the commander woke with a squad type it cannot field";
    } catch (const engine::ContentError& e) {
        const std::string error = e.what();
        for (const char* part : {"'Commander_US'", "'test_broken'", "field 'TeamSetup.Relationship'"})
            EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    }
}

// Four references go in: a live enemy twice, one whose name marks him as dead and one whose object
// no longer exists. Only the live enemy may remain, and only once.
TEST_F(CommanderTest, ReportedEnemiesAreKeptOnceAndTheDeadAndGoneAreSkipped) {
    Commander*      us      = addCommander(0, STeam::US, {});
    engine::Object* enemy   = world.createObject("Enemy");
    // The "(Die)" in the name is all that tells this object from a living enemy. Soldiers get this
    // mark on their name when they die.
    engine::Object* fallen  = world.createObject("Fallen(Die)");
    engine::Object* removed = world.createObject("Removed");
    // The reference has to be taken while the object still exists. After destroyImmediate it is a
    // reference to something gone, which is the case under test.
    const engine::Ref<engine::Object> gone = removed->ref();
    world.destroyImmediate(*removed);

    us->ReportTargets({enemy->ref(), fallen->ref(), gone, enemy->ref()});
    ASSERT_EQ(us->knownEnemies.size(), 1u);
    EXPECT_EQ(us->knownEnemies[0].get(), enemy);
}

/// A commander with the battle manager's artillery assets, and a target on the ground.
class ArtilleryTest : public CommanderTest {
protected:
    static constexpr const char* kReportClip    = "infantry_test_gun_report";
    static constexpr const char* kIncomingClip  = "infantry_test_incoming";
    static constexpr const char* kExplosionClip = "infantry_test_explosion";

    // Member initialisers run before the constructor body, so the commander wakes without
    // artillery assets. The body fills them in and then calls Init.
    Commander*      commander = addCommander(1, STeam::GER, {});
    engine::Object* enemy     = world.createObject("Enemy");
    /// Two more enemies close to `enemy`: together a group worth a strike. Only `enemy` needs to
    /// be reported; the others count as the commander's squads fight them.
    engine::Object* companions[2] = {world.createObject("EnemyLeft"), world.createObject("EnemyRight")};
    infantry::SquadController* spotters = nullptr; ///< The commander's squad that fights them.

    // Order matters here: tones go into the cache before clip() looks them up, the holder is
    // filled before Init, and the squad is fielded once the commander is set up.
    ArtilleryTest() {
        registerTone(kReportClip);
        registerTone(kIncomingClip);
        registerTone(kExplosionClip);
        engine::Object* report = world.createObject("ArtilleryOrigin");
        report->addComponent<engine::AudioSource>()->clip = clip(kReportClip);
        // This object is the model for the shell sounds and stays in the world as a root named
        // "Incoming". Tests that count objects of that name must allow for it.
        engine::Object* incoming = world.createObject("Incoming");
        auto*           sound    = incoming->addComponent<engine::AudioSource>();
        sound->playOnAwake       = false;
        holder()->ArtilleryOrigin              = report->ref();
        holder()->ArtilleryIncomingAudioSource = sound->ref<engine::AudioSource>();
        holder()->ArtilleryIncomingSounds      = {clip(kIncomingClip)};
        holder()->ArtilleryExplosions          = {{"battle_artillery_explosion", &engine::templateById("battle_artillery_explosion")}};
        holder()->ArtilleryExplosionSounds     = {clip(kExplosionClip)};
        auto* origin                = commander->object().addComponent<engine::AudioSource>();
        origin->playOnAwake         = false;
        commander->artilleryOrigin  = origin->ref<engine::AudioSource>();
        commander->ArtilleryDeliveryTime = 1;
        commander->Init(nullptr);
        // Init starts the cooldown, so clearing it has to come afterwards. Tests that want a
        // running cooldown set ArtilleryCooldownTime and call Init again.
        commander->currentArtilleryCooldown = 0;
        engageGroup();
    }

    /// A squad of the commander's side, 65 to 115 m from the origin, whose members stand still
    /// and keep the enemy and his companions as their targets.
    void engageGroup() {
        spotters               = fieldSquad(commander, squadType("ru_rifle_squad"), {0, 0, 90});
        engine::Object* marks[] = {enemy, companions[0], companions[1]};
        // Deals the three marks out in turn: members 0 and 3 get the enemy, 1 and 4 the left
        // companion, 2 the right one. A squad of fewer than three would leave a mark without
        // anyone fighting it.
        for (size_t i = 0; i < spotters->Members.size(); ++i) {
            infantry::SoldierBehavior* member = spotters->Members[i].get();
            // Sight, movement and behaviour are switched off before the target is set. Otherwise
            // the member could walk off or pick other targets once frames run, and the group would
            // no longer count as engaged.
            member->object().getComponentInChildren<infantry::LineOfSight>()->setEnabled(false);
            member->object().getComponent<engine::nav::NavMeshAgent>()->setEnabled(false);
            member->setEnabled(false);
            member->UpdateListOfEnemies({marks[i % 3]->ref()});
        }
    }

    // The id must have gone through registerTone first. The error text is dropped, so a mistyped
    // id isn't reported here.
    static engine::AssetRef<engine::AudioClip> clip(const std::string& id) {
        std::string error;
        return {id, engine::AssetCache<engine::AudioClip>::get(id, error)};
    }
    static void registerTone(const std::string& id) {
        // 22050 / 2 = 11025 samples at 22050 Hz in one channel, which is half a second of sound.
        std::vector<int16_t> samples(22050 / 2, 1000);
        engine::AssetCache<engine::AudioClip>::put(id, std::make_shared<engine::AudioClip>(id, 22050, 1, std::move(samples)));
    }
    /// The enemy at `at` with his companions `spacing` metres to either side, all reported.
    void reportGroupAt(const engine::Vec3& at, float spacing = 5) {
        enemy->transform().setPosition(at);
        // With the default spacing and a target at x = 10, the companions stand at x = 5 and x =
        // 15, on the same z as the enemy.
        companions[0]->transform().setPosition(at - engine::Vec3(spacing, 0, 0));
        companions[1]->transform().setPosition(at + engine::Vec3(spacing, 0, 0));
        commander->ReportTargets({enemy->ref()});
    }
    /// A strike of exactly one shell.
    void oneShellPerStrike() {
        // Radius 0 leaves no scatter around the target. The upper limit of the rounds is
        // exclusive, so a range of 1 to 2 yields 1 each time.
        commander->ArtilleryRadius    = 0;
        commander->ArtilleryRoundsMin = 1;
        commander->ArtilleryRoundsMax = 2;
    }
    /// A strike of exactly one shell, bursting straight below the enemy.
    void oneShellOnTheEnemy() {
        oneShellPerStrike();
        // Passing the enemy's own position leaves him where he is; the call is needed to spread
        // the companions around him and to make him known to the commander.
        reportGroupAt(enemy->transform().position());
        commander->ArtilleryStrike();
    }
    // Looks at root objects only and wants the exact name, so children and names with a suffix
    // don't count.
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (const engine::Object* r : world.roots()) n += r->name() == name;
        return n;
    }
};

// Follows a full strike with the default radius and number of rounds: first the announced strike,
// then every shell and its three sounds, and at last the removal of the temporary objects.
TEST_F(ArtilleryTest, AStrikeFiresItsRoundsWithinTheRadiusAndClearsUpAfterItself) {
    reportGroupAt({10, 0, -15});
    commander->ArtilleryStrike();

    const auto strikes = eventsOf("artillery_strike");
    ASSERT_EQ(strikes.size(), 1u);
    const int rounds = strikes[0]["rounds"];
    // These limits depend on the commander's default ArtilleryRoundsMin and ArtilleryRoundsMax,
    // which this test leaves untouched. Changing those defaults means changing the limits here.
    EXPECT_GE(rounds, 9);
    EXPECT_LE(rounds, 17);
    EXPECT_FLOAT_EQ(strikes[0]["target"][1].get<float>(), 100.0f) << "aimed 100 m above the enemy";

    bool sawSoundsInFlight = false;
    // Waits until all shells have burst and all gun reports have been played, since the two
    // needn't finish together. The limit of 70 simulated seconds keeps a strike that never
    // completes from looping forever.
    for (int step = 0; step < 70 && (int(eventsOf("artillery_shell").size()) < rounds || plays(kReportClip) < rounds); ++step) {
        seconds(1.0f);
        // More than one "Incoming" is needed because the model counts as one. The |= keeps the
        // finding, as the objects may be gone again by the next step.
        sawSoundsInFlight |= objectsNamed("Incoming") > 1 || objectsNamed("ArtilleryExplosion") > 0;
    }
    const auto shells = eventsOf("artillery_shell");
    ASSERT_EQ(int(shells.size()), rounds);
    for (const auto& shell : shells) {
        EXPECT_LE(std::abs(shell["position"][0].get<float>() - 10.0f), commander->ArtilleryRadius);
        // The target stands at z = -15, so adding 15 gives the distance from it, just as
        // subtracting 10 does for x.
        EXPECT_LE(std::abs(shell["position"][2].get<float>() + 15.0f), commander->ArtilleryRadius);
    }
    EXPECT_EQ(plays(kReportClip), rounds);
    EXPECT_EQ(plays(kIncomingClip), rounds);
    EXPECT_EQ(plays(kExplosionClip), rounds);
    EXPECT_TRUE(sawSoundsInFlight);
    seconds(6.0f);
    EXPECT_EQ(objectsNamed("Incoming"), 1) << "only the model is left";
    EXPECT_EQ(objectsNamed("ArtilleryExplosion"), 0);
}

// Pairs one object just inside each reach of the burst with one outside it: soldiers at 24.9 and
// 25 m, cameras at 60 and 120 m, crates at 10 and 30 m.
TEST_F(ArtilleryTest, ABurstKillsSoldiersCloserThanTwentyFiveMetresShakesCamerasAndPushesBodies) {
    // Distances are to each soldier's spottable target, 1.2 m above his feet.
    auto feetFor = [](float distance) { return std::sqrt(distance * distance - 1.2f * 1.2f); };
    engine::Object* near = spawnSoldier("infantry_us_rifleman", {feetFor(24.9f), 0, 0});
    engine::Object* edge = spawnSoldier("infantry_us_rifleman", {-feetFor(25.0f), 0, 0});
    // Kept now because death changes the object's name, while the kill message must carry the name
    // he had in life.
    const std::string nearName = near->name();

    auto watcher = [this](const std::string& name, float z) {
        engine::Object* o = world.createObject(name);
        o->setLayer(24);
        o->transform().setPosition({0, 1, z});
        o->addComponent<engine::SphereCollider>()->radius = 0.3f;
        return o->addComponent<engine::CameraShaker>();
    };
    engine::CameraShaker* close = watcher("CloseCamera", 60);
    engine::CameraShaker* far   = watcher("FarCamera", -120);
    auto crate = [this](float z) {
        engine::Object* o = world.createObject("Crate");
        o->transform().setPosition({0, 0.5f, z});
        o->addComponent<engine::BoxCollider>();
        return o->addComponent<engine::Rigidbody>();
    };
    engine::Rigidbody* pushed = crate(10);
    engine::Rigidbody* still  = crate(30);
    frames(30); // The crates settle.

    oneShellOnTheEnemy();
    // Stops on the frame of the burst, so the checks that follow see its direct effects. The cap
    // of 600 frames leaves the ASSERT below to report a shell that never falls.
    for (int i = 0; i < 600 && eventsOf("artillery_shell").empty(); ++i) frame();
    ASSERT_EQ(eventsOf("artillery_shell").size(), 1u);
    EXPECT_EQ(eventsOf("artillery_shell")[0]["killed"], 1);
    EXPECT_FALSE(healthOf(near)->Alive);
    EXPECT_TRUE(healthOf(edge)->Alive);
    // Exactly 25 m is already out of reach, and there is no partial damage beyond it: he keeps his
    // full 100 points.
    EXPECT_FLOAT_EQ(healthOf(edge)->health, 100.0f);
    ASSERT_FALSE(holder()->msgs.empty());
    EXPECT_EQ(holder()->msgs.back().sname, "Shredded by artillery");
    EXPECT_EQ(holder()->msgs.back().dname, nearName);
    EXPECT_EQ(close->shakeCount(), 1);
    EXPECT_EQ(far->shakeCount(), 0);

    frames(3); // The push acts at the next physics step.
    EXPECT_GT(glm::length(pushed->velocity()), 0.1f);
    // Not compared with zero, because a settled crate may still have a trace of motion. The limit
    // stays below the 0.1 asked of the pushed one.
    EXPECT_LT(glm::length(still->velocity()), 0.05f);
}

// The enemies are reported first and destroyed afterwards, so the commander still holds references
// when he is told to strike, but they lead to nothing.
TEST_F(ArtilleryTest, AStrikeOnEnemiesThatAreGoneDoesNothing) {
    reportGroupAt({});
    for (engine::Object* o : {enemy, companions[0], companions[1]}) world.destroyImmediate(*o);
    commander->ArtilleryStrike();
    EXPECT_TRUE(eventsOf("artillery_strike").empty());
    EXPECT_LE(commander->currentArtilleryCooldown, 0.0f) << "no strike, no cooldown";
}

/// Whether a commander whose cooldown runs out strikes a reported group of enemies by himself.
struct TriggerCase {
    const char* name;
    // The commander under test leads side 1, so the default 0 makes him the player's opponent. The
    // defaults together describe a case that strikes, and the cases below set only what differs.
    int         playerSide     = 0;
    bool        playerDeployed = false;
    int         companions     = 2;  ///< Engaged enemies near the target besides him; the others stand 200 m away.
    float       spacing        = 5;  ///< Their distance from the target (m).
    bool        engaged        = true; ///< The companions are targets of the commander's squad.
    float       ownSoldierAt   = 0;  ///< Distance of a soldier of the commander's side from the target; 0: none.
    float       rivalQuietFor  = -1; ///< Seconds since the other side's last burst; 0: its shells still fall; < 0: it never struck.
    bool        strikes        = true;
};

class ArtilleryTriggerTest : public ArtilleryTest, public ::testing::WithParamInterface<TriggerCase> {};

// Sets up the situation, restarts a cooldown of 2 s and looks just before its end, just after it
// and a second later. The strike must come on its own, without a call to ArtilleryStrike.
TEST_P(ArtilleryTriggerTest, OnlyAGroupOfEnemiesClearOfOwnSoldiersIsShelledAndNotInStepWithTheOtherSide) {
    const TriggerCase c = GetParam();
    holder()->PlayerRelationship = c.playerSide;
    if (c.playerDeployed) world.createObject("Player")->addComponent<soldier::PlayerController>();
    if (c.ownSoldierAt > 0) {
        engine::Object* own = world.createObject("OwnSoldier");
        // The tag alone makes this bare object count as a soldier of the commander's side; it has
        // no soldier components.
        own->setTag("RU");
        own->transform().setPosition({0, 0, c.ownSoldierAt});
    }
    // The rival gets no squad types and no reported enemies, so the strike events counted below
    // are the tested commander's.
    Commander* rival = addCommander(0, STeam::US, {});
    // The count stays at 1 throughout, as no real shell is behind it. For a positive value, say
    // 61, the last shell is put at now + 2 - 61, so the quiet has reached 61 s just when the
    // cooldown ends.
    if (c.rivalQuietFor == 0) rival->shellsInFlight = 1;
    // The rival's quiet starts counting when the cooldown below has run out.
    if (c.rivalQuietFor > 0) rival->lastShellTime = world.time().time + 2.0 - c.rivalQuietFor;
    commander->ArtilleryCooldownTime = 2;
    commander->Init(nullptr);
    reportGroupAt({}, c.spacing);
    // Must follow reportGroupAt, which would put the companions back beside the target. With
    // companions = 1 only the second is moved; with 2 the loop does nothing.
    for (int i = c.companions; i < 2; ++i) companions[i]->transform().setPosition({200, 0, 0});
    // Members aiming at the main enemy keep him, so he alone stays engaged and the case turns on
    // the companions.
    if (!c.engaged)
        for (const auto& member : spotters->Members)
            if (member->CurrentEnemyTarget != enemy->ref()) member->UpdateListOfEnemies({});

    seconds(1.9f);
    EXPECT_TRUE(eventsOf("artillery_strike").empty()) << "the cooldown from Init holds it back: " << c.name;
    seconds(0.2f);
    EXPECT_EQ(eventsOf("artillery_strike").size(), c.strikes ? 1u : 0u) << c.name;
    seconds(1.0f);
    EXPECT_EQ(eventsOf("artillery_strike").size(), c.strikes ? 1u : 0u) << "one strike at a time: " << c.name;
}

// The distances and times lie on either side of each limit: 26 m is past the 25 m reach of a
// burst, 45 and 55 m enclose the distance kept from own soldiers, 30 and 61 s the quiet after the
// rival's last shell.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtilleryTriggerTest,
    ::testing::Values(TriggerCase{.name = "the enemy's commander"},
                      TriggerCase{.name = "the player's commander, player not deployed", .playerSide = 1},
                      TriggerCase{.name = "the player's commander, player deployed", .playerSide = 1, .playerDeployed = true,
                                  .strikes = false},
                      TriggerCase{.name = "a target with one enemy near", .companions = 1, .strikes = false},
                      TriggerCase{.name = "enemies beyond a burst's reach", .spacing = 26, .strikes = false},
                      TriggerCase{.name = "enemies near that no squad fights", .engaged = false, .strikes = false},
                      TriggerCase{.name = "an own soldier 45 m from the target", .ownSoldierAt = 45, .strikes = false},
                      TriggerCase{.name = "an own soldier 55 m from the target", .ownSoldierAt = 55},
                      TriggerCase{.name = "the other side's shells still fall", .rivalQuietFor = 0, .strikes = false},
                      TriggerCase{.name = "the other side's last burst 30 s ago", .rivalQuietFor = 30, .strikes = false},
                      TriggerCase{.name = "the other side's last burst 61 s ago", .rivalQuietFor = 61}),
    CaseName());

// With a single shell the first burst is also the last. If the cooldown of 2 s ran from the strike
// instead, the second strike would follow the burst by less than 1 s, as delivery alone takes over
// 1 s.
TEST_F(ArtilleryTest, TheCooldownRunsFromAStrikesLastBurst) {
    oneShellPerStrike();
    commander->ArtilleryCooldownTime = 2;
    commander->Init(nullptr);
    reportGroupAt({});
    for (int i = 0; i < 1200 && eventsOf("artillery_strike").size() < 2; ++i) frame();

    const auto strikes = eventsOf("artillery_strike");
    const auto shells  = eventsOf("artillery_shell");
    ASSERT_EQ(strikes.size(), 2u);
    // The second strike has just been called when the loop ends, so its shell is still on the way
    // and only the first one has burst.
    ASSERT_EQ(shells.size(), 1u);
    const double burst = shells[0]["t"].get<double>();
    EXPECT_GT(burst - strikes[0]["t"].get<double>(), commander->ArtilleryDeliveryTime);
    EXPECT_NEAR(strikes[1]["t"].get<double>() - burst, commander->ArtilleryCooldownTime, 0.05);
}

TEST_F(ArtilleryTest, TheHudButtonCountsDownAndItsClickCallsTheStrike) {
    // With the player on the commander's side and deployed, the commander doesn't strike by
    // himself. Any strike seen here therefore comes from the button.
    holder()->PlayerRelationship = 1;
    world.createObject("Player")->addComponent<soldier::PlayerController>();
    engine::Object* canvas = world.createObject("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    engine::Object* buttonObject = world.createObject("ArtilleryButton", &canvas->transform());
    auto*           button       = buttonObject->addComponent<engine::ui::Button>();
    auto*           label        = world.createObject("Label", &buttonObject->transform())->addComponent<engine::ui::Text>();
    auto*           hud          = buttonObject->addComponent<infantry::CommanderArtilleryButton>();
    hud->button                  = button->ref<engine::ui::Button>();
    hud->label                   = label->ref<engine::ui::Text>();
    engine::ui::UiBinding click;
    click.target          = buttonObject->ref();
    // The click is bound by the names of component and method, given as strings. Renaming either
    // in the HUD class requires the same change here, and the compiler won't point it out.
    click.component       = "CommanderArtilleryButton";
    click.method          = "OnClick";
    button->onClick.bindings = {click};
    commander->ArtilleryCooldownTime = 3;
    commander->Init(nullptr);

    seconds(0.5f);
    // After half a second 2.5 s are left, and the label rounds up to 3.
    EXPECT_EQ(label->text, "3");
    EXPECT_FALSE(button->interactable);
    // Brings the clock to 3.1 s, just past the cooldown of 3 s. The label then reads "Ready" while
    // the button stays locked, as it also needs a target worth a strike.
    seconds(2.6f);
    EXPECT_EQ(label->text, "Ready");
    EXPECT_FALSE(button->interactable) << "no enemy known yet";
    reportGroupAt({});
    seconds(0.3f); // readiness weighs the enemy groups a few times a second
    ASSERT_TRUE(button->interactable);
    EXPECT_TRUE(eventsOf("artillery_strike").empty()) << "the player calls it";

    button->press();
    frame();
    EXPECT_EQ(eventsOf("artillery_strike").size(), 1u);
    // One more frame lets the HUD catch up with the strike before its lock and its countdown are
    // read.
    frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(label->text, "3");
}

} // namespace
} // namespace infantry_test
