#pragma once
// What every command that runs a scene sets up first: the random seed, the settings store and
// its --set values, the engine log, the content directory and the build list.

#include "app/Options.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

/// Options every scene-running command accepts: --seed, --set, --data-dir, --log.
std::vector<OptionSpec> sessionOptions();
/// `base` followed by the session options.
std::vector<OptionSpec> withSessionOptions(std::vector<OptionSpec> base);

/// Where the settings store lives when no --data-dir is given.
enum class StoreHome {
    Fresh,    ///< An empty store in memory: a headless run is the same from the same options.
    UserData, ///< The player's own store in the user's data directory, kept between runs.
};

class Session {
public:
    /// Seeds the random source, opens the store (in --data-dir, else as `home` says) and writes
    /// each --set KEY=VALUE as readStoreSetting() reads it, printing its warning.
    explicit Session(const Options& opts, StoreHome home = StoreHome::Fresh);

    /// Reads the build list and loads the scene; on failure prints the error and returns false.
    bool loadScene(engine::World& world, const std::string& scene) const;
};

} // namespace app
