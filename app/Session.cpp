/*
 * Puts the process into the state a scene run starts from, then loads the scene into a world the
 * caller owns. The constructor works on process-wide state, namely the random source, the log
 * switch and the one settings store, and keeps nothing in the object itself. Commands therefore
 * construct a Session before their world, and call loadScene() only once input and output are set
 * up. Failures in loadScene() end as a printed line and false, while a refused option leaves the
 * constructor as an exception.
 */
#include "app/Session.h"

#include "app/StoreSetting.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"

#include <cstdio>
#include <limits>
#include <type_traits>
#include <variant>

namespace app {

std::vector<OptionSpec> sessionOptions() {
    return {{"seed"}, {"set", true, true}, {"data-dir"}, {"log", false}};
}

std::vector<OptionSpec> withSessionOptions(std::vector<OptionSpec> base) {
    for (auto& o : sessionOptions()) base.push_back(o);
    return base;
}

Session::Session(const Options& opts, StoreHome home) {
    // The lower bound of 0 keeps the conversion to unsigned from turning a negative seed into a
    // huge one. Without --seed the seed is 1, so plain runs repeat.
    engine::random::seed(uint64_t(opts.integer("seed", 1, 0, std::numeric_limits<int64_t>::max())));
    if (opts.has("log")) engine::log::forceOn(true);
    // Every --set is read before the store opens, so a refused one leaves a data directory alone.
    std::vector<StoreSetting> settings;
    for (const std::string& text : opts.values("set")) settings.push_back(readStoreSetting(text));

    // The process's store starts empty in memory; only a data directory makes it a file.
    auto  dataDir = opts.value("data-dir");
    auto& store   = engine::store::instance();
    if (dataDir) engine::store::openAt(*dataDir);
    else if (home == StoreHome::UserData) engine::store::openAt(engine::store::defaultDataDir());
    // Written after openAt(), so the values land in the store the run uses.
    for (const StoreSetting& setting : settings) {
        if (setting.warning) std::fprintf(stderr, "%s: warning: %s\n", messagePrefix().c_str(), setting.warning->c_str());
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branch is picked at compile time for each type the variant holds; a plain if
                // would have to compile setInt() with a string.
                if constexpr (std::is_same_v<T, int32_t>) store.setInt(setting.key, v);
                else if constexpr (std::is_same_v<T, float>) store.setFloat(setting.key, v);
                else store.setString(setting.key, v);
            },
            setting.value);
    }
}

bool Session::loadScene(engine::World& world, const std::string& scene) const {
    std::string error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
        std::fprintf(stderr, "%s: %s\n", messagePrefix().c_str(), error.c_str());
        return false;
    }
    // The build list reports failure through `error`, the scene by throwing; both become false
    // here, and other exceptions pass through.
    try {
        world.scenes().loadScene(scene);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "%s: %s\n", messagePrefix().c_str(), e.what());
        return false;
    }
    return true;
}

} // namespace app
