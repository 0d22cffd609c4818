/*
 * Loads scenes from a build list through the world's scene manager and checks what is replaced,
 * what survives and in which order callbacks run. SetUp writes three scene files and the list into
 * a temporary directory and points the engine's content directory there. Each working scene holds
 * one Probe labelled after its object, so the shared journal and world.find both show which scene
 * is present.
 */
#include "Probe.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <filesystem>
#include <fstream>

using probe::journal;
using probe::Probe;

namespace {

// A content directory of its own with a two-scene build list.
class Scenes : public testing_support::WorldFixture {
protected:
    std::filesystem::path dir = testing_support::freshTempDir("bocage_scenes");
    // Read while the fixture is constructed, before SetUp changes the directory.
    std::string           savedContent = engine::contentDir();

    void SetUp() override {
        std::filesystem::create_directories(dir / "scenes");
        auto scene = [](const std::string& label) {
            return nlohmann::json{{"objects", {{{"name", label}, {"components", {{{"type", "Probe"}, {"label", label}}}}}}}};
        };
        // The position in this list is the scene's index: First is 0, Second 1 and Broken 2.
        // Broken gives count a string, so its load fails on Probe.count.
        std::ofstream(dir / "build.json") << R"({"scenes":[{"name":"First","file":"scenes/first.json"},{"name":"Second","file":"scenes/second.json"},{"name":"Broken","file":"scenes/broken.json"}]})";
        std::ofstream(dir / "scenes/first.json") << scene("first").dump();
        std::ofstream(dir / "scenes/second.json") << scene("second").dump();
        std::ofstream(dir / "scenes/broken.json") << R"({"objects":[{"name":"X","components":[{"type":"Probe","count":"x"}]}]})";
        engine::setContentDir(dir.string());
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // build list.
        ASSERT_TRUE(world.scenes().loadBuildList(dir.string(), error)) << error;
        // The journal is shared by the whole process and may still hold entries from earlier
        // tests.
        journal().clear();
    }
    // The content directory is a global setting, so it is put back for the tests that follow.
    void TearDown() override { engine::setContentDir(savedContent); }
};

TEST_F(Scenes, LoadByIndexAndNameReplacesTheSceneButKeepsPersistentObjects) {
    world.scenes().loadScene(0);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    engine::Object* keeper = world.createObject("Keeper");
    // Marks the object to outlive the next load, which removes the rest of the old scene.
    world.dontDestroyOnLoad(*keeper);
    world.scenes().loadScene("Second");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world.find("first"), nullptr);
    EXPECT_NE(world.find("second"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
}

// The callback writes into the same journal as the Probe, so one comparison covers the whole
// order. Waking and enabling come before it, Start and the frame hooks after.
TEST_F(Scenes, SceneLoadedCallbackComesAfterWakeAndBeforeStart) {
    world.scenes().sceneLoaded.push_back([](const std::string& name) { journal().push_back("loaded:" + name); });
    world.scenes().loadScene("First");
    frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:first", "OnEnable:first", "loaded:First", "Start:first",
                                                   "Update:first", "LateUpdate:first"}));
}

TEST_F(Scenes, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    world.scenes().loadScene("First");
    auto load                  = world.scenes().loadSceneAsync("Second");
    // Set before any frame runs, so the load can't activate before it is held back. Progress then
    // stays at 0.9 and the old scene remains in place.
    load->allowSceneActivation = false;
    frames(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(world.find("first"), nullptr);
    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(world.find("second"), nullptr);
}

TEST_F(Scenes, BrokenSceneLeavesTheCurrentOneInPlace) {
    world.scenes().loadScene("First");
    // The direct load reports the error by throwing, while the asynchronous one keeps it in the
    // handle's failed and error.
    EXPECT_THROW(world.scenes().loadScene("Broken"), engine::ContentError);
    auto load = world.scenes().loadSceneAsync("Broken");
    frames(5);
    EXPECT_TRUE(load->failed());
    EXPECT_NE(load->error().find("Probe.count"), std::string::npos);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    EXPECT_NE(world.find("first"), nullptr);
}

TEST_F(Scenes, UnloadingEndsTheRoutinesOfTheOldScene) {
    world.scenes().loadScene("First");
    frame();
    Probe* p    = world.find("first")->getComponent<Probe>();
    // Loop never returns by itself, so the handle can stop running only because the scene was
    // unloaded. After that load p must not be used; the handle still can be.
    auto   loop = p->StartRoutine(p->Loop());
    EXPECT_TRUE(loop.running());
    world.scenes().loadScene("Second");
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(world.scheduler().activeCount(), 0);
}

} // namespace
