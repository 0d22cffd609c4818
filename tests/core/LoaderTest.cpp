/*
 * Writes small JSON scenes to a temporary folder, loads them with buildSceneFile and checks either
 * the error text or the objects that result. Tests that expect success hand the built roots to
 * world.adoptLoaded before looking objects up by name. Templates are defined from JSON in memory,
 * then used by scenes through their id or instantiated directly. Probe and Quiet supply the
 * settings and references that are read back.
 */
#include "Probe.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"

#include <filesystem>
#include <fstream>

using probe::Probe;
using nlohmann::json;

namespace {

class Loader : public testing_support::WorldFixture {
protected:
    // GoogleTest constructs the fixture anew for each test, so the folder is requested again
    // before every test body.
    std::filesystem::path dir = testing_support::freshTempDir("bocage_loader");
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the caller can open the returned path. Writing the same name again replaces the earlier
    // file.
    std::string writeScene(const std::string& name, const json& scene) {
        auto path = dir / (name + ".json");
        std::ofstream(path) << scene.dump(2);
        return path.string();
    }
};

struct BrokenCase {
    const char* what;
    json        object;
    const char* expected; ///< Part of the error message after the file name.
};

// All cases share one world and one file name, so each must fail without leaving roots for the
// next.
TEST_F(Loader, BrokenSceneNamesFileObjectAndFieldAndLoadsNothing) {
    // Objects are named by their path in the scene: the child B under A is reported as 'A/B'. Only
    // the part of each message that identifies the fault is listed.
    const BrokenCase cases[] = {
        {"unknown component", {{"name", "A"}, {"components", {{{"type", "NoSuchThing"}}}}}, "object 'A': field 'components': unknown component type 'NoSuchThing'"},
        {"unknown field", {{"name", "A"}, {"components", {{{"type", "Probe"}, {"colour", 1}}}}}, "object 'A': field 'Probe.colour': unknown setting"},
        {"wrong type", {{"name", "A"}, {"children", {{{"name", "B"}, {"components", {{{"type", "Probe"}, {"count", "many"}}}}}}}}, "object 'A/B': field 'Probe.count': expected a whole number"},
        {"dangling reference", {{"name", "A"}, {"components", {{{"type", "Probe"}, {"other", "/Nowhere/Else"}}}}}, "object 'A': field 'Probe.other': no object at path '/Nowhere/Else'"},
        {"missing component on reference", {{"name", "A"}, {"components", {{{"type", "Probe"}, {"peer", "/B"}}}}}, "has no Probe"},
        {"unknown object key", {{"name", "A"}, {"colour", "red"}}, "object 'A': field 'colour': unknown object field"},
        {"bad layer", {{"name", "A"}, {"layer", 40}}, "field 'layer': value 40 is out of range: expected 0 to 31"},
        {"missing template", {{"name", "A"}, {"template", "no_such_template"}}, "no_such_template.json: cannot be opened"},
    };
    for (const auto& c : cases) {
        // B has no components and stands beside the faulty object. In the "missing component on
        // reference" case the path "/B" therefore finds an object, and the error comes from its
        // lack of a Probe, not from a dangling path.
        json scene = {{"objects", {{{"name", "B"}}, c.object}}};
        std::string file = writeScene("broken", scene);
        try {
            buildSceneFile(world, file);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const engine::ContentError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(file), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        }
        EXPECT_TRUE(world.roots().empty()) << c.what << ": a failed load left objects behind";
    }
}

TEST_F(Loader, ReferencesResolveToObjectsAndComponents) {
    // "/Target" starts at the scene's top level, while "." is the object that holds the component.
    // The same path serves both kinds of reference: `other` takes the object, `peer` the Probe on
    // it. In these brace lists, pairs that start with a string form a JSON object and other lists
    // an array, hence the extra braces around a single child.
    json scene = {{"objects",
                   {{{"name", "Target"}, {"components", {{{"type", "Probe"}, {"label", "t"}}}}},
                    {{"name", "Holder"},
                     {"components", {{{"type", "Probe"}, {"other", "/Target"}, {"peer", "/Target"}}}},
                     {"children", {{{"name", "Kid"}, {"components", {{{"type", "Probe"}, {"other", "."}}}}}}}}}}};
    auto roots = buildSceneFile(world, writeScene("refs", scene));
    world.adoptLoaded(roots);
    auto* holder = world.find("Holder")->getComponent<Probe>();
    EXPECT_EQ(holder->other.get(), world.find("Target"));
    // Stops the test here if the reference is unset, since the next line dereferences it.
    ASSERT_TRUE(holder->peer);
    EXPECT_EQ(holder->peer->label, "t");
    EXPECT_EQ(world.find("Kid")->getComponent<Probe>()->other.get(), world.find("Kid"));
}

TEST_F(Loader, TemplateInstancesTakeOverridesAndNest) {
    engine::defineTemplate("eye", {{"name", "Eye"}, {"components", {{{"type", "Probe"}, {"label", "eye"}, {"other", ""}}}}});
    // The nested "eye" instance gives no name of its own and so keeps the template's name, Eye.
    // That is what makes the path "Head/Eye" valid, both in this reference and in the overrides
    // below.
    engine::defineTemplate("body", {{"name", "Body"},
                                    {"tag", "AI"},
                                    {"components", {{{"type", "Probe"}, {"label", "body"}, {"other", "Head/Eye"}}}},
                                    {"children", {{{"name", "Head"}, {"children", {{{"template", "eye"}}}}}}}});
    // Overrides go from object path to component type to setting, with paths relative to the
    // instance's root and "." for the root itself. Here the nested eye's label changes from "eye"
    // to "sharp" and the root's count from 0 to 7, while the settings not listed keep the
    // template's values.
    json scene = {{"objects",
                   {{{"template", "body"},
                     {"name", "Soldier"},
                     {"position", {1, 2, 3}},
                     {"overrides", {{"Head/Eye", {{"Probe", {{"label", "sharp"}}}}}, {".", {{"Probe", {{"count", 7}}}}}}}}}}};
    world.adoptLoaded(buildSceneFile(world, writeScene("templates", scene)));
    engine::Object* soldier = world.find("Soldier");
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->tag(), "AI");
    EXPECT_EQ(soldier->transform().position(), engine::Vec3(1, 2, 3));
    auto* body = soldier->getComponent<Probe>();
    EXPECT_EQ(body->count, 7);
    engine::Object* eye = soldier->findChild("Head/Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(body->other.get(), eye) << "a template's references are relative to its root";
    EXPECT_EQ(eye->getComponent<Probe>()->label, "sharp");
    EXPECT_EQ(eye->getComponent<Probe>()->other.get(), eye) << "an empty path is the template's own root";
}

TEST_F(Loader, CopyOfALiveObjectKeepsSettingsAndPointsInsideItself) {
    engine::defineTemplate("pair", {{"name", "Pair"},
                                    {"components", {{{"type", "Probe"}, {"label", "p"}, {"other", "Child"}}}},
                                    {"children", {{{"name", "Child"}, {"components", {{{"type", "Quiet"}, {"speed", 4.0}}}}}}}});
    engine::Object* original = world.instantiate(engine::templateById("pair"));
    // Copies the live object, not its template. A reference copied as it stands would still point
    // at the original's Child, so the check on `other` compares it with the child found under the
    // copy.
    engine::Object* copy     = world.instantiate(*original, engine::Vec3(5, 0, 0), engine::kIdentityRotation);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getComponent<Probe>()->label, "p");
    // The component's default speed is 1.5, so 4.0 shows that the setting was carried over.
    EXPECT_EQ(copy->findChild("Child")->getComponent<probe::Quiet>()->speed, 4.0f);
    EXPECT_EQ(copy->getComponent<Probe>()->other.get(), copy->findChild("Child"));
    EXPECT_EQ(copy->transform().position(), engine::Vec3(5, 0, 0));
}

TEST_F(Loader, StaticMarksTheWholeInstanceAndWhatIsCreatedUnderIt) {
    engine::defineTemplate("hedge", {{"name", "Hedge"}, {"children", {{{"name", "Bush"}}}}});
    // The same template is placed once under a static parent and once on its own, which shows that
    // the flag comes from the parent and does not stick to the template.
    json scene = {{"objects",
                   {{{"name", "Scenery"}, {"static", true}, {"children", {{{"template", "hedge"}}, {{"name", "Rock"}}}}},
                    {{"template", "hedge"}, {"name", "LooseHedge"}}}}};
    world.adoptLoaded(buildSceneFile(world, writeScene("static", scene)));
    engine::Object* scenery = world.find("Scenery");
    ASSERT_NE(scenery, nullptr);
    for (const char* path : {"Hedge", "Hedge/Bush", "Rock"}) EXPECT_TRUE(scenery->findChild(path)->isStatic()) << path;
    EXPECT_FALSE(world.find("LooseHedge")->isStatic());
    EXPECT_FALSE(world.find("LooseHedge")->findChild("Bush")->isStatic());
    // An object made in code after the load also takes the flag from its parent.
    EXPECT_TRUE(world.createObject("Later", &scenery->transform())->isStatic());

    engine::Object* copy = world.instantiate(*scenery, engine::Vec3(0), engine::kIdentityRotation);
    EXPECT_TRUE(copy->findChild("Hedge/Bush")->isStatic()) << "a copy keeps the flag";
    // Read right before the move, because the count may already have risen while the objects above
    // were built. Only an increase is required, not an exact number.
    const uint64_t changes = engine::Transform::staticChanges();
    scenery->findChild("Rock")->transform().setPosition({1, 0, 0});
    EXPECT_GT(engine::Transform::staticChanges(), changes) << "moving scenery is counted";
}

} // namespace

