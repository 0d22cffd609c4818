// bocage scenes: lists the build list.

#include "app/Command.h"
#include "app/Options.h"

#include "engine/core/Content.h"
#include "engine/core/World.h"

#include <cstdio>

namespace app {
namespace {

// Uses a fresh world just to read the build list; no scene is loaded and no Session opens the
// store. Returns 1 when the list cannot be read.
int runScenes(const std::vector<std::string>& args) {
    Options       opts(args, {});
    engine::World world;
    std::string   error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
        std::fprintf(stderr, "bocage scenes: %s\n", error.c_str());
        return 1;
    }
    // The header shares its widths with the rows below. A name longer than 24 characters is not
    // cut but pushes the file column right.
    std::printf("%-6s %-24s %s\n", "index", "name", "file");
    for (const auto& e : world.scenes().buildList()) std::printf("%-6d %-24s %s\n", e.index, e.name.c_str(), e.file.c_str());
    return 0;
}

} // namespace

BOCAGE_COMMAND(scenes, "scenes", "scenes", "Lists the scenes of the build list: index, name and file.", &runScenes);

} // namespace app
