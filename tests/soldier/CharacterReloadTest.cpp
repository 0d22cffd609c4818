// Reloads on the shipped arms controller: its fill and end events move the rounds and end the
// reload; cycled reloads insert rounds until the magazine is full or the reserve is spent.

#include "CharacterFixture.h"

namespace soldier_test {
namespace {

class CharacterReload : public CharacterFixture {};

TEST_F(CharacterReload, AMagazineTakesWhatItLacksAndTheReserveCanGive) {
    struct Case {
        const char* what;
        int         current, reserve;
        bool        starts;
        int         afterCurrent, afterReserve;
    };
    // A magazine of 8 holding 3 lacks 5. A reserve of 2 gives all it has, ending at 5 and 0; a
    // reserve of 40 gives 5, ending at 8 and 35. The other two have nothing to move, so the reload
    // must not even start.
    const Case cases[] = {
        {"small reserve", 3, 2, true, 5, 0},
        {"large reserve", 3, 40, true, 8, 35},
        {"full magazine", 8, 40, false, 8, 40},
        {"no reserve", 3, 0, false, 3, 0},
    };
    std::vector<WeaponSpec> specs;
    // One soldier carries a weapon per case, in the same order, so the case index is also the
    // inventory index.
    for (const Case& c : cases) specs.push_back({.name = c.what, .capacity = 8, .current = c.current, .reserve = c.reserve});
    buildSoldier(specs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        inventory->Equip(int(i));
        tapScreen("Reload");
        EXPECT_EQ(character->reloading, c.starts);
        seconds(3.0f);
        EXPECT_FALSE(character->reloading) << "the end event finishes it";
        // The animator's own bool has to fall with the character's flag.
        EXPECT_FALSE(arms->getBool("Reloading"));
        EXPECT_EQ(held()->current, c.afterCurrent);
        EXPECT_EQ(held()->GetAllTotal, c.afterReserve);
    }
}

TEST_F(CharacterReload, ACycledReloadInsertsRoundsUntilFullOrOutOfReserve) {
    struct Case {
        const char* what;
        int         current, reserve, afterCurrent, afterReserve;
    };
    // From 2 to 5 takes three rounds and leaves 7 of 10; from 1 with two in reserve it stops at 3,
    // short of full.
    const Case cases[] = {{"fills up", 2, 10, 5, 7}, {"runs out", 1, 2, 3, 0}};
    std::vector<WeaponSpec> specs;
    for (const Case& c : cases) specs.push_back({.name = c.what, .capacity = 5, .current = c.current, .reserve = c.reserve});
    buildSoldier(specs);
    // WeaponSpec has no field for this, so it is set on the weapons once they are built.
    for (DrillWeapon* w : weapons) w->cycled = true;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        inventory->Equip(int(i));
        tapScreen("Reload");
        EXPECT_TRUE(character->reloading);
        seconds(5.0f);
        EXPECT_FALSE(character->reloading) << "the close animation ends it";
        EXPECT_EQ(held()->current, c.afterCurrent);
        EXPECT_EQ(held()->GetAllTotal, c.afterReserve);
    }
}

TEST_F(CharacterReload, FiringTheLastRoundReloadsAfterTheWeaponsDelayUnlessTheReserveIsEmpty) {
    // With a single round loaded, one tap empties the magazine.
    buildSoldier({{.name = "WithReserve", .capacity = 2, .current = 1, .reserve = 10, .rate = 120},
                  {.name = "WithoutReserve", .capacity = 2, .current = 1, .reserve = 0, .rate = 120}});
    for (DrillWeapon* w : weapons) {
        w->reloadOnEmpty      = true;
        w->reloadOnEmptyDelay = 0.5f;
    }
    tapScreen("Fire");
    ASSERT_EQ(held()->current, 0);
    // The tap itself played two frames, about 0.03 s. This check therefore falls some 0.43 s after
    // the press and the next at about 0.63 s, on either side of the 0.5 s delay.
    seconds(0.4f);
    EXPECT_FALSE(character->reloading) << "still waiting out the delay";
    seconds(0.2f);
    EXPECT_TRUE(character->reloading);
    seconds(3.0f);
    EXPECT_EQ(held()->current, 2);
    EXPECT_EQ(held()->GetAllTotal, 8) << "the two rounds the magazine lacked";

    inventory->Equip(1);
    tapScreen("Fire");
    ASSERT_EQ(held()->current, 0);
    // Twice the delay, so a reload that was merely waiting would have begun by now.
    seconds(1.0f);
    EXPECT_FALSE(character->reloading);
}

} // namespace
} // namespace soldier_test
