// The computer soldier's body on the real body template, animator and clips: walking parameters
// from its motion, the hurt reaction, hands on the rifle, the bayonet grip, the spine aiming at
// the enemy, the stances and falls, and a body nobody sees.

#include "support/WorldFixture.h"

#include "infantry/AimIKLite.h"
#include "infantry/AnimationController.h"
#include "infantry/IK.h"
#include "infantry/PIK.h"
#include "infantry/SoldierBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshAgent.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace infantry_test {
namespace {

using engine::Animator;
using engine::Object;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using nlohmann::json;
namespace math = engine::math;

/// Counts the footsteps the body's clips call for.
class FootstepCounter : public engine::Component {
    BOCAGE_COMPONENT(FootstepCounter)
public:
    int  steps = 0;
    void OnFootStep() { ++steps; }
};
// Registering the method under its name makes it reachable by that string, which is how a clip can
// call it without knowing this type.
BOCAGE_REGISTER(FootstepCounter, engine::Component) { t.method("OnFootStep", &FootstepCounter::OnFootStep); }

/// A flat 60 m field with a navmesh, and soldier roots carrying the parts of the soldier this
/// body serves (agent, aiming, a brain that is switched off so that tests choose its enemy).
class AnimTest : public testing_support::WorldFixture {
protected:
    // The ground box is 1 m high and centred at -0.5, so its top lies at y = 0 and soldiers are
    // placed at that height. The navmesh is baked for the same 0.35 m radius that the soldiers'
    // agents have.
    AnimTest() {
        world.instantiate(engine::defineTemplate(
            "infantry_anim_test_field",
            {{"name", "Field"},
             {"children",
              {{{"name", "Navigation"},
                {"components", {{{"type", "NavMeshSurface"}, {"useCache", false}, {"layers", {0}}, {"agentRadius", 0.35}}}}},
               {{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}}}}}));
        frame(); // bakes the navmesh
    }

    /// A soldier at `position`; headless tests pose every frame unless they ask for the template's culling.
    Object* soldier(const Vec3& position, bool templateCulling = false) {
        // Headless runs have no camera to see the body, so the template's own culling would freeze
        // the bones that most tests measure. The override is applied to the Animator on the
        // template's root.
        json body = {{"template", "infantry_soldier_body"}, {"name", "Body"}};
        if (!templateCulling) body["overrides"] = {{".", {{"Animator", {{"cullingMode", "AlwaysAnimate"}}}}}};
        // All the paths start at the soldier's root, so the child has to be named Body for the
        // aiming to find its bones. The brain is disabled but still present, because the aiming
        // reads the current enemy from it.
        const json root = {
            {"name", "Soldier"},
            {"components",
             {{{"type", "NavMeshAgent"}, {"speed", 1.5}, {"acceleration", 8}, {"radius", 0.35}, {"height", 1.8}},
              {{"type", "SoldierBehavior"}, {"enabled", false}},
              {{"type", "AimIKLite"},
               {"bones", {"Body/Hips/Spine", "Body/Hips/Spine/Chest"}},
               {"aimTransform", "Body/Rgun"},
               {"aimPos", "Body/AimPos"},
               {"sAI", "."}}}},
            {"children", {body}}};
        // The two variants differ in content, so each gets its own template id.
        const std::string id = "infantry_anim_test_soldier" + std::string(templateCulling ? "_culled" : "");
        Object* s = world.instantiate(engine::defineTemplate(id, root), position, engine::kIdentityRotation);
        // The counter sits on the same object as the Animator, whose clips call for the footsteps.
        s->findChild("Body")->addComponent<FootstepCounter>();
        return s;
    }

    static Object*    body(Object* s) { return s->findChild("Body"); }
    static Animator*  animator(Object* s) { return body(s)->getComponent<Animator>(); }
    // Searches by name at any depth below the body, while part() takes an exact path. Both
    // dereference the result, so the name must exist.
    static Transform& bone(Object* s, const char* name) { return *body(s)->transform().findDeep(name); }
    static Transform& part(Object* s, const char* path) { return body(s)->findChild(path)->transform(); }
    static infantry::SoldierBehavior* brain(Object* s) { return s->getComponent<infantry::SoldierBehavior>(); }
    static engine::nav::NavMeshAgent* agent(Object* s) { return s->getComponent<engine::nav::NavMeshAgent>(); }

    /// An enemy's aim point at `offset` from the soldier's root, made the soldier's current enemy.
    Object* enemyAt(Object* s, const Vec3& offset) {
        // The offset is added in world axes and the enemy is not attached to the soldier, so it
        // stays put when the soldier walks off.
        Object* e = world.createObject("Enemy");
        e->transform().setPosition(s->transform().position() + offset);
        brain(s)->CurrentEnemyTarget = e->ref();
        return e;
    }

    /// Degrees between the rifle's barrel and the line from the rifle to `target`.
    static float rifleError(Object* s, const Vec3& target) {
        const Transform& rifle = part(s, "Rgun");
        return math::angle(rifle.forward(), target - rifle.position());
    }

    /// Degrees between the local rotations of the spine chain of two soldiers.
    static float chainDifference(Object* a, Object* b) {
        // Takes the larger of the two joint angles, so a small result means that both spine and
        // chest agree.
        return std::max(math::angle(bone(a, "Spine").localRotation(), bone(b, "Spine").localRotation()),
                        math::angle(bone(a, "Chest").localRotation(), bone(b, "Chest").localRotation()));
    }

    /// Moves the roots at their velocities for `seconds`, one frame at a time.
    void walk(const std::vector<std::pair<Object*, Vec3>>& moves, float seconds) {
        // The division can land just below a whole number, and rounding keeps that from losing a
        // frame. Positions are set directly, not through the agent, and before the frame, so each
        // frame sees exactly one step of movement.
        for (int i = int(std::lround(seconds / kFrame)); i > 0; --i) {
            for (const auto& [s, v] : moves) s->transform().setPosition(s->transform().position() + v * kFrame);
            frame();
        }
    }
};

// The parameters must be in the body's axes, not the root's or the world's. In the 90 degree case
// the body faces the root's right, so a velocity of 1.5 along x gives Forward 1.5 and Horizontal
// 0.
TEST_F(AnimTest, WalkingParametersComeFromTheBodysMotionInItsOwnAxes) {
    struct Case {
        const char* what;
        float       bodyYaw; ///< Degrees the body is turned on its root.
        Vec3        velocity;
        float       horizontal, forward;
        const char* state;
    } cases[] = {
        {"walking forward", 0, {0, 0, 1.5f}, 0, 1.5f, "Walk"},
        {"side-stepping right", 0, {1.2f, 0, 0}, 1.2f, 0, "StrafeRight"},
        {"stepping back", 0, {0, 0, -1.2f}, 0, -1.2f, "WalkBack"},
        {"forward with the body turned to the root's right", 90, {1.5f, 0, 0}, 0, 1.5f, "Walk"},
        {"standing still", 0, {0, 0, 0}, 0, 0, "Idle"},
    };
    std::vector<std::pair<Object*, Vec3>> moves;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The soldiers stand 6 m apart, at x from -12 to 12, and are tested together in one run.
        Object* s = soldier({float(i) * 6.0f - 12.0f, 0, -10});
        // Only the body turns; the root keeps its heading, so the two sets of axes differ.
        body(s)->transform().setLocalEulerAngles({0, cases[i].bodyYaw, 0});
        moves.emplace_back(s, cases[i].velocity);
    }
    walk(moves, 1.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Animator* a = animator(moves[i].first);
        EXPECT_NEAR(a->getFloat("Horizontal"), cases[i].horizontal, 1e-3f);
        EXPECT_NEAR(a->getFloat("Forward"), cases[i].forward, 1e-3f);
        EXPECT_TRUE(a->getCurrentStateInfo(0).isName(cases[i].state)) << a->getCurrentStateInfo(0).name;
    }
}

TEST_F(AnimTest, FrameWithTimeStoppedLeavesTheParametersAsTheyWere) {
    Object* s = soldier({0, 0, 0});
    walk({{s, {0, 0, 1.5f}}}, 0.5f);
    Animator* a = animator(s);
    const float forward = a->getFloat("Forward");

    world.time().timeScale = 0; // paused
    // The root is still moved while the time step is zero. Dividing that movement by the time step
    // would give an infinite or undefined speed, which the checks below rule out.
    walk({{s, {0, 0, 1.5f}}}, 0.1f);
    EXPECT_TRUE(std::isfinite(a->getFloat("Forward")) && std::isfinite(a->getFloat("Horizontal")));
    EXPECT_FLOAT_EQ(a->getFloat("Forward"), forward);
    EXPECT_FLOAT_EQ(a->getFloat("Horizontal"), 0);

    world.time().timeScale = 1;
    // The pause moved the root by 1.5 m/s * 0.1 s = 0.15 m. If that were added to this single
    // frame's step, the speed would come out far above 1.5.
    walk({{s, {0, 0, 1.5f}}}, kFrame);
    EXPECT_NEAR(a->getFloat("Forward"), 1.5f, 1e-3f) << "what moved during the pause is not counted as one frame's walk";
}

// The checks fall at 0.5 s and 0.9 s after the hit, when the soldier must stand, and at 1.05 s,
// when the stop must be over.
TEST_F(AnimTest, HurtReactionStopsTheSoldierForOneSecond) {
    Object* s = soldier({0, 0, -15});
    ASSERT_TRUE(agent(s)->setDestination({0, 0, 15}));
    seconds(1.0f);
    // The soldier must really be moving, or standing still after the hit would prove nothing.
    ASSERT_GT(math::magnitude(agent(s)->velocity()), 1.0f) << "walking to start with";

    // The argument ends up in the "Hited" parameter, and 2 leads to the state Hurt2.
    body(s)->getComponent<infantry::AnimationController>()->TriggerDamage(2);
    EXPECT_FLOAT_EQ(animator(s)->getFloat("Hited"), 2);
    EXPECT_TRUE(agent(s)->isStopped());
    seconds(0.5f);
    const Vec3 stoodAt = s->transform().position();
    // During a blend the current state is still the one being left, so the state being entered is
    // read instead.
    const auto info    = animator(s)->isInTransition(0) ? animator(s)->getNextStateInfo(0) : animator(s)->getCurrentStateInfo(0);
    EXPECT_TRUE(info.isName("Hurt2")) << info.name;
    seconds(0.4f);
    EXPECT_LT(math::distance(s->transform().position(), stoodAt), 0.01f) << "a hurt soldier stands still";
    EXPECT_FLOAT_EQ(animator(s)->getFloat("Hited"), 2);

    seconds(0.15f);
    EXPECT_FLOAT_EQ(animator(s)->getFloat("Hited"), 0);
    EXPECT_FALSE(agent(s)->isStopped());
    // At an acceleration of 8 the agent needs about 0.19 s to reach 1.5 m/s again, so 0.6 s leaves
    // ample time to cover 0.3 m.
    seconds(0.6f);
    EXPECT_GT(math::distance(s->transform().position(), stoodAt), 0.3f) << "and walks on after a second";
}

// The third soldier is the control: with the grip off, its hands must be well away from the
// targets, which shows that the walking clip alone does not put them there.
TEST_F(AnimTest, HandsHoldTheRifleWhileWalkingAndAiming) {
    struct Case {
        const char* what;
        bool        ikActive;
        bool        enemy;
        bool        held;
    } cases[] = {
        {"walking", true, false, true},
        {"walking while the spine aims at an enemy 10 m to the right", true, true, true},
        {"IK switched off", false, false, false},
    };
    std::vector<Object*> soldiers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Object* s = soldier({float(i) * 6.0f - 6.0f, 0, -10});
        body(s)->getComponent<infantry::IK>()->ikActive = cases[i].ikActive;
        // The enemy stays where it is while the soldier walks 1.35 m in 0.9 s, so the aim has to
        // follow a changing direction.
        if (cases[i].enemy) enemyAt(s, {10, 1.2f, 0});
        soldiers.push_back(s);
    }
    std::vector<std::pair<Object*, Vec3>> moves;
    for (Object* s : soldiers) moves.emplace_back(s, Vec3(0, 0, 1.5f));
    // The arms swing with the stride, so a grip that fitted at just one moment of the clip would
    // fail at the other.
    for (float t : {0.6f, 0.3f}) { // two points of the stride
        walk(moves, t);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].what);
            Object* s = soldiers[i];
            ASSERT_TRUE(animator(s)->getCurrentStateInfo(0).isName("Walk"));
            // Position and rotation are both compared, because a hand can be in the right place
            // and still be twisted.
            for (auto [hand, target] : {std::pair{"LeftHand", "Rgun/LeftHandTarget"}, std::pair{"RightHand", "Rgun/RightHandTarget"}}) {
                SCOPED_TRACE(hand);
                const float gap = math::distance(bone(s, hand).position(), part(s, target).position());
                if (cases[i].held) {
                    EXPECT_LT(gap, 0.005f);
                    EXPECT_LT(math::angle(bone(s, hand).rotation(), part(s, target).rotation()), 1.0f);
                } else {
                    EXPECT_GT(gap, 0.05f);
                }
            }
        }
    }
    // Checked for the second soldier, the only one with an enemy: the hands must hold a rifle that
    // really is turned to it.
    EXPECT_LT(rifleError(soldiers[1], brain(soldiers[1])->CurrentEnemyTarget->transform().position()), 1.5f);
}

// PIK is the right hand's grip on the bayonet. While it is disabled, the bayonet layer has no
// weight and the animation on it does not show.
TEST_F(AnimTest, BayonetGripTakesTheRightHandAndTheBayonetLayer) {
    Object* s   = soldier({0, 0, 0});
    auto*   ik  = body(s)->getComponent<infantry::IK>();
    auto*   pik = body(s)->getComponent<infantry::PIK>();
    frame();
    EXPECT_FALSE(pik->enabled());
    EXPECT_FLOAT_EQ(animator(s)->getLayerWeight(infantry::PIK::kBayonetLayer), 0);

    // The attack as the behaviour runs it: rifle away, bayonet out, the rifle grip off, the bayonet grip on.
    ik->ikActive = false;
    part(s, "Rgun").object().setActive(false);
    part(s, "Lgun").object().setActive(true);
    pik->setEnabled(true);
    animator(s)->setBool("IsBayonet", true);
    // Gives the layer time to get into the Thrust state before it is checked.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(animator(s)->getLayerWeight(infantry::PIK::kBayonetLayer), 1);
    EXPECT_TRUE(animator(s)->getCurrentStateInfo(infantry::PIK::kBayonetLayer).isName("Thrust"));
    EXPECT_LT(math::distance(bone(s, "RightHand").position(), part(s, "Lgun/RightHandTarget").position()), 0.005f);
    // The rifle is inactive now, but its transform still has a position to measure from.
    EXPECT_GT(math::distance(bone(s, "LeftHand").position(), part(s, "Rgun/LeftHandTarget").position()), 0.05f)
        << "the left hand is free";

    // The grips are swapped back in reverse. "IsBayonet" is left true, so the layer's weight must
    // drop because PIK was switched off, and within a single frame.
    pik->setEnabled(false);
    ik->ikActive = true;
    part(s, "Lgun").object().setActive(false);
    part(s, "Rgun").object().setActive(true);
    frame();
    EXPECT_FLOAT_EQ(animator(s)->getLayerWeight(infantry::PIK::kBayonetLayer), 0);
    EXPECT_LT(math::distance(bone(s, "RightHand").position(), part(s, "Rgun/RightHandTarget").position()), 0.005f);
}

// The last two cases lie in the same direction, 0.5 rad or about 29 degrees to the right, and
// differ only in distance. The sine and cosine form a unit vector, so the distances are exactly
// 3.1 m and 2.9 m on either side of the 3 m limit.
TEST_F(AnimTest, SpineBendsTheRifleOntoEnemiesBeyondThreeMetres) {
    struct Case {
        const char* what;
        Vec3        offset; ///< Of the enemy from the soldier's root.
        bool        bends;
    } cases[] = {
        {"10 m ahead, to the right and up", math::normalizeSafe(Vec3(5, 3.5f, 8)) * 10.0f, true},
        {"10 m to the left, at the feet", math::normalizeSafe(Vec3(-8, 0, 6)) * 10.0f, true},
        {"3.1 m away, just outside", Vec3(std::sin(0.5f), 0, std::cos(0.5f)) * 3.1f, true},
        {"2.9 m away, inside the dead zone", Vec3(std::sin(0.5f), 0, std::cos(0.5f)) * 2.9f, false},
    };
    // The idle clip moves the spine as well, so a bend is measured against this soldier and not
    // against a fixed pose. All the soldiers are made before the first frame runs, which keeps
    // their clips in step.
    Object* calm = soldier({0, 0, -20}); // no enemy: the chain as animated
    std::vector<std::pair<Object*, Object*>> soldiers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Object* s = soldier({float(i) * 7.0f - 10.0f, 0, 5});
        soldiers.emplace_back(s, enemyAt(s, cases[i].offset));
    }
    seconds(0.5f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto [s, enemy] = soldiers[i];
        // The target point is taken from the enemy in every case, also inside the dead zone; only
        // the bending stops there.
        EXPECT_EQ(s->getComponent<infantry::AimIKLite>()->tpos, enemy->transform().position());
        if (cases[i].bends) {
            EXPECT_LT(rifleError(s, enemy->transform().position()), 1.5f);
            EXPECT_GT(chainDifference(s, calm), 5.0f);
        } else {
            EXPECT_LT(chainDifference(s, calm), 1e-3f);
            // Shows that the rifle was off target to begin with, so the small error in the other
            // cases is the work of the spine.
            EXPECT_GT(rifleError(s, enemy->transform().position()), 10.0f);
        }
    }
}

TEST_F(AnimTest, SpineRelaxesWhenTheEnemyIsGone) {
    Object* calm = soldier({0, 0, -10});
    Object* s    = soldier({0, 0, 10});
    Object* e    = enemyAt(s, {6, 2, 8});
    seconds(0.3f);
    ASSERT_LT(rifleError(s, e->transform().position()), 1.5f);
    // Remembers the bend so that it can be compared later. A correction added on top of the frame
    // before would keep growing, and the second reading would differ.
    const float bent = chainDifference(s, calm);
    seconds(0.3f);
    EXPECT_NEAR(chainDifference(s, calm), bent, 0.5f) << "the bend holds steady from frame to frame";

    // Without an enemy the target point falls back to the rifle's own position, and the spine must
    // be back in its animated pose after one frame, with nothing left of the bend.
    brain(s)->CurrentEnemyTarget = nullptr;
    frame();
    EXPECT_EQ(s->getComponent<infantry::AimIKLite>()->tpos, part(s, "Rgun").position());
    EXPECT_LT(chainDifference(s, calm), 1e-3f);
}

TEST_F(AnimTest, UnseenBodyKeepsItsBonesButStillSteps) {
    // Headless, with the template's culling: the body poses once, then only its states go on.
    Object* s = soldier({0, 0, -10}, true);
    frame();
    // Taken after the first frame, the one in which the body poses. These rotations are the
    // reference for the exact comparisons below.
    const Quat spine = bone(s, "Spine").localRotation(), thigh = bone(s, "LeftUpperLeg").localRotation();
    Object* e = enemyAt(s, {6, 2, 8});
    walk({{s, {0, 0, 1.5f}}}, 1.0f);
    EXPECT_TRUE(animator(s)->getCurrentStateInfo(0).isName("Walk"));
    // Footsteps come from the clips, so they must still be called for when the clips no longer
    // move the bones.
    EXPECT_GE(body(s)->getComponent<FootstepCounter>()->steps, 2);
    EXPECT_EQ(bone(s, "LeftUpperLeg").localRotation(), thigh) << "the legs do not swing";
    EXPECT_EQ(bone(s, "Spine").localRotation(), spine) << "nor does the spine bend";
    // The enemy is beyond 3 m and would normally bend the spine. A large error confirms that the
    // aiming was left out.
    EXPECT_GT(rifleError(s, e->transform().position()), 10.0f);
}

// "Crouch" is a bool, while "Die" is a number that selects one of seven falls. Upper limits on
// hips and head show that the body went down, and a lower limit on seven bones shows that it did
// not sink into the ground.
TEST_F(AnimTest, StancesAndFallsPlaceTheBody) {
    struct Case {
        const char* what;
        const char* parameter;
        float       value;
        const char* state;
        float       hipsBelow, headBelow; ///< Metres above the ground.
    } cases[] = {
        {"crouching", "Crouch", 1, "Crouch", 0.65f, 1.35f},
        {"death 1", "Die", 1, "Die1", 0.3f, 0.45f},
        {"death 2", "Die", 2, "Die2", 0.3f, 0.45f},
        {"death 3", "Die", 3, "Die3", 0.3f, 0.45f},
        {"death 4", "Die", 4, "Die4", 0.3f, 0.45f},
        {"death 5", "Die", 5, "Die5", 0.3f, 0.45f},
        {"death 6", "Die", 6, "Die6", 0.3f, 0.45f},
        {"death 7", "Die", 7, "Die7", 0.3f, 0.45f},
    };
    std::vector<Object*> soldiers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Places four soldiers to a row. Index 5, for example, gives column 1 and row 1, so x = -3
        // and z = 3.
        Object* s = soldier({float(i % 4) * 6.0f - 9.0f, 0, float(i / 4) * 6.0f - 3.0f});
        if (std::string(cases[i].parameter) == "Crouch") {
            animator(s)->setBool("Crouch", true);
        } else {
            animator(s)->setFloat("Die", cases[i].value);
            body(s)->getComponent<infantry::IK>()->setEnabled(false); // as death switches the rifle grip off
        }
        soldiers.push_back(s);
    }
    // Long enough for each fall to end, because the limits describe the final pose.
    seconds(2.5f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        Object* s = soldiers[i];
        EXPECT_TRUE(animator(s)->getCurrentStateInfo(0).isName(cases[i].state)) << animator(s)->getCurrentStateInfo(0).name;
        // The root stays on the ground while the bones move, so its height is the reference for
        // the others.
        const float ground = s->transform().position().y;
        EXPECT_LT(bone(s, "Hips").position().y - ground, cases[i].hipsBelow);
        EXPECT_LT(bone(s, "Head").position().y - ground, cases[i].headBelow);
        // Five centimetres of depth are tolerated, because these are bone positions and not the
        // surface of the body.
        for (const char* b : {"Hips", "Chest", "Head", "LeftFoot", "RightFoot", "LeftHand", "RightHand"})
            EXPECT_GT(bone(s, b).position().y - ground, -0.05f) << b << " is under the ground";
    }
}

} // namespace
} // namespace infantry_test
