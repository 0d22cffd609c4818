// Scene files, loaded as the game loads them (every game component registered, templates from
// the content folder), then woken and run for a few frames so that settings reach the systems.

#include "FuzzFiles.h"

#include "engine/core/LoadContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string   file = fuzz::writeInput("scene.json", data, size);
    engine::World world;
    try {
        world.scenes().loadScene(file);
        for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);
    } catch (const engine::ContentError&) {
        // A broken scene, reported with its file and place: what the loader promises.
    }
    return 0;
}
