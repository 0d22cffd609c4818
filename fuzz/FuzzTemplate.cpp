// Template files, instantiated as a scene instantiates them (every game component registered,
// the templates they name read from the content folder), woken and run for a few frames.

#include "FuzzFiles.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string   file = fuzz::writeInput("template.json", data, size);
    engine::World world;
    try {
        nlohmann::json root = engine::readJsonFile(file);
        // Only objects get this far: templateById refuses any other root.
        if (!root.is_object()) return 0;
        const engine::Template& tmpl = engine::defineTemplate("fuzz_input", std::move(root));
        world.adoptLoaded({engine::buildTemplate(world, tmpl, nullptr)});
        for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);
    } catch (const engine::ContentError&) {
        // A broken template, reported with its file and place: what the loader promises.
    }
    return 0;
}
