// Firing the player's weapon: automatic fire while held, one shot per press for the others,
// the empty click, weapons without a rate, and the launchers' lock on weapon changes.

#include "CharacterFixture.h"

namespace soldier_test {
namespace {

class CharacterFire : public CharacterFixture {
protected:
    /// Game times of the shots fired while the fire control is held for `seconds`.
    std::vector<double> shotTimesWhileHeld(float seconds) {
        // Shots fired before the call are left out by starting from the weapon's present count.
        // The weapon stores no times, so its counter is polled after each frame and a new shot
        // gets the time at that frame's end. Two shots within one frame would get equal times and
        // fail the callers' interval checks.
        std::vector<double> times;
        int                 shots = held()->shots;
        const double        end   = now() + seconds;
        screen("Fire", 1);
        while (now() < end) {
            frame();
            for (; shots < held()->shots; ++shots) times.push_back(now());
        }
        // The release is seen from the next frame, so one more is played before returning.
        screen("Fire", 0);
        frame();
        return times;
    }
};

TEST_F(CharacterFire, AutomaticFireHeldShootsEveryIntervalAndNeverFaster) {
    buildSoldier({{.name = "Thompson", .capacity = 100, .current = 100, .rate = 600, .automatic = true}});
    const std::vector<double> times = shotTimesWhileHeld(2.0f);
    // A rate of 600 gives 60 / 600 = 0.1 s between shots, hence about 20 in 2 s. If each interval
    // slipped by a whole frame of 1/60 s, only about 18 would fit, so the lower bound also catches
    // lateness that adds up.
    ASSERT_GE(times.size(), 19u);
    EXPECT_LE(times.size(), 21u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-5) << "shot " << i;
        EXPECT_LE(times[i] - times[i - 1], 0.1 + kFrame + 1e-5) << "shot " << i << " came late";
    }
    const int fired = held()->shots;
    seconds(0.5f);
    EXPECT_EQ(held()->shots, fired) << "no shots once the button is up";
}

TEST_F(CharacterFire, SemiAutomaticShootsOncePerPressAndNoFasterThanItsRate) {
    buildSoldier({{.name = "M1911", .capacity = 50, .current = 50, .rate = 600}});
    screen("Fire", 1);
    seconds(1.0f);
    EXPECT_EQ(held()->shots, 1) << "holding the button fires once";
    screen("Fire", 0);
    frame();

    // Presses every 4 frames (1/15 s) against a 0.1 s interval: every second one is refused.
    std::vector<double> times;
    int                 presses = 0;
    for (int shots = held()->shots; presses < 12; ++presses) {
        screen("Fire", 1);
        frames(2);
        screen("Fire", 0);
        frames(2);
        // Counted once per press cycle, so recorded times lie 4 frames apart or a multiple of
        // that. Shots on two neighbouring presses would show 0.067 s and fail below; with every
        // second press refused the gap is 0.133 s.
        for (; shots < held()->shots; ++shots) times.push_back(now());
    }
    EXPECT_LT(int(times.size()), presses);
    EXPECT_GE(int(times.size()), presses / 2);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-5) << "shot " << i;
}

TEST_F(CharacterFire, AWeaponWithoutARateNeverFires) {
    buildSoldier({{.name = "JammedAuto", .rate = 0, .automatic = true}, {.name = "JammedSemi", .rate = 0}});
    for (int index : {0, 1}) {
        inventory->Equip(index);
        SCOPED_TRACE(held()->weaponName);
        screen("Fire", 1);
        seconds(0.5f);
        screen("Fire", 0);
        frame();
        EXPECT_EQ(held()->shots, 0);
        // The magazine still holds the default 8 rounds, so the missing rate stopped the shot, not
        // a lack of ammunition.
        EXPECT_EQ(held()->current, 8);
    }
}

TEST_F(CharacterFire, AnEmptyMagazineClicksInsteadOfFiring) {
    buildSoldier({{.name = "M1911", .current = 0, .reserve = 0}});
    tapScreen("Fire");
    EXPECT_EQ(held()->shots, 0);
    const int overlay = arms->getLayerIndex("Layer Overlay");
    // The click may still be blending in after the tap's two frames, so the state being entered
    // counts too.
    EXPECT_TRUE(arms->getCurrentStateInfo(overlay).isName("Fire Empty") || arms->getNextStateInfo(overlay).isName("Fire Empty"));
}

TEST_F(CharacterFire, ALauncherShotLocksWeaponChangesForThreeSeconds) {
    testing_support::LogCapture log;
    buildSoldier({{.name = "Bazooka", .capacity = 1, .current = 1, .reserve = 3, .rate = 60}, {.name = "M1911"}});
    screen("Fire", 1);
    frame();
    screen("Fire", 0);
    ASSERT_EQ(held()->shots, 1);
    const double shot = now();
    EXPECT_TRUE(manager->rpgRed);

    // Waits are measured from the shot itself, so frames already played don't shift the checks at
    // 2.9 s and 3.1 s.
    seconds(float(shot + 2.9 - now()));
    character->OnTryInventoryForIndex(1);
    EXPECT_FALSE(character->holstering) << "refused while locked";
    const bool logged = std::any_of(log.lines().begin(), log.lines().end(),
                                    [](const auto& l) { return l.text.find("执行了阻止") != std::string::npos; });
    EXPECT_TRUE(logged);

    seconds(float(shot + 3.1 - now()));
    EXPECT_FALSE(manager->rpgRed);
    character->OnTryInventoryForIndex(1);
    EXPECT_TRUE(character->holstering) << "accepted once the lock is over";
    seconds(1.0f);
    EXPECT_EQ(inventory->GetEquippedIndex(), 1);
    // Two attempts but one completed change: the refused one must not reach the manager.
    EXPECT_EQ(manager->changes, 1);
}

} // namespace
} // namespace soldier_test
