/*
 * Tests how lookups by name, path, tag and component type, and the lazily found instance, follow
 * objects as they are deactivated, retagged or destroyed. Activation and tag changes must show in
 * the very next lookup, while the tests step a frame after a destruction before looking again.
 */
#include "Probe.h"
#include "support/WorldFixture.h"

#include "engine/core/Singleton.h"

using probe::Probe;

namespace {

class Find : public testing_support::WorldFixture {};

TEST_F(Find, ByNameSeesActiveObjectsOnly) {
    auto* a = world.createObject("Target");
    a->setActive(false);
    auto* b = world.createObject("Target");
    EXPECT_EQ(world.find("Target"), b);
    b->setActive(false);
    EXPECT_EQ(world.find("Target"), nullptr);
    EXPECT_EQ(world.findByPath("Target"), a) << "paths include inactive objects";
}

TEST_F(Find, TagIndexFollowsRetaggingActivationAndDestruction) {
    auto* a = world.createObject("A");
    auto* b = world.createObject("B");
    a->setTag("US");
    b->setTag("US");
    EXPECT_EQ(world.countWithTag("US"), 2);
    b->setTag("Finish");
    // Retagging must take `b` out of its old tag's list as well as add it to the new one.
    EXPECT_EQ(world.findAllWithTag("US"), std::vector<engine::Object*>{a});
    a->setActive(false);
    EXPECT_EQ(world.findWithTag("US"), nullptr);
    EXPECT_EQ(world.findWithTag("Finish"), b);
    world.destroy(*b);
    frame();
    EXPECT_EQ(world.countWithTag("Finish"), 0);
}

TEST_F(Find, ComponentsComeInSceneOrderAndChildLookupsHonourInactive) {
    Probe* first  = spawn<Probe>("First");
    Probe* nested = spawn<Probe>("Nested", &first->transform());
    Probe* second = spawn<Probe>("Second");
    nested->object().setActive(false);
    EXPECT_EQ(world.findAll<Probe>(), (std::vector<Probe*>{first, second}));
    EXPECT_EQ(world.findAll<Probe>(true), (std::vector<Probe*>{first, nested, second}));
    // The search includes the object it starts from, so First and Nested make 2.
    EXPECT_EQ(first->object().getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(nested->object().getComponentInParent<Probe>(), first);
}

TEST_F(Find, LazySingletonSearchesOnceAndAgainAfterDestruction) {
    // This miss must not be remembered, or the probe spawned next would not be found.
    EXPECT_EQ(engine::lazyInstance<Probe>(), nullptr);
    Probe* p = spawn<Probe>("One");
    EXPECT_EQ(engine::lazyInstance<Probe>(), p);
    world.destroy(p->object());
    frame();
    Probe* q = spawn<Probe>("Two");
    // The first probe is gone by now, so a kept pointer to it must be dropped and the search
    // repeated.
    EXPECT_EQ(engine::lazyInstance<Probe>(), q);
}

TEST_F(Find, OnlyTypesWithFrameHooksAreDispatched) {
    // The mask covers frame hooks only: Probe also journals Awake and Start, yet neither appears
    // in its value.
    EXPECT_EQ(probe::Quiet::StaticType().hooks(), 0);
    EXPECT_EQ(Probe::StaticType().hooks(), engine::kHookUpdate | engine::kHookLateUpdate);
}

} // namespace
