// bocage clips: writes the generated sound effects as WAV files (by default into content/audio).

#include "app/Command.h"
#include "app/Options.h"

#include "engine/audio/ClipGenerator.h"
#include "engine/core/Content.h"

#include <cstdio>

namespace app {
namespace {

int runClips(const std::vector<std::string>& args) {
    Options     opts(args, {{"out"}});
    std::string folder = opts.value("out").value_or(engine::contentPath("audio"));
    std::string error;
    if (!engine::clipgen::writeAll(folder, error)) {
        std::fprintf(stderr, "bocage clips: %s\n", error.c_str());
        return 1;
    }
    for (const auto& id : engine::clipgen::clipIds()) std::printf("%s/%s.wav\n", folder.c_str(), id.c_str());
    return 0;
}

} // namespace

BOCAGE_COMMAND(clips, "clips", "clips [--out DIR]",
               "Writes the generated sound effects (gunfire, explosion, engine, footstep) as WAV files.", &runClips);

} // namespace app
