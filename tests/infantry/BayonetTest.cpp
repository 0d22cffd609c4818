// The bayonet attack of a computer soldier who runs into the shipped player's soldier: the melee
// trigger's lock, arming and single use, who may strike (side, stance, hurt), what the attack
// does to the player, the soldier and the free camera, and what a soldier without his bayonet
// parts does instead. Contacts are real trigger contacts between the soldier's morale capsule
// and the player's melee trigger.

#include "BehaviorFixture.h"

#include "infantry/AnimationController.h"
#include "infantry/IK.h"
#include "infantry/PIK.h"
#include "soldier/MPIK.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"

#include <functional>

namespace infantry_test {
namespace {

// The string names the clip, labels the entry in both sides' shout lists and is what `plays()` is
// asked for, so it must stay the same in all three places.
constexpr const char* kShoutClip = "infantry_test_bayonet_shout";

// The constructor wires the free camera and the shout into the holder before a test calls
// `deploy()`. Tests wait `kArmed` with the soldier at least 6 m off, then bring him into contact,
// because the trigger reacts to the moment of contact. Times after that are counted from the
// contact: the stab lands about 1 s in and the ban ends at 3 s.
class Bayonet : public BehaviorFixture {
protected:
    static constexpr float kArmed = 3.5f; ///< Seconds after deployment by which the trigger is armed.
    static constexpr float kStab  = 1.1f; ///< Seconds from contact past the stab.

    // Built by the member initializer, so it already exists when the constructor body adds the
    // camera. It starts inactive, so finding it active later means that the attack switched it on.
    engine::Object* freeCamera = world.createObject("DefaultCamera");

    Bayonet() {
        freeCamera->addComponent<engine::render::Camera>();
        freeCamera->setActive(false);
        holder()->defCam = freeCamera->getComponent<engine::render::Camera>()->ref<engine::render::Camera>();
        // One channel with 2205 samples at 22050 per second gives a clip of 0.1 s.
        auto shout = std::make_shared<engine::AudioClip>(kShoutClip, 22050, 1, std::vector<int16_t>(2205, 3000));
        // Both sides share the clip, so one count covers the shout whichever side the striker is
        // on.
        holder()->cdSay_us = holder()->cdSay_jp = {{kShoutClip, shout}};
    }

    /// The shipped player's soldier, deployed at the origin for `side` and started.
    soldier::PlayerController* deploy(int side = 0, int hp = 100) {
        // The side is written before the soldier is created, and the health before he is
        // activated, so that whatever runs on start in the frame below already finds both.
        holder()->PlayerRelationship = side;
        engine::Object* root = world.instantiate(engine::templateById("player_soldier"), engine::Vec3(0.0f), engine::kIdentityRotation);
        auto*           player = root->getComponent<soldier::PlayerController>();
        player->MyHP = player->MyMaxHP = hp;
        root->setActive(true);
        frame();
        return player;
    }
    static soldier::MPIK* triggerOf(soldier::PlayerController* player) { return player->object().getComponentInChildren<soldier::MPIK>(); }

    /// A soldier who does not look: nothing he sees makes him crouch and fire.
    engine::Object* blind(const std::string& templateId, const engine::Vec3& at, const std::string& name) {
        engine::Object* soldier = spawnSoldier(templateId, at, name);
        // Only the eye is switched off. Unlike `bystander()`, this leaves the behaviour enabled,
        // so he can still carry out a move order.
        eyeOf(soldier)->setEnabled(false);
        return soldier;
    }
    /// `soldier` steps up against the player at the origin, his morale capsule meeting the trigger.
    void stepIn(engine::Object* soldier) {
        // `deploy()` leaves the player at the origin, so 0.6 m is close enough for the two
        // colliders to overlap. Callers check the ban straight afterwards, so the contact has to
        // be handled within these two frames.
        soldier->getComponent<engine::nav::NavMeshAgent>()->warp({0.6f, 0.0f, 0.0f});
        frames(2);
    }
    /// And back out of reach.
    void stepOut(engine::Object* soldier) {
        soldier->getComponent<engine::nav::NavMeshAgent>()->warp({6.0f, 0.0f, 0.0f});
        frames(2);
    }
    static engine::Animator* bodyOf(engine::Object* soldier) { return brainOf(soldier)->aminaattori.get(); }
    static bool banned(engine::Object* soldier) { return healthOf(soldier)->isBan; }
    /// The soldier holds the bayonet weapon, not his rifle, on the bayonet layer.
    static bool bayonetOut(engine::Object* soldier) {
        infantry::SoldierBehavior* brain = brainOf(soldier);
        // All four parts have to change over together: the weapon objects swap, the bayonet hand
        // is enabled and the rifle's hand IK lets go. A half-finished change counts as not out.
        return brain->Lgun->activeSelf() && !brain->Rgun->activeSelf() && brain->pik->enabled() && !brain->ik->ikActive;
    }
};

TEST_F(Bayonet, AnEnemyWhoRunsIntoThePlayerKillsHimWithTheBayonetAndIsHimselfAgainThreeSecondsLater) {
    soldier::PlayerController* player = deploy(0);
    // The trigger has to be armed before Ivan arrives, as a contact made during the lock starts no
    // attack.
    seconds(kArmed);
    engine::Object* ivan = blind(kRuRifleman, {8, 0, 0}, "Ivan");
    brainOf(ivan)->OrderMove({0, 0, 0});
    // Stops on the frame in which the strike is logged, so the waits below count from the contact.
    // The cap of 600 frames keeps the test from hanging if he never arrives; the assertion then
    // fails.
    for (int i = 0; i < 600 && eventsOf("bayonet").empty(); ++i) frame();
    ASSERT_EQ(eventsOf("bayonet").size(), 1u) << "he ran into the player and struck";
    EXPECT_TRUE(banned(ivan));
    EXPECT_TRUE(brainOf(ivan)->isCDPlayer) << "he does nothing else meanwhile";
    EXPECT_TRUE(brainOf(ivan)->agent->isStopped());
    EXPECT_EQ(plays(kShoutClip), 1);
    const float before = healthOf(ivan)->health;
    // 1000 points would kill any rifleman here, so unchanged health means that the ban blocked the
    // whole hit and did not merely reduce it.
    healthOf(ivan)->TakeDamage(1000, "Player", 0, "M1903", "");
    EXPECT_EQ(healthOf(ivan)->health, before) << "no one saves the player by shooting him now";

    // Half a second falls between the contact and the stab: weapon and view have changed, but the
    // player is still unhurt.
    seconds(0.5f);
    EXPECT_TRUE(bayonetOut(ivan));
    EXPECT_TRUE(bodyOf(ivan)->getBool("IsBayonet"));
    EXPECT_EQ(player->MyHP, 100) << "the stab comes a second in";
    EXPECT_FALSE(player->PlayerMNv->activeSelf()) << "the player's own view gives way to the free camera";
    ASSERT_TRUE(freeCamera->activeSelf());
    const engine::Vec3 aim    = brainOf(ivan)->aimIK->aimPos->transform().position();
    const engine::Vec3 camera = freeCamera->transform().position();
    EXPECT_NEAR(engine::math::distance(camera, aim), 3.0f, 0.3f) << "the camera stands back from him";
    engine::Vec3 toHim = aim - camera;
    // Only this vector is flattened; the camera's forward keeps its pitch. A dot product above
    // 0.99 allows about 8 degrees in all, so the camera must also be nearly level.
    toHim.y            = 0;
    EXPECT_GT(glm::dot(glm::normalize(toHim), freeCamera->transform().forward()), 0.99f) << "and looks at him";
    engine::Vec3 thrust = brainOf(ivan)->Lgun->transform().forward();
    thrust.y            = 0;
    // `toHim` runs from the camera to the soldier, so its negative is the direction from him to
    // the lens.
    EXPECT_LT(engine::math::angle(thrust, -toHim), 15.0f) << "his bayonet comes at the lens";

    // 0.5 s have passed since the contact, and the remaining 0.6 s bring the total to 1.1 s, just
    // past the stab.
    seconds(kStab - 0.5f);
    EXPECT_EQ(player->MyHP, 0);
    const auto deaths = eventsOf("player_death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["killer"], "Ivan");
    EXPECT_EQ(deaths[0]["weapon"], "Type38");
    const auto kills = eventsOf("kill");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["sname"], "Ivan");
    EXPECT_EQ(kills[0]["dname"], "Player");
    EXPECT_EQ(kills[0]["ext"], "CD") << "the feed shows the knife";
    EXPECT_FALSE(player->object().getComponent<engine::CharacterController>()->enabled());

    // 1.1 s plus 2 s makes 3.1 s since the contact, just past the 3 s ban, so everything the
    // attack changed on the soldier must be back.
    seconds(2.0f);
    EXPECT_FALSE(bayonetOut(ivan));
    EXPECT_TRUE(brainOf(ivan)->Rgun->activeSelf());
    EXPECT_FALSE(brainOf(ivan)->Lgun->activeSelf());
    EXPECT_FALSE(bodyOf(ivan)->getBool("IsBayonet"));
    EXPECT_FALSE(brainOf(ivan)->agent->isStopped());
    EXPECT_FALSE(banned(ivan));
    EXPECT_FALSE(brainOf(ivan)->isCDPlayer) << "his ban is over and he fights on";
    EXPECT_EQ(eventsOf("player_death").size(), 1u) << "the player died once";
}

TEST_F(Bayonet, TheTriggerIsSpentAfterOneAttack) {
    soldier::PlayerController* player = deploy(0, 1000); // Sturdy enough to live through a stab.
    seconds(kArmed);
    engine::Object* ivan  = blind(kRuRifleman, {6, 0, 0}, "Ivan");
    // Four metres to the side, Boris is clear of both the player and Ivan until he is moved.
    engine::Object* boris = blind(kRuRifleman, {6, 0, 4}, "Boris");
    stepIn(ivan);
    seconds(kStab);
    // One stab takes 101 points, one more than a default player's 100, which is why it kills
    // elsewhere and leaves 899 here.
    EXPECT_EQ(player->MyHP, 1000 - 101);
    seconds(2.0f);
    // Ivan's ban is over by now, 3.1 s after his contact. Moving him away leaves Boris as the only
    // soldier in contact, so a second strike could come from nobody else.
    stepOut(ivan);

    stepIn(boris);
    EXPECT_FALSE(banned(boris));
    seconds(kStab);
    EXPECT_EQ(player->MyHP, 1000 - 101);
    EXPECT_EQ(eventsOf("bayonet").size(), 1u);
}

TEST_F(Bayonet, TheTriggerIsLockedForThreeSecondsAfterDeployment) {
    struct Case {
        float contactAt;
        bool  kills;
    };
    // One contact on either side of the 3 s lock: at 2 s nothing may happen, at 4 s the same
    // contact kills.
    for (const Case c : {Case{2.0f, false}, Case{4.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "contact " << c.contactAt << " s after deployment");
        soldier::PlayerController* player = deploy(0);
        engine::Object*            ivan   = blind(kRuRifleman, {6, 0, 0}, "Ivan" + std::to_string(int(c.contactAt)));
        seconds(c.contactAt - 2 * kFrame); // Deploy and soldier took a frame each.
        stepIn(ivan);
        EXPECT_EQ(banned(ivan), c.kills);
        seconds(kStab);
        EXPECT_EQ(player->MyHP <= 0, c.kills);
        // Both soldiers go, and 3 s more pass, as long as a whole ban, so that no timed step of
        // this attack reaches into the next deployment.
        world.destroy(player->object());
        world.destroy(*ivan);
        seconds(3.0f);
    }
}

TEST_F(Bayonet, OnlyAStandingUnhurtLivingSoldierStrikes) {
    struct Case {
        const char*                            what;
        std::function<void(engine::Animator&)> pose;
    };
    const Case cases[] = {
        {"crouched", [](engine::Animator& a) { a.setBool("Crouch", true); }},
        {"hurt", [](engine::Animator& a) { a.setFloat("Hited", 2); }},
        {"dying", [](engine::Animator& a) { a.setFloat("Die", 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        soldier::PlayerController* player = deploy(0);
        seconds(kArmed);
        // With his behaviour disabled, nothing he decides himself can replace the pose set on the
        // next line. The attack does not need the behaviour enabled: Boris below is also a
        // bystander and strikes.
        engine::Object* ivan = bystander(kRuRifleman, {6, 0, 0}, std::string("Ivan_") + c.what);
        c.pose(*bodyOf(ivan));
        stepIn(ivan);
        seconds(kStab);
        EXPECT_FALSE(banned(ivan));
        EXPECT_EQ(player->MyHP, 100);
        // A refused contact must leave the trigger armed, otherwise Boris could not strike in the
        // same deployment.
        EXPECT_TRUE(triggerOf(player)->canPIK) << "he used up nothing";

        engine::Object* boris = bystander(kRuRifleman, {6, 0, 4}, std::string("Boris_") + c.what);
        // Boris is warped to the same spot while Ivan still stands there. The strike therefore
        // shows that a refused soldier in the trigger does not block the next contact.
        stepIn(boris);
        seconds(kStab);
        EXPECT_TRUE(banned(boris)) << "a standing soldier in his place strikes";
        EXPECT_EQ(player->MyHP, 0);
        for (engine::Object* o : {&player->object(), ivan, boris}) world.destroy(*o);
        seconds(3.0f);
    }
}

TEST_F(Bayonet, ATeamMateStrikesOnlyOnceThePlayerHasHurtThreeOfHisSide) {
    struct Case {
        int  friendlyHits;
        bool strikes;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(testing::Message() << c.friendlyHits << " team-mates hurt");
        soldier::PlayerController* player = deploy(0);
        seconds(kArmed);
        // The count is set directly, without wounding anyone. It has to be in place before
        // `stepIn()`, because the decision falls on contact; 2 and 3 lie on either side of the
        // limit.
        holder()->Fdg      = c.friendlyHits;
        engine::Object* joe = blind(kUsRifleman, {6, 0, 0}, "Joe" + std::to_string(c.friendlyHits));
        stepIn(joe);
        EXPECT_EQ(banned(joe), c.strikes);
        seconds(kStab);
        EXPECT_EQ(player->MyHP <= 0, c.strikes);
        // The log keeps growing over the passes, so the newest death is the one that belongs to
        // this case.
        if (c.strikes) EXPECT_EQ(eventsOf("player_death").back()["weapon"], "M1903");
        world.destroy(player->object());
        world.destroy(*joe);
        seconds(3.0f);
    }
}

TEST_F(Bayonet, WithoutItsPartsTheAttackDoesNotRunButTheSoldierIsStillBanned) {
    struct Case {
        const char*                                                  missing;
        // Takes both the soldier and the trigger, since the parts the attack needs are spread over
        // the two.
        std::function<void(infantry::SoldierBehavior&, soldier::MPIK&)> strip;
    };
    const Case cases[] = {
        {"hand IK", [](infantry::SoldierBehavior& b, soldier::MPIK&) { b.ik = nullptr; }},
        {"bayonet hand", [](infantry::SoldierBehavior& b, soldier::MPIK&) { b.pik = nullptr; }},
        {"rifle", [](infantry::SoldierBehavior& b, soldier::MPIK&) { b.Rgun = nullptr; }},
        {"bayonet weapon", [](infantry::SoldierBehavior& b, soldier::MPIK&) { b.Lgun = nullptr; }},
        {"player's arms", [](infantry::SoldierBehavior&, soldier::MPIK& t) { t.PlayerAnimNode = nullptr; }},
        {"death start of the trigger", [](infantry::SoldierBehavior&, soldier::MPIK& t) { t.DieObjInit = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("without the ") + c.missing);
        soldier::PlayerController* player = deploy(0);
        seconds(kArmed);
        engine::Object* ivan = blind(kRuRifleman, {6, 0, 0}, std::string("Ivan_") + c.missing);
        // Stripped after arming and before the contact, so that only the attack itself meets the
        // missing part.
        c.strip(*brainOf(ivan), *triggerOf(player));
        stepIn(ivan);
        EXPECT_TRUE(banned(ivan));
        EXPECT_FALSE(triggerOf(player)->canPIK) << "the trigger is spent all the same";
        seconds(kStab);
        EXPECT_EQ(player->MyHP, 100);
        // No pass of this loop may strike, so the log has to stay empty for the whole test, not
        // just for this case.
        EXPECT_TRUE(eventsOf("bayonet").empty());
        // `Lgun` is itself one of the stripped parts, hence the null check before it is asked for
        // its state.
        EXPECT_FALSE(brainOf(ivan)->Lgun && brainOf(ivan)->Lgun->activeSelf()) << "no bayonet is shown";
        seconds(2.0f);
        EXPECT_FALSE(banned(ivan)) << "the ban lasts its 3 s";
        for (engine::Object* o : {&player->object(), ivan}) world.destroy(*o);
        seconds(3.0f);
    }
}

TEST_F(Bayonet, EveryShippedSoldierCanStrike) {
    struct Case {
        const char* templateId;
        int         side; ///< The soldier's.
    };
    const Case cases[] = {{"infantry_us_rifleman", 0}, {"infantry_us_machinegunner", 0}, {"infantry_us_antitank", 0},
                          {"infantry_ru_rifleman", 1}, {"infantry_ru_machinegunner", 1}, {"infantry_ru_antitank", 1}};
    for (const auto& [templateId, side] : cases) {
        SCOPED_TRACE(templateId);
        // Events of earlier passes stay in the log, so each soldier is checked by the increase of
        // one.
        const size_t               before = eventsOf("bayonet").size();
        // The player takes the opposite side, 1 for the US soldiers and 0 for the others, so each
        // striker is an enemy and the team-mate rule plays no part.
        soldier::PlayerController* player = deploy(1 - side);
        seconds(kArmed);
        engine::Object* soldier = blind(templateId, {6, 0, 0}, std::string("Striker_") + templateId);
        stepIn(soldier);
        frame();
        EXPECT_EQ(eventsOf("bayonet").size(), before + 1);
        seconds(0.5f);
        EXPECT_TRUE(bayonetOut(soldier));
        seconds(kStab);
        EXPECT_EQ(player->MyHP, 0);
        for (engine::Object* o : {&player->object(), soldier}) world.destroy(*o);
        seconds(3.0f);
    }
}

TEST_F(Bayonet, ATankDoorShowsTheGetInButtonWhileTheSoldierStandsAtIt) {
    engine::Object* button = world.createObject("PCbtn");
    button->setActive(false);
    holder()->PCbtn       = button->ref();
    engine::Object* door = world.createObject("Door");
    door->setTag("IsDoor");
    door->setLayer(engine::layer::kIgnored);
    door->transform().setPosition({10, 1, 0});
    auto* zone      = door->addComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    // Centred at (10, 1, 0), the zone covers x from 9 to 11, y from 0 to 2 and z from -1 to 1. The
    // player at (10, 0, 0) stands in it, and at the origin he is 9 m short of it.
    zone->size      = {2, 2, 2};
    soldier::PlayerController* player = deploy(0);
    frames(2);
    EXPECT_FALSE(button->activeSelf());

    player->transform().setPosition({10, 0, 0});
    frames(2);
    EXPECT_TRUE(button->activeSelf());
    player->transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_FALSE(button->activeSelf());
}

} // namespace
} // namespace infantry_test
