/*
 * Checks what a component can see and do in its Awake while a whole batch of objects is waking.
 * JSON descriptions are built in code, then loaded as a scene or instantiated as a template, and
 * components run their lookups or interference from Awake. A lookup must find objects that have
 * not woken yet, waking must follow document order, and an object switched off or destroyed before
 * its turn must not wake. Results are read from the components' fields or from the shared Probe
 * journal.
 */
#include "Probe.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/core/Content.h"

#include <algorithm>
#include <fstream>

using probe::journal;
using probe::Probe;
using probe::Quiet;
using nlohmann::json;

namespace {

// The batch every case wakes, in document order:
//   Camp               (first root)
//     Scout
//     Sibling          Probe
//       Leaf
//   Depot  tag "Goal"  Probe (second root; under one wrapper root in a template)
//     Crate            Quiet
// One Looker is put on `lookerAt` and runs `look` from its Awake, before anything after it woke.
struct LookupCase {
    // Also the key by which a Looker finds its case, so names must differ from one another.
    const char* name;
    const char* lookerAt;
    bool (*look)(engine::Component& self);
};

// Goes up to the parent and down again by name, so the caller must not be a root. Called from
// Scout, it reaches an object whose turn to wake has not come.
Probe* laterSibling(engine::Component& self) {
    engine::Object* sibling = self.object().parentObject()->findChild("Sibling");
    return sibling ? sibling->getComponent<Probe>() : nullptr;
}

// The lambdas capture nothing, which lets them be stored as plain function pointers. Each returns
// true when the lookup succeeded, and is run once for each way of bringing the batch in.
const LookupCase kLookups[] = {
    {"find by name", "Scout", [](engine::Component& self) { return self.world().find("Crate") != nullptr; }},
    {"findFirst", "Scout", [](engine::Component& self) { return self.world().findFirst<Quiet>() != nullptr; }},
    {"findWithTag", "Scout", [](engine::Component& self) { return self.world().findWithTag("Goal") != nullptr; }},
    {"getComponentInChildren", "Camp",
     [](engine::Component& self) { return self.object().getComponentInChildren<Probe>() != nullptr; }},
    {"getComponentInParent", "Leaf",
     [](engine::Component& self) { return self.object().getComponentInParent<Probe>() != nullptr; }},
    {"component of a later sibling", "Scout",
     [](engine::Component& self) {
         Probe* p = laterSibling(self);
         // Finding the component is not enough: its object must already count as active, although
         // its own Awake is still to come.
         return p && p->object().activeInHierarchy();
     }},
    {"routine on a later sibling", "Scout",
     [](engine::Component& self) {
         Probe* p = laterSibling(self);
         // The routine has to start and stay running on a component that has not woken itself.
         return p && p->startRoutine(p->Loop()).running();
     }},
};

class Looker : public engine::Component {
    BOCAGE_COMPONENT(Looker)
public:
    std::string lookup;
    bool        found = false;
    // Set whatever the result, so a failure shows whether the lookup came back empty or Awake did
    // not run at all.
    bool        looked = false;

    void Awake() override {
        for (const LookupCase& c : kLookups)
            if (lookup == c.name) found = c.look(*this);
        looked = true;
    }
};
// Binds the JSON field to the member, so the case name is in place by the time Awake reads it.
BOCAGE_REGISTER(Looker, engine::Component) { t.setting("lookup", &Looker::lookup); }

// Lists of one are written json::array({x}): braces round a single json make a copy of it under
// clang, not an array of one.
json node(const std::string& name, json components, json children = json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

/// The roots of the batch above with the case's Looker added.
json batchRoots(const LookupCase& c) {
    auto with = [&](const std::string& name, json components) {
        // The Looker goes after the object's own components. The name has to match lookerAt
        // exactly, or the batch holds no Looker and the test stops at its null check.
        if (name == c.lookerAt) components.push_back({{"type", "Looker"}, {"lookup", c.name}});
        return components;
    };
    json probe = {{{"type", "Probe"}}};
    json camp  = node("Camp", with("Camp", json::array()),
                      {node("Scout", with("Scout", json::array())),
                       node("Sibling", with("Sibling", probe), json::array({node("Leaf", with("Leaf", json::array()))}))});
    json depot = node("Depot", with("Depot", probe), json::array({node("Crate", with("Crate", {{{"type", "Quiet"}}}))}));
    depot["tag"] = "Goal";
    return {camp, depot};
}

class Wake : public testing_support::WorldFixture {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_wake");

    // Goes through a real file, so the batch takes the same path as a scene given by its file
    // name.
    void loadScene(const json& roots) {
        std::string file = (dir / "batch.json").string();
        std::ofstream(file) << json{{"objects", roots}}.dump();
        world.scenes().loadScene(file);
    }
    void instantiate(const json& roots, bool startInactive) {
        // A template has a single root, so Camp and Depot become children of Base here, while a
        // scene keeps them as two roots.
        json base = {{"name", "Base"}, {"children", roots}};
        // Only Base is switched off. The objects below keep their own flags, so activating it
        // later wakes them all in one go.
        if (startInactive) base["active"] = false;
        engine::Object* root = world.instantiate(engine::defineTemplate("wake_batch", base));
        if (startInactive) root->setActive(true);
    }
};

TEST_F(Wake, AwakeSeesTheWholeBatchActive) {
    enum class Via { Scene, Template, ActivatedLater };
    const std::pair<Via, const char*> ways[] = {
        {Via::Scene, "loaded scene"}, {Via::Template, "instantiated template"}, {Via::ActivatedLater, "template activated later"}};
    for (const LookupCase& c : kLookups)
        for (const auto& [via, how] : ways) {
            json roots = batchRoots(c);
            if (via == Via::Scene) loadScene(roots);
            else instantiate(roots, via == Via::ActivatedLater);
            Looker* looker = world.findFirst<Looker>();
            ASSERT_NE(looker, nullptr) << c.name << ", " << how;
            EXPECT_TRUE(looker->looked) << c.name << ", " << how;
            EXPECT_TRUE(looker->found) << c.name << " from Awake, " << how;
            // Clears the batch away, or findFirst could return the Looker of an earlier round.
            world.destroyScene();
        }
}

TEST_F(Wake, BatchWakesInDocumentOrderAwakeThenOnEnablePerComponent) {
    auto probe = [](const std::string& label) { return json{{"type", "Probe"}, {"label", label}}; };
    // R carries two probes to show the order within one object, and A has a child to show that a
    // branch is finished before the next sibling starts.
    engine::defineTemplate("ordered", node("R", {probe("r1"), probe("r2")},
                                           {node("A", json::array({probe("a")}), json::array({node("A1", json::array({probe("a1")}))})),
                                            node("B", json::array({probe("b")}))}));
    journal().clear();
    world.instantiate(engine::templateById("ordered"));
    // Awake and OnEnable come as a pair for each component, so r1 is already enabled when r2
    // wakes. A1 comes before B, as the walk goes depth first.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:r1", "OnEnable:r1", "Awake:r2", "OnEnable:r2", "Awake:a",
                                                   "OnEnable:a", "Awake:a1", "OnEnable:a1", "Awake:b", "OnEnable:b"}));
}

// Deactivates or destroys the object named by `target` from its Awake.
class Spoiler : public engine::Component {
    BOCAGE_COMPONENT(Spoiler)
public:
    std::string target;
    bool        destroyAtOnce = false;
    void        Awake() override {
        engine::Object* o = world().find(target);
        // A target that is not found leaves everything alone, and the test then fails because the
        // victim wakes.
        if (!o) return;
        // Destruction happens inside the call, in the middle of the wake, so the walk has to cope
        // with an object vanishing ahead of it.
        if (destroyAtOnce) world().destroyImmediate(*o);
        else o->setActive(false);
    }
};
BOCAGE_REGISTER(Spoiler, engine::Component) {
    t.setting("target", &Spoiler::target);
    t.setting("destroyAtOnce", &Spoiler::destroyAtOnce);
}

TEST_F(Wake, AnAwakeThatDeactivatesOrDestroysALaterObjectKeepsItFromWaking) {
    for (bool destroy : {false, true}) {
        json spoiler = {{"type", "Spoiler"}, {"target", "Victim"}, {"destroyAtOnce", destroy}};
        // The Spoiler sits on the root and so wakes first, while Victim, Under and After are all
        // still waiting.
        engine::defineTemplate("spoiled", node("R", json::array({spoiler}),
                                               {node("Victim", {{{"type", "Probe"}, {"label", "victim"}}},
                                                     json::array({node("Under", {{{"type", "Probe"}, {"label", "under"}}})})),
                                                node("After", {{{"type", "Probe"}, {"label", "after"}}})}));
        journal().clear();
        world.instantiate(engine::templateById("spoiled"));
        // Start runs with the first frame, so without it the entry for After would be missing from
        // the journal.
        frame();
        // Under is not touched directly; it must stay asleep because its parent was switched off
        // or destroyed.
        for (const char* never : {"Awake:victim", "Awake:under"})
            EXPECT_EQ(std::count(journal().begin(), journal().end(), never), 0) << never << (destroy ? " (destroyed)" : " (deactivated)");
        // Shows that the wake carried on past the victim, and that After was started exactly once.
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "Start:after"), 1) << (destroy ? "destroyed" : "deactivated");
        world.destroyScene();
    }
}

} // namespace
