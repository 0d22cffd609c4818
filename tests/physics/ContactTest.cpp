// Collision and trigger calls: when they fire, whom they reach and what they report.

#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/core/LoadContext.h"
#include "engine/physics/Layers.h"

#include <nlohmann/json.hpp>

namespace physics_test {
namespace {

using engine::Collider;
using engine::Collision;

/// Records the contact calls its object receives.
class ContactProbe : public engine::Component {
    BOCAGE_COMPONENT(ContactProbe)
public:
    // Running totals since the probe was added. Nothing resets them, so a second crossing is
    // checked against 2 rather than 1.
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    // Copies rather than references, so a test can read what a call reported after the steps that
    // made it are over.
    std::vector<Collision> entered;
    // Pointers to the live colliders, to be read only while those colliders exist; no test here
    // destroys one.
    std::vector<Collider*> triggerOthers;

    void OnCollisionEnter(const Collision& c) override { ++collisionEnters, entered.push_back(c); }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
    void OnTriggerEnter(Collider& other) override { ++triggerEnters, triggerOthers.push_back(&other); }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
};
BOCAGE_REGISTER(ContactProbe, engine::Component) {}

class ContactTest : public PhysicsFixture {};

// One way of crossing a trigger zone. The name becomes the suffix of the test's name, so it must
// be unique and hold no spaces or punctuation.
struct CrossingCase {
    const char* name;
    int         zoneLayer;
    bool        character; ///< A character controller walks through instead of a body flying.
};

class TriggerCrossingTest : public PhysicsFixture, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(TriggerCrossingTest, EnterAndExitFireOncePerCrossing) {
    const CrossingCase&  c    = GetParam();
    // The zone spans x = -1 to 1, and the mover starts at x = -5 at the same height, so the two
    // are well apart until it is sent across.
    engine::BoxCollider* zone = box({0, 1, 0}, {2, 2, 2}, c.zoneLayer, nullptr, "Zone");
    zone->isTrigger           = true;
    auto* zoneProbe           = zone->object().addComponent<ContactProbe>();

    engine::Object*              mover = object("Mover", {-5, 1, 0});
    auto*                        moverProbe = mover->addComponent<ContactProbe>();
    engine::Rigidbody*           rb = nullptr;
    engine::CharacterController* cc = nullptr;
    if (c.character) {
        cc         = mover->addComponent<engine::CharacterController>();
        cc->height = 1.0f, cc->radius = 0.3f;
    } else {
        mover->addComponent<engine::SphereCollider>()->radius = 0.3f;
        rb = body(mover, 1.0f, false);
    }
    // Sends the mover toward `x` for a fixed 100 frames. The target only picks the direction;
    // nothing stops the mover on arrival. A body keeps the velocity it was given, having no
    // gravity and meeting only a trigger, while a character has to be moved again each frame
    // before the step.
    auto crossTo = [&](float x) {
        float speed = x > mover->transform().position().x ? 5.0f : -5.0f;
        if (rb) rb->setVelocity({speed, 0, 0});
        for (int i = 0; i < 100; ++i) {
            if (cc) cc->move({speed * kStep, 0, 0});
            steps(1);
        }
    };
    steps(1);
    crossTo(5.0f);
    EXPECT_EQ(zoneProbe->triggerEnters, 1);
    EXPECT_EQ(zoneProbe->triggerExits, 1);
    EXPECT_EQ(moverProbe->triggerEnters, 1);
    EXPECT_EQ(moverProbe->triggerExits, 1);
    EXPECT_GT(zoneProbe->triggerStays, 0);
    // Asserted, not expected, because the next line reads element 0.
    ASSERT_EQ(zoneProbe->triggerOthers.size(), 1u);
    // Compares objects, as the mover's collider is a sphere in some cases and the controller
    // itself in the other.
    EXPECT_EQ(&zoneProbe->triggerOthers[0]->object(), mover);
    EXPECT_EQ(moverProbe->triggerOthers[0], zone);
    EXPECT_EQ(zoneProbe->collisionEnters + moverProbe->collisionEnters, 0);

    // The way back is a new crossing, so each total on the zone goes from 1 to 2.
    crossTo(-5.0f);
    EXPECT_EQ(zoneProbe->triggerEnters, 2);
    EXPECT_EQ(zoneProbe->triggerExits, 2);
}

// The ignored layer is one that queries leave out by default; these cases show that trigger calls
// do not depend on that, for a body or for a character.
INSTANTIATE_TEST_SUITE_P(Zones, TriggerCrossingTest,
                         ::testing::Values(CrossingCase{"defaultLayerBody", engine::layer::kDefault, false},
                                           CrossingCase{"ignoredLayerBody", engine::layer::kIgnored, false},
                                           CrossingCase{"ignoredLayerCharacter", engine::layer::kIgnored, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactTest, CollisionEnterReportsImpactSpeedAndNormalsForBothSides) {
    constexpr float kDrop = 20.0f;
    engine::BoxCollider* ground      = floor();
    auto*                groundProbe = ground->object().addComponent<ContactProbe>();
    // A 1 m crate centred half a metre above kDrop, so its underside has exactly kDrop to fall to
    // a floor at height 0.
    engine::BoxCollider* crate       = box({0, kDrop + 0.5f, 0}, Vec3(1.0f));
    body(&crate->object(), 5.0f);
    auto* crateProbe = crate->object().addComponent<ContactProbe>();
    steps(150);

    ASSERT_EQ(crateProbe->collisionEnters, 1);
    ASSERT_EQ(groundProbe->collisionEnters, 1);
    // Speed after falling h from rest is sqrt(2gh). The 2 % tolerance below allows for a fall made
    // of discrete steps.
    float            impact = std::sqrt(2.0f * kGravity * kDrop);
    const Collision& c      = crateProbe->entered[0];
    EXPECT_NEAR(glm::length(c.relativeVelocity), impact, impact * 0.02f);
    EXPECT_GT(c.relativeVelocity.y, 0.0f); // The ground rises toward the falling crate.
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.thisCollider, crate);
    // The floor has no body, so the crate is told of none; the ground's own record names the
    // crate's body instead.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    // Normals point from the other collider toward the one being told: up for the crate, down for
    // the ground.
    for (const auto& p : c.contacts) EXPECT_GT(p.normal.y, 0.99f);
    const Collision& g = groundProbe->entered[0];
    EXPECT_NEAR(glm::length(g.relativeVelocity), impact, impact * 0.02f);
    EXPECT_EQ(g.rigidbody, crate->attachedRigidbody());
    for (const auto& p : g.contacts) EXPECT_LT(p.normal.y, -0.99f);
    // Once landed the crate must stay in contact. A bounce would show here as an exit, and as a
    // second enter above.
    EXPECT_GT(crateProbe->collisionStays, 0);
    EXPECT_EQ(crateProbe->collisionExits, 0);
}

TEST_F(ContactTest, CallsReachTheBodyObjectOfAChildCollider) {
    floor();
    engine::Object* vehicle = object("Vehicle", {0, 3, 0});
    body(vehicle, 100.0f);
    auto* vehicleProbe = vehicle->addComponent<ContactProbe>();
    // The vehicle's object has no collider of its own. Its belly spans y = 2 to 3 in the world at
    // the start, so the contact comes from the child after a 2 m fall.
    box({0, -0.5f, 0}, {2, 1, 2}, 0, &vehicle->transform(), "Belly");
    auto* bellyProbe = vehicle->transform().child(0)->object().addComponent<ContactProbe>();
    steps(100);
    // One landing is told both to the object holding the body and to the child holding the
    // collider, once each.
    EXPECT_EQ(vehicleProbe->collisionEnters, 1);
    EXPECT_EQ(bellyProbe->collisionEnters, 1);
    ASSERT_EQ(vehicleProbe->entered.size(), 1u);
    // The body's object still learns which of its colliders was struck.
    EXPECT_EQ(&vehicleProbe->entered[0].thisCollider->object().transform(), vehicle->transform().child(0));
}

TEST_F(ContactTest, IgnoredLayersAndPairsFallThrough) {
    engine::BoxCollider* ground = floor();
    auto* byLayer  = box({-3, 2, 0}, Vec3(1.0f), engine::layer::kRagdoll);
    auto* byPair   = box({0, 2, 0}, Vec3(1.0f));
    auto* resting  = box({3, 2, 0}, Vec3(1.0f));
    // Three equal crates, 1.5 m clear of the floor and 3 m apart, so each falls on its own and
    // differs only in its rule.
    for (auto* b : {byLayer, byPair, resting}) body(&b->object());
    physics().ignoreLayerCollision(engine::layer::kRagdoll, engine::layer::kDefault);
    steps(1);
    physics().ignoreCollision(*byPair, *ground);
    // Asked in the opposite order from the call above: an ignored pair has no first and second.
    EXPECT_TRUE(physics().collisionIgnored(*ground, *byPair));
    steps(100);
    EXPECT_LT(byLayer->transform().position().y, -5.0f);
    EXPECT_LT(byPair->transform().position().y, -5.0f);
    EXPECT_NEAR(resting->transform().position().y, 0.5f, 0.05f);

    // A later rule lets the layers collide again.
    physics().applyLayerRules({{engine::layer::kRagdoll, engine::layer::kDefault, false}});
    // The last element of a rule is its ignore flag, so false lifts the earlier ignore.
    EXPECT_TRUE(physics().layerMatrix().collides(engine::layer::kRagdoll, engine::layer::kDefault));
}

TEST(LayerRules, LaterRulesOverrideEarlierOnesAndBadRulesSayWhich) {
    engine::CollisionMatrix m;
    // Read in order: 2 and 11 are ignored, layer 20 ignores itself, 2 and 11 collide again, and 12
    // with 2 is ignored, which is then asked for as 2 with 12. Layers that no rule names collide.
    m.apply(engine::parseLayerRules(nlohmann::json::parse("[[2, 11], [20, 20], [2, 11, false], [12, 2]]"), "rules"));
    EXPECT_TRUE(m.collides(2, 11));
    EXPECT_TRUE(m.ignored(20, 20));
    EXPECT_TRUE(m.ignored(2, 12));
    EXPECT_TRUE(m.collides(0, 0));
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is valid JSON, so the error must come from the rule parser. Rules are counted from
    // 0. 4294967297 is 2^32 + 1, which would become layer 1 if cut to 32 bits, so the range has to
    // be checked on the full number.
    for (Case c : {Case{"{}", "rules: layer rules must be an array"},
                   Case{"[[1, 2], [3]]", "rules: layer rule 1: expected [a, b] or [a, b, ignore]"},
                   Case{"[[1, 40]]", "rules: layer rule 0: layer 40 is not 0..31"},
                   Case{"[[4294967297, 2]]", "rules: layer rule 0: layer 4294967297 is not 0..31"},
                   Case{"[[1, 2, 1]]", "rules: layer rule 0: ignore must be true or false"}}) {
        try {
            engine::parseLayerRules(nlohmann::json::parse(c.json), "rules");
            // Reached only when the bad rules were accepted without an exception.
            ADD_FAILURE() << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

} // namespace
} // namespace physics_test
