// The scripted killers and victims of the test scene: hits on schedule, deaths under the attacker
// of the damage call, and the return of a fallen unit under its name.

#include "KillfeedFixture.h"

#include "scripted/ScriptedKiller.h"
#include "scripted/ScriptedVictim.h"
#include "soldier/PlayerController.h"

#include <algorithm>

namespace killfeed_test {
namespace {

class ScriptedUnits : public KillfeedScene {
protected:
    scripted::ScriptedKiller* killer(const char* path) { return at(path)->getComponent<scripted::ScriptedKiller>(); }
    scripted::ScriptedVictim* victim(const char* path) { return at(path)->getComponent<scripted::ScriptedVictim>(); }
};

TEST_F(ScriptedUnits, KillersHitTheirVictimsInTurnAndVictimsComeBackUnderTheirName) {
    scripted::ScriptedKiller* us    = killer("/KillerUS"); // 50 a hit: two hits kill
    scripted::ScriptedVictim* first = victim("/RU_Units/RU_1");
    us->Jitter                    = 0;
    us->object().setActive(true);
    frame();
    ASSERT_EQ(us->object().name(), "Player") << "a killer carries its attacker name";
    const std::string name = first->object().name();
    EXPECT_NE(name, "RU_1") << "named from the pool";
    ASSERT_FALSE(name.empty());

    seconds(1.0f + 2 * 0.9f + 0.1f); // three volleys, at 1.0, 1.9 and 2.8 s: one hit on each victim
    EXPECT_TRUE(eventsOf("kill").empty());
    EXPECT_FLOAT_EQ(first->health, 50.0f);
    seconds(0.9f);                    // the fourth volley comes back to the first victim
    const auto kills = eventsOf("kill");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["sname"], "Player");
    EXPECT_EQ(kills[0]["dname"], name);
    EXPECT_EQ(kills[0]["ext"], "HS");
    EXPECT_EQ(first->object().name(), name + "(Die)");
    EXPECT_EQ(first->object().tag(), "Finish");
    EXPECT_EQ(holder()->MKMsg.size() + at("/MobileCanvas/KillBadges")->transform().childCount(), 1u)
        << "the player's kill earns a badge";

    seconds(3.0f);
    EXPECT_EQ(first->object().name(), name) << "back under the same name";
    EXPECT_EQ(first->object().tag(), "RU");
    EXPECT_FLOAT_EQ(first->health, 100.0f);
    const contracts::TeamScore* row = settings()->GetUserScore(name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TeamUserDie, 1);
    EXPECT_EQ(row->Relationship, 1);
}

TEST_F(ScriptedUnits, AKillerWithoutANameTakesOneFromThePoolAndCanKillThePlayer) {
    engine::Object* soldier = world.createObject("Soldier");
    soldier->addComponent<soldier::PlayerController>();
    scripted::ScriptedKiller* ru = killer("/KillerRU");
    ru->victims                = {soldier->ref()};
    ru->Jitter                 = 0;
    ru->object().setActive(true);
    frame();
    const std::string name = ru->object().name();
    EXPECT_NE(name, "KillerRU");
    EXPECT_NE(std::find(holder()->usedname.begin(), holder()->usedname.end(), name), holder()->usedname.end());

    seconds(1.6f); // one volley of 100 on the player's soldier
    const contracts::TeamScore* player = settings()->GetUserScore("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->TeamUserDie, 1);
    EXPECT_EQ(settings()->GetUserScore(name)->TeamUserKill, 1);
    ASSERT_EQ(holder()->msgs.size() + eventsOf("feed").size(), 1u);
    seconds(2.0f);
    EXPECT_EQ(eventsOf("feed").at(0)["victim"], "<color=#295F9A>Player</color>");
    EXPECT_FALSE(ru->HitNext()) << "a fallen player is no target";
}

} // namespace
} // namespace killfeed_test
