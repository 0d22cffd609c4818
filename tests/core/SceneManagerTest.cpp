/*
 * Loads scenes from a small content folder written for each test and checks what is swapped in, in
 * what order, and what survives. The fixture points the engine's content directory at that folder,
 * reads the build list into the world and restores the old directory afterwards. Immediate loads
 * take effect within the call, while asynchronous ones advance as frames run and report through a
 * shared handle. Evidence comes from the journal the Probe components write, from looking objects
 * up by name, and from two small components defined here.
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
    // Taken when the fixture is built, before SetUp changes the directory, so that TearDown can
    // put back the value the other tests rely on.
    std::string           savedContent = engine::contentDir();

    void SetUp() override {
        std::filesystem::create_directories(dir / "scenes");
        auto scene = [](const std::string& label) {
            // The label names both the object and its Probe, so a scene can be recognised by
            // world.find as well as by its journal entries.
            return nlohmann::json{{"objects", {{{"name", label}, {"components", {{{"type", "Probe"}, {"label", label}}}}}}}};
        };
        std::ofstream(dir / "build.json") << R"({"scenes":[{"name":"First","file":"scenes/first.json"},{"name":"Second","file":"scenes/second.json"},{"name":"Broken","file":"scenes/broken.json"}]})";
        std::ofstream(dir / "scenes/first.json") << scene("first").dump();
        std::ofstream(dir / "scenes/second.json") << scene("second").dump();
        // The text in count makes this scene fail while it is being read; the build list above
        // still loads, since it merely refers to the file.
        std::ofstream(dir / "scenes/broken.json") << R"({"objects":[{"name":"X","components":[{"type":"Probe","count":"x"}]}]})";
        engine::setContentDir(dir.string());
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(dir.string(), error)) << error;
        // The journal is shared between tests, so entries left by an earlier one must go before
        // order is compared.
        journal().clear();
    }
    void TearDown() override { engine::setContentDir(savedContent); }
};

TEST_F(Scenes, LoadByIndexAndNameReplacesTheSceneButKeepsPersistentObjects) {
    world.scenes().loadScene(0);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    engine::Object* keeper = world.createObject("Keeper");
    // Keeper is made while First is active and would go with it at the next load if it were not
    // marked.
    world.dontDestroyOnLoad(*keeper);
    world.scenes().loadScene("Second");
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world.find("first"), nullptr);
    EXPECT_NE(world.find("second"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
}

TEST_F(Scenes, SceneLoadedCallbackComesAfterWakeAndBeforeStart) {
    world.scenes().sceneLoaded.push_back([](const std::string& name) { journal().push_back("loaded:" + name); });
    world.scenes().loadScene("First");
    frame();
    // The load itself wakes the objects and calls back; Start and the updates wait for the frame
    // that follows. Comparing the whole journal also rules out extra or repeated calls.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Awake:first", "OnEnable:first", "loaded:First", "Start:first",
                                                   "Update:first", "LateUpdate:first"}));
}

TEST_F(Scenes, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    world.scenes().loadScene("First");
    auto load                  = world.scenes().loadSceneAsync("Second");
    // Must be cleared before the first frame runs, or the load could finish before the hold
    // applies.
    load->allowSceneActivation = false;
    frames(10);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    // The old scene stays in play for as long as the new one is held.
    EXPECT_NE(world.find("first"), nullptr);
    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(world.find("second"), nullptr);
}

// Starts an asynchronous load from its Update in a given frame, as a menu does; survives loads.
class AsyncStarter : public engine::Component {
    BOCAGE_COMPONENT(AsyncStarter)
public:
    uint64_t                           atFrame = 0;
    std::string                        scene;
    std::shared_ptr<engine::SceneLoad> load;
    void Update() override {
        // The empty handle makes this a one-time start, and the frame test places it inside Update
        // in exactly the chosen frame.
        if (!load && world().time().frameCount == atFrame) load = world().scenes().loadSceneAsync(scene);
    }
};
BOCAGE_REGISTER(AsyncStarter, engine::Component) {}

TEST_F(Scenes, ASupersededAsyncLoadIsDoneAndCancelledAndNeverShown) {
    struct Case {
        const char* name;
        uint64_t    secondAtFrame; ///< Counted from the first's start; 0: at once, outside a frame.
        bool        holdFirst;     ///< The first waits at 0.9 for activation.
    };
    // The first load reaches 0.9 in frame 3 and is built, to be swapped in after, in frame 4.
    const Case cases[] = {
        {"second started at once", 0, false},
        {"second started a frame later", 1, false},
        {"second started with the first at 0.9", 3, false},
        {"second started in the frame the first was built", 4, false},
        {"second started while the first is held", 6, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        // Assigned and not appended: the callback refers to this round's list, and one left from
        // an earlier round would write to a list that no longer exists.
        world.scenes().sceneLoaded = {[&](const std::string& name) { shown.push_back(name); }};
        engine::Object* host = world.createObject("Host");
        world.dontDestroyOnLoad(*host);
        auto* starter    = host->addComponent<AsyncStarter>();
        // If the load begins at frame count 100, the case with 3 starts the second load in the
        // Update of frame 103.
        starter->atFrame = world.time().frameCount + c.secondAtFrame;
        starter->scene   = "Second";
        auto first       = world.scenes().loadSceneAsync("First");
        first->allowSceneActivation = !c.holdFirst;
        // Filling the starter's handle here also keeps its Update from starting another load.
        if (c.secondAtFrame == 0) starter->load = world.scenes().loadSceneAsync("Second");
        bool firstSeen = false;
        // Twelve frames leave room for the latest case, which starts its second load in the sixth.
        // The first scene is looked for after every frame, so even a brief appearance is noticed.
        for (int i = 0; i < 12; ++i) {
            frame();
            firstSeen |= world.find("first") != nullptr;
            if (starter->load) {
                // The starter runs inside frame(), so this already holds at the end of the very
                // frame in which the second load began.
                EXPECT_TRUE(first->isDone()) << c.name << ": done once superseded";
            }
        }
        // Releasing the hold late must not bring the superseded scene back, hence the extra frames
        // and the second look for it.
        first->allowSceneActivation = true;
        frames(5);
        firstSeen |= world.find("first") != nullptr;
        EXPECT_TRUE(first->isDone()) << c.name;
        EXPECT_TRUE(first->cancelled()) << c.name;
        EXPECT_FALSE(first->failed()) << c.name;
        EXPECT_FALSE(firstSeen) << c.name;
        ASSERT_TRUE(starter->load) << c.name;
        EXPECT_TRUE(starter->load->isDone()) << c.name;
        EXPECT_FALSE(starter->load->cancelled()) << c.name;
        EXPECT_FLOAT_EQ(starter->load->progress(), 1.0f) << c.name;
        // One entry in total: the first load must not announce itself, and the second must do so
        // once.
        EXPECT_EQ(shown, std::vector<std::string>{"Second"}) << c.name;
        // The host outlives scene loads, so it has to be removed by hand before the next case
        // makes its own.
        world.destroyImmediate(*host);
    }
}

TEST_F(Scenes, BrokenSceneLeavesTheCurrentOneInPlace) {
    world.scenes().loadScene("First");
    // The immediate load reports the bad field by throwing; the asynchronous one below keeps the
    // failure in its handle, with the field named in the text.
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
    // The handle is kept past the load so that it can still be asked about a routine whose
    // component has gone.
    auto   loop = p->startRoutine(p->Loop());
    EXPECT_TRUE(loop.running());
    world.scenes().loadScene("Second");
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(world.scheduler().activeCount(), 0);
}

/// Notes, as it is torn down, whether its scene was unloading.
class UnloadWitness : public engine::Component {
    BOCAGE_COMPONENT(UnloadWitness)
public:
    std::vector<bool>* seen = nullptr;
    // The list must be set before the object is torn down, as the pointer is used unchecked. It
    // belongs to the test, so the notes outlive the witnesses.
    void OnDestroy() override { seen->push_back(world().isUnloading()); }
};
BOCAGE_REGISTER(UnloadWitness, engine::Component) {}

TEST_F(Scenes, WhatGoesWithAnUnloadingSceneKnowsItAndNothingElseDoes) {
    world.scenes().loadScene("First");
    std::vector<bool> seen;
    auto witness = [&](const char* name) { spawn<UnloadWitness>(name)->seen = &seen; };
    witness("destroyed in play");
    world.destroy(*world.find("destroyed in play"));
    // The frame lets the destruction take place while First is still in play, which gives the one
    // false entry.
    frame();
    witness("goes with the scene");
    world.scenes().loadScene("Second");
    EXPECT_FALSE(world.isUnloading()) << "the new scene is in";
    {
        // Leaving this block destroys the second world with its witness still in it, which must
        // count as unloading too.
        engine::World other;
        other.createObject("goes with its world")->addComponent<UnloadWitness>()->seen = &seen;
    }
    // Makes the fixture's world current again after the other one has come and gone.
    world.makeCurrent();
    // In order: destroyed in play, gone with the replaced scene, gone with its world.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

} // namespace
