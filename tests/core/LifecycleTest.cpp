/*
 * Tests the order in which components wake, start, update and go away. Probes write entries such
 * as "Awake:A" to one shared journal, and the tests compare its order or look for entries in it.
 * Templates are defined under an id before they are instantiated by it. Destruction is watched
 * through Ref handles, which turn false once their target is gone, where a raw pointer would
 * dangle.
 */
#include "Probe.h"
#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/SceneLoader.h"

#include <algorithm>

using probe::journal;
using probe::Probe;

namespace {

class Lifecycle : public testing_support::WorldFixture {
protected:
    // The journal is shared between tests, so entries left by an earlier one would break the exact
    // comparisons.
    void SetUp() override { journal().clear(); }
    // Gives the position of the first matching entry, or -1 if there is none, so a result of 0 or
    // more means the call happened.
    static long indexOf(const std::string& entry) {
        auto it = std::find(journal().begin(), journal().end(), entry);
        return it == journal().end() ? -1 : long(it - journal().begin());
    }
    // The extra braces around the component matter: they make "components" an array holding one
    // object, where one pair fewer would make it a plain object.
    static nlohmann::json probeObject(const std::string& label) {
        return {{"name", label}, {"components", {{{"type", "Probe"}, {"label", label}}}}};
    }
};

TEST_F(Lifecycle, EveryLoadedObjectWakesBeforeAnyStarts) {
    engine::defineTemplate("three_probes", {{"name", "Root"},
                                            {"children", {probeObject("A"), probeObject("B"), probeObject("C")}}});
    world.instantiate(engine::templateById("three_probes"));
    frame();
    // Checking all nine pairs rules out waking and starting one object at a time, where Start:A
    // would come before Awake:B.
    for (const char* a : {"Awake:A", "Awake:B", "Awake:C"})
        for (const char* s : {"Start:A", "Start:B", "Start:C"}) EXPECT_LT(indexOf(a), indexOf(s)) << a << " vs " << s;
}

TEST_F(Lifecycle, RuntimeTemplateWakesInsideCreationAndStartsBeforeItsFirstFrame) {
    engine::defineTemplate("one_probe", probeObject("T"));
    // The world has already run a frame here, so the template is created at runtime and not as
    // part of the first load.
    frame();
    world.instantiate(engine::templateById("one_probe"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:T", "OnEnable:T"}));
    frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:T", "OnEnable:T", "Start:T", "Update:T", "LateUpdate:T"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    engine::Object* o = world.createObject("Sleeper");
    o->setActive(false);
    // The object is already inactive when the probe is added, so the label is set before Awake
    // runs and the entries read "S".
    o->addComponent<Probe>()->label = "S";
    frames(2);
    EXPECT_TRUE(journal().empty());
    o->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:S", "OnEnable:S"}));
    frame();
    EXPECT_GE(indexOf("Start:S"), 0);
}

TEST_F(Lifecycle, DestroyedObjectReadsAsGoneOnlyAfterTheFrameEnds) {
    Probe*                      p = spawn<Probe>("Doomed");
    engine::Ref<engine::Object> handle    = p->object().ref();
    engine::Ref<Probe>          compHandle = p->ref<Probe>();
    frame();
    world.destroy(p->object());
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    EXPECT_EQ(world.find("Doomed"), nullptr);
}

TEST_F(Lifecycle, DelayedDestructionWaitsForScaledTime) {
    Probe* p = spawn<Probe>("Later");
    auto   h = p->object().ref();
    world.destroy(p->object(), 1.0f);
    seconds(0.9f);
    EXPECT_TRUE(h);
    // 0.9 s falls short of the 1 s delay; these 0.2 s bring the total to 1.1 s, past it.
    seconds(0.2f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsButStillHearsMessages) {
    Probe* p = spawn<Probe>("Off");
    frame();
    p->setEnabled(false);
    // Drops the Update entry from the frame run while the probe was still enabled, which would
    // otherwise be counted below.
    journal().clear();
    frame();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Update:?"), 0);
    EXPECT_EQ(p->object().sendMessage("Ping"), 1);
    EXPECT_EQ(p->count, 1);
}

TEST_F(Lifecycle, RemovedComponentLeavesAtTheEndOfTheFrame) {
    Probe* p   = spawn<Probe>("Host");
    auto   ref = p->ref<Probe>();
    frame();
    p->object().removeComponent(*p);
    EXPECT_TRUE(ref);
    EXPECT_EQ(p->object().getComponent<Probe>(), nullptr) << "lookups skip a removed component at once";
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ChildrenAreDestroyedWithTheirParent) {
    engine::Object* parent = world.createObject("Parent");
    Probe*          child  = spawn<Probe>("Child", &parent->transform());
    // The handle is taken from the child, though only the parent is passed to destroy.
    auto            ref    = child->object().ref();
    world.destroy(*parent);
    frame();
    EXPECT_FALSE(ref);
}

} // namespace
