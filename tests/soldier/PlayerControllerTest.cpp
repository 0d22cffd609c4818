// The player's soldier under fire beside a battle manager built in code: the health bar, a full
// death with its kill line, sounds, death camera and removal, the team-mates' voice lines, the
// hits that must change nothing, and the stored weather and time of day.

#include "PlayerFixture.h"

#include "contracts/BattleHud.h"
#include "contracts/StoreKeys.h"

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace soldier_test {

namespace {

using PlayerDamage = PlayerFixture;

// Two enemy hits take the soldier from 100 to exactly zero: 100 - 30 leaves 70 and a bar of 0.7,
// then 70 - 70 leaves 0. The first half therefore checks that nothing belonging to a death has
// happened yet, and the second that a death at exactly zero is complete. The attacker is on side 1
// and the soldier on side 0, so no team-mate's rule applies.
TEST_F(PlayerDamage, AHitShowsOnTheBarAtOnceAndDamageToExactlyZeroIsAFullDeath) {
    soldier::PlayerController* player = deploySoldier(0);
    engine::Object&            root   = player->object();
    const engine::Ref<engine::Object> hud = world.createObject("FPSUI", &canvas->transform())->ref();
    holder->FPSUI = hud;
    // Starts above zero so that the reset checked after the death can be seen; from 0 that check
    // would pass without any reset.
    holder->Fdg   = 2;
    frame();

    player->AddDamage(30, "Nick", false, 1, "Type38", "");
    EXPECT_EQ(player->MyHP, 70);
    EXPECT_TRUE(root.getComponent<soldier::MovementBehaviour>()->enabled());
    EXPECT_FLOAT_EQ(hpBar->fillAmount, 0.7f) << "the bar drops at once";
    EXPECT_FLOAT_EQ(hpBarBG->fillAmount, 1.0f) << "its background catches up over the next frames";
    EXPECT_EQ(root.name(), "Player");
    EXPECT_TRUE(holder->msgs.empty()) << "no kill line for a hit";
    EXPECT_FALSE(defaultCamera->activeSelf());

    // The audio log keeps growing, so this mark leaves the first hit's grunt out of the sounds
    // counted for the lethal hit.
    const size_t before = audio().played().size();
    player->AddDamage(70, "Nick", false, 1, "Type38", "");
    EXPECT_EQ(player->MyHP, 0);
    EXPECT_FLOAT_EQ(hpBar->fillAmount, 0.0f);
    EXPECT_EQ(root.name(), "Player (Die)");
    ASSERT_EQ(holder->msgs.size(), 1u) << "exactly zero is a death";
    const battle::MsgToolData& line = holder->msgs.front();
    EXPECT_EQ(line.sname, "Nick");
    EXPECT_EQ(line.dname, "Player");
    EXPECT_EQ(line.wp, "Type38");
    EXPECT_EQ(line.scolor, contracts::kRedColor);
    EXPECT_EQ(line.dcolor, contracts::kBlueColor);
    EXPECT_EQ(holder->Fdg, 0) << "the friendly-hit count starts again";
    const auto heard = heardSince(before);
    EXPECT_EQ(countOf(heard, "soldier/death"), 1u);
    EXPECT_EQ(countOf(heard, "soldier/hurt"), 0u) << "a death cry, not a grunt";
    EXPECT_FALSE(root.getComponent<engine::CharacterController>()->enabled()) << "the capsule no longer blocks";
    EXPECT_FALSE(root.getComponent<soldier::MovementBehaviour>()->enabled()) << "the fallen soldier moves no more";
    EXPECT_TRUE(defaultCamera->activeSelf()) << "the death camera";
    EXPECT_NE(defaultCamera->getComponent<engine::Rigidbody>(), nullptr) << "falls and tumbles";
    EXPECT_LT(engine::math::distance(defaultCamera->transform().position(), root.transform().position()), 1.0f);
    EXPECT_FALSE(player->PlayerMNv->activeSelf());
    EXPECT_FALSE(player->RootNode->activeSelf());
    // An engine Ref reads false once its object is destroyed. The frame comes first, so the HUD
    // need not vanish inside AddDamage itself.
    frame();
    EXPECT_FALSE(hud) << "the soldier HUD is destroyed";
    EXPECT_EQ(holder->MyD, 0) << "a death counts when the fallen soldier is removed";

    // Together with the wait below this brackets the removal: one frame and 5.8 s is still short
    // of 6 s, and 0.3 s more passes it.
    seconds(5.8f);
    EXPECT_FALSE(loadout->activeSelf());
    ASSERT_NE(world.findFirst<soldier::PlayerController>(true), nullptr);
    seconds(0.3f);
    // The soldier is gone by now, so player and root must not be used from here on; what remains
    // is read from the loadout and the holder.
    EXPECT_EQ(world.findFirst<soldier::PlayerController>(true), nullptr) << "removed 6 s after the death";
    EXPECT_TRUE(loadout->activeSelf()) << "the loadout screen is back";
    EXPECT_EQ(holder->MyD, 1);
}

// A voice line needs an attacker on the player's own side who is not the player himself. Side 0
// uses the us clips and side 1 the jp clips; a graze picks friendlyfire and a lethal hit
// say_sorry. The last row has matching sides but the player's own name, so it must stay silent.
TEST_F(PlayerDamage, TeamMatesHitsDrawAVoiceLineOfThePlayersSide) {
    struct Case {
        const char* what;
        int         playerSide;
        std::string attacker;
        int         attackerSide;
        int         damage;
        const char* voice; ///< Clips the hit source plays from; null: no voice line.
        bool        killLine;
    };
    const Case cases[] = {
        {"a US team-mate's graze", 0, "Joe", 0, 20, "voice/us_friendlyfire", false},
        {"a Soviet team-mate's graze", 1, "Ivan", 1, 20, "voice/jp_friendlyfire", false},
        {"a US team-mate's lethal shot", 0, "Joe", 0, 120, "voice/us_say_sorry", true},
        {"a Soviet team-mate's lethal shot", 1, "Ivan", 1, 100, "voice/jp_say_sorry", true},
        {"an enemy's graze", 0, "Nick", 1, 20, nullptr, false},
        {"an enemy's lethal shot", 1, "Joe", 0, 100, nullptr, true},
        {"the player's own blast", 0, "Player", 0, 100, nullptr, true},
    };
    for (const Case& c : cases) {
        soldier::PlayerController* player = deploySoldier(c.playerSide);
        holder->msgs.clear();
        const size_t before = audio().played().size();
        player->AddDamage(c.damage, c.attacker, false, c.attackerSide, "M1903", "");
        const auto heard = heardSince(before);
        // Counting every voice clip first catches a second line from the wrong side or of the
        // wrong kind, which the exact prefix check alone would miss.
        const size_t voices = countOf(heard, "voice/");
        EXPECT_EQ(voices, c.voice ? 1u : 0u) << c.what;
        if (c.voice) EXPECT_EQ(countOf(heard, c.voice), 1u) << c.what;
        EXPECT_EQ(holder->msgs.size(), c.killLine ? 1u : 0u) << c.what;
        EXPECT_EQ(countOf(heard, c.killLine ? "soldier/death" : "soldier/hurt"), 1u) << c.what;
        // No time passes in this loop, so a fallen soldier would still be there when the next case
        // deploys its own.
        world.destroyImmediate(player->object());
    }
}

// Each case takes a snapshot, lands one more hit and compares. The 40 damage would leave a fresh
// soldier at 60, so a hit wrongly accepted shows in his health.
TEST_F(PlayerDamage, HitsOnTheFallenOrWithoutAnAttackerChangeNothing) {
    struct Case {
        const char* what;
        bool        killFirst;
        std::string attacker;
    };
    const Case cases[] = {
        {"no attacker name", false, ""},
        {"after the death", true, "Nick"},
        {"no attacker name after the death", true, ""},
    };
    for (const Case& c : cases) {
        soldier::PlayerController* player = deploySoldier(0);
        // The kill comes before the snapshots, so its own line, cry and new name count as the
        // starting state.
        if (c.killFirst) player->AddDamage(100, "Orlov", false, 1, "Mosin1891", "");
        const int         hp     = player->MyHP;
        const std::string name   = player->object().name();
        const size_t      lines  = holder->msgs.size();
        const size_t      sounds = audio().played().size();
        const float       bar    = hpBar->fillAmount;
        player->AddDamage(40, c.attacker, true, 1, "Type38", "CD");
        EXPECT_EQ(player->MyHP, hp) << c.what;
        EXPECT_EQ(player->object().name(), name) << c.what;
        EXPECT_EQ(holder->msgs.size(), lines) << c.what;
        // This compares the whole audio log, not just the hit source that heardSince filters for.
        EXPECT_EQ(audio().played().size(), sounds) << c.what << ": no sound";
        EXPECT_FLOAT_EQ(hpBar->fillAmount, bar) << c.what;
        world.destroyImmediate(player->object());
    }
}

TEST_F(PlayerDamage, RainShowsAroundTheSoldierAndNightDimsTheLight) {
    struct Case {
        int   weather, time;
        bool  rain;
        float ambient;
    };
    const Case cases[] = {{0, 0, false, 1.0f}, {1, 0, true, 1.0f}, {0, 1, false, 0.12f}, {1, 1, true, 0.12f}};
    for (const Case& c : cases) {
        // Both values are stored before the soldier is made, and no frame runs before the checks,
        // so rain and light must be set by the time deploySoldier returns.
        store().setInt(contracts::keys::kWeather, c.weather);
        store().setInt(contracts::keys::kTime, c.time);
        // Undoes the previous case's dimming. Otherwise weather 1, time 1 could pass on the 0.12
        // left over from weather 0, time 1.
        if (auto* look = world.findFirst<engine::render::RenderSettings>()) look->ambientIntensity = 1.0f;
        soldier::PlayerController* player = deploySoldier(0);
        const std::string what = "weather " + std::to_string(c.weather) + ", time " + std::to_string(c.time);
        EXPECT_EQ(player->RainObj->activeSelf(), c.rain) << what;
        EXPECT_FLOAT_EQ(world.system<engine::render::RenderSystem>().environment().ambientIntensity, c.ambient) << what;
        world.destroyImmediate(player->object());
    }
}

} // namespace
} // namespace soldier_test
