// Content JSON that is malformed, nests without end or has wrongly typed keys: every reader
// fails with a ContentError naming the file and the place, and nothing is left in the world.

#include "Probe.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <fstream>

using probe::journal;

namespace {

// Builds the text in a loop, not by recursion, so the helper itself copes with the 100,000 levels
// asked of it below. For example, nested("[", "1", "]", 2) gives "[[1]]". A level is one copy of
// `open`, which may hold more than one bracket.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string text;
    text.reserve((open.size() + close.size()) * size_t(levels) + inner.size());
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

// Points the engine's content directory at a temporary folder, so that a template id such as
// "leaf" is looked up among the files a test has just written. The setting outlives the fixture
// object, which is why it has to be put back afterwards.
class BrokenJson : public testing_support::WorldFixture {
protected:
    std::filesystem::path dir          = testing_support::freshTempDir("bocage_broken_json");
    // Read while the fixture is being constructed, before SetUp replaces the directory, so it
    // holds the value TearDown must restore.
    std::string           savedContent = engine::contentDir();

    void SetUp() override {
        // An output file stream does not create missing folders, so both `dir` and its "templates"
        // folder must exist before the first write.
        std::filesystem::create_directories(dir / "templates");
        engine::setContentDir(dir.string());
        journal().clear();
    }
    void TearDown() override { engine::setContentDir(savedContent); }

    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the path is returned. Writing to the same name again replaces the old text,
    // which lets a loop reuse "scene.json" for case after case. The returned path is the exact
    // text that messages are searched for.
    std::string write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative, std::ios::binary) << text;
        return (dir / relative).string();
    }
    /// The error of building `path` as a scene; fails the test when it loads.
    std::string sceneError(const std::string& path, const std::string& what) {
        try {
            engine::buildSceneFile(world, path);
            // Reached when no error was thrown. The function then returns an empty text, so the
            // caller's searches for a file name and a fault fail as well.
            ADD_FAILURE() << what << ": loaded";
        } catch (const engine::ContentError& e) {
            // The cases of a loop share one world, so objects left by one failed load would also
            // be there for the next.
            EXPECT_TRUE(world.roots().empty()) << what << ": a failed load left objects behind";
            return e.what();
        }
        return {};
    }
};

// One broken input and the fault it must produce. The text is an owned string because some cases
// are assembled by `nested`; in the crate test below it holds just the entries of the "objects"
// array, not a whole file.
struct TextCase {
    const char* what;
    std::string text;
    const char* expected; ///< Part of the message after the file name.
};

TEST_F(BrokenJson, SceneTextThatIsNotASceneNamesTheFileAndThePlace) {
    // An object without a usable name is identified by its index, as in 'objects[1]', and below a
    // named parent by a path such as 'A/children[0]'. In the deep case a level opens an object and
    // an array: the outer text takes 2 levels and 127 children 254 more, so the 128th child is the
    // first to pass 256.
    const TextCase cases[] = {
        {"number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "number overflow parsing '1e400'"},
        {"cut short", R"({"objects": [{"name": "A")", "not valid JSON"},
        {"children 50,000 deep", R"({"objects": [)" + nested(R"({"name": "D", "children": [)", "{}", "]}", 50000) + "]}",
         "arrays and objects nest deeper than 256 levels"},
        {"name a number", R"({"objects": [{"name": "A"}, {"name": 5}]})", "object 'objects[1]': field 'name': expected a text, not number"},
        {"child name an array", R"({"objects": [{"name": "A", "children": [{"name": [1]}]}]})",
         "object 'A/children[0]': field 'name': expected a text, not array"},
        {"object a number", R"({"objects": [3]})", "object 'objects[0]': an object must be a JSON object, not number"},
        {"children a text", R"({"objects": [{"name": "A", "children": "B"}]})", "object 'A': field 'children': expected an array"},
        {"components an object", R"({"objects": [{"name": "A", "components": {"type": "Probe"}}]})",
         "object 'A': field 'components': expected an array"},
        {"settings a number", R"({"settings": 5, "objects": []})", "field 'settings': expected an object, not number"},
    };
    for (const TextCase& c : cases) {
        const std::string file    = write("scene.json", c.text);
        const std::string message = sceneError(file, c.what);
        EXPECT_NE(message.find(file), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(BrokenJson, BrokenTemplateFailsTheSceneThatPlacesOrNamesIt) {
    // The last case is sound in itself and fails through the template it names, so its message
    // must carry two file names: its own, checked in the loop, and leaf.json, which is part of the
    // expected text.
    const TextCase cases[] = {
        {"number beyond a double", R"({"name": "T", "position": [0, 1e400, 0]})", "number overflow parsing '1e400'"},
        {"nested 300 deep", R"({"name": "T", "children": [)" + nested(R"({"children": [)", "", "]}", 300) + "]}",
         "nest deeper than 256 levels"},
        {"root an array", R"([{"name": "T"}])", "a template must be a JSON object"},
        {"root name a number", R"({"name": 5})", "field 'name': expected a text, not number"},
        {"root children a text", R"({"name": "T", "children": "x"})", "object 'T': field 'children': expected an array"},
        {"root components a number", R"({"name": "T", "components": 5})", "object 'T': field 'components': expected an array"},
        {"overrides on a plain root", R"({"name": "T", "overrides": {}})", "object 'T': field 'overrides': overrides belong to template instances"},
        {"setting of the wrong type", R"({"name": "T", "children": [{"name": "C", "components": [{"type": "Probe", "count": true}]}]})",
         "object 'T/C': field 'Probe.count': expected a whole number"},
        {"broken template named by a template", R"({"name": "T", "components": [{"type": "Spawner", "spawn": "leaf"}]})",
         "leaf.json: object 'Leaf': field 'Probe.label': expected a text"},
    };
    // Must be on disk before the loop, since the last case names it. Its label is a number where
    // Probe expects a text.
    write("templates/leaf.json", R"({"name": "Leaf", "components": [{"type": "Probe", "label": 7}]})");
    int n = 0;
    for (const TextCase& c : cases) {
        // Placed in the scene it is built at once; named by a setting it is built only during
        // play, so the load builds it on trial to find the same fault.
        for (const char* use : {R"({"template": "ID"})", R"({"name": "S", "components": [{"type": "Spawner", "spawn": "ID"}]})"}) {
            // Counts on across both loops, so the nine cases placed two ways use broken_0 to
            // broken_17. With no id used twice, nothing remembered about an earlier template can
            // answer for this one.
            const std::string id    = "broken_" + std::to_string(n++);
            const std::string tfile = write("templates/" + id + ".json", c.text);
            std::string       scene = std::string(R"({"objects": [)") + use + "]}";
            // Swaps the two letters of the placeholder for the id, turning {"template": "ID"} into
            // {"template": "broken_0"}. It replaces the first match, so a new `use` text must not
            // contain "ID" anywhere earlier.
            scene.replace(scene.find("ID"), 2, id);
            const std::string file    = write("scene.json", scene);
            const std::string message = sceneError(file, c.what);
            EXPECT_NE(message.find(tfile), std::string::npos) << c.what << " in " << use << ": " << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << " in " << use << ": " << message;
        }
    }
}

TEST_F(BrokenJson, AScenePathIntoATemplateThatLacksItNamesTheTemplate) {
    // The scene is unchanged; its paths stopped matching because the template changed, so the
    // message names both files.
    const std::string tfile = write("templates/crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
    // The scene gives its instance no name, so the path goes by the template's own, "/Crate". The
    // last expected text stops after "of " because what follows varies with the temporary folder;
    // the search for `tfile` covers the template's path.
    const TextCase    cases[] = {
        {"override of a missing child", R"({"template": "crate", "overrides": {"Hinge": {"Probe": {}}}})",
         "field 'overrides.Hinge': no child at this path in the template"},
        {"override of a missing component", R"({"template": "crate", "overrides": {"Lid": {"Probe": {}}}})",
         "the object has no such component in the template"},
        {"reference to a missing child", R"({"template": "crate"}, {"name": "R", "components": [{"type": "Probe", "other": "/Crate/Hinge"}]})",
         "no object at path '/Crate/Hinge' (no 'Hinge' under '/Crate' of "},
    };
    for (const TextCase& c : cases) {
        // The case text goes between the array brackets, so it may list several objects, as the
        // reference case does with the crate and "R".
        const std::string file    = write("scene.json", R"({"objects": [)" + c.text + "]}");
        const std::string message = sceneError(file, c.what);
        EXPECT_NE(message.find(file), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(tfile), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(BrokenJson, TemplatesNamedBySettingsAreBuiltOnTrialWithoutWaking) {
    write("templates/shell.json", R"({"name": "Shell", "components": [{"type": "Probe", "label": "shell"},
                                                             {"type": "Spawner", "spawn": "splinter"}]})");
    // Names itself as what it spawns, so a trial build that followed every reference afresh would
    // not end.
    write("templates/splinter.json", R"({"name": "Splinter", "components": [{"type": "Probe", "label": "splinter"},
                                                                   {"type": "Spawner", "spawn": "splinter"}]})");
    const std::string file =
        write("scene.json", R"({"objects": [{"name": "Gun", "components": [{"type": "Spawner", "spawn": "shell"}]}]})");
    world.adoptLoaded(engine::buildSceneFile(world, file));
    frame();
    // The scene's one object has a Spawner and no Probe, so an entry here could come from a trial
    // build of a template. The streamed text is evaluated just when the check fails, so front() is
    // not called on an empty journal.
    EXPECT_TRUE(journal().empty()) << "a trial build wakes nothing: " << journal().front();
    // Gun alone: the objects built on trial are not among the world's roots.
    EXPECT_EQ(world.roots().size(), 1u);

    const engine::TemplateRef& shell = world.find("Gun")->getComponent<probe::Spawner>()->spawn;
    ASSERT_TRUE(shell);
    engine::Object* fired = world.instantiate(*shell.target);
    // Stops the test if nothing woke, because front() on an empty journal is undefined.
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), "Awake:shell");
    const engine::TemplateRef& splinter = fired->getComponent<probe::Spawner>()->spawn;
    ASSERT_TRUE(splinter);
    engine::Object* piece = world.instantiate(*splinter.target);
    // The new piece refers to the same target it was made from, so the self-reference leads back
    // to the loaded template and not to a further copy.
    EXPECT_EQ(piece->getComponent<probe::Spawner>()->spawn.target, splinter.target) << "a template that names itself loads";
}

TEST_F(BrokenJson, ATemplateFirstBuiltDuringPlayStopsTheFrameWithItsError) {
    write("templates/late.json", R"({"name": "Late", "components": [{"type": "Probe", "count": 1.5}]})");
    // No scene names "late" in a setting, so no trial build has come across its fault before the
    // frame runs.
    auto* spawner     = spawn<probe::Spawner>("Spawner");
    spawner->spawnNow = "late";
    try {
        frame();
        ADD_FAILURE() << "the broken template was built";
    } catch (const engine::ContentError& e) {
        // Compares the whole message, so nothing may be added before the path or after the fault.
        EXPECT_EQ(std::string(e.what()), (dir / "templates/late.json").string() + ": object 'Late': field 'Probe.count': expected a whole number");
    }
    EXPECT_EQ(world.find("Late"), nullptr);
    // Runs outside the try block, so anything thrown here fails the test.
    frame(); // and the world goes on, or is torn down, without harm
}

TEST_F(BrokenJson, NestingIsCountedOutsideTextsUpToTheLimit) {
    using engine::jsonDepthProblem;
    using engine::kMaxJsonDepth;
    EXPECT_EQ(jsonDepthProblem(nested("[", "", "]", kMaxJsonDepth)), "");
    // Columns count from 1 and point at the first bracket past the limit: 256 are allowed, and the
    // 257th stands in column 257.
    EXPECT_EQ(jsonDepthProblem(nested("[", "", "]", kMaxJsonDepth + 1)),
              "line 1, column 257: arrays and objects nest deeper than 256 levels");
    EXPECT_EQ(jsonDepthProblem("\n\n  " + nested("{\"a\":", "1", "}", kMaxJsonDepth + 1)).substr(0, 19), "line 3, column 1283");
    // The escaped quote is what makes this case hard. Taken for the end of the text, it would swap
    // inside and outside from there on, and the 1000 brackets of the second text would count as
    // nesting.
    EXPECT_EQ(jsonDepthProblem(R"(["\"[[[[[[", ")" + std::string(1000, '[') + R"("])"), "") << "brackets in a text do not nest";
    // At the limit the text must still parse and lose nothing: 256 opening brackets, the 1 and 256
    // closing ones make 513 characters.
    EXPECT_EQ(engine::parseJson(nested("[", "1", "]", kMaxJsonDepth), "t").dump().size(), 2u * kMaxJsonDepth + 1);
}

TEST_F(BrokenJson, BuildListAndSceneFolderNameTheirFault) {
    const TextCase cases[] = {
        {"number beyond a double", R"({"scenes": [{"name": "A", "file": "a.json", "size": -1e400}]})", "number overflow parsing '-1e400'"},
        {"nested 100,000 deep", R"({"scenes": )" + nested("[", "", "]", 100000) + "}", "nest deeper than 256 levels"},
        {"name a number", R"({"scenes": [{"name": 5, "file": "a.json"}]})", "each scene needs a text \"name\" and \"file\""},
    };
    for (const TextCase& c : cases) {
        const std::string file = write("build.json", c.text);
        std::string       error;
        // The build list reports a fault through its return value and `error` instead of throwing,
        // so sceneError cannot be used for these cases.
        EXPECT_FALSE(world.scenes().loadBuildList(dir.string(), error)) << c.what;
        EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    const std::string folder = (dir / "templates").string();
    // The message must be exactly this, so opening a folder is told apart from text that fails to
    // parse.
    EXPECT_EQ(sceneError(folder, "a folder"), folder + ": is a folder, not a JSON file");
}

} // namespace
