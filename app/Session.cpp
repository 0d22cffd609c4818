#include "app/Session.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/ProcessStore.h"

#include <charconv>
#include <cstdio>

namespace app {

std::vector<OptionSpec> sessionOptions() {
    return {{"seed"}, {"set", true, true}, {"data-dir"}, {"log", false}};
}

std::vector<OptionSpec> withSessionOptions(std::vector<OptionSpec> base) {
    for (auto& o : sessionOptions()) base.push_back(o);
    return base;
}

std::pair<std::string, std::string> splitSetting(const std::string& text) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw UsageError{"option '--set' needs KEY=VALUE, not '" + text + "'"};
    return {text.substr(0, eq), text.substr(eq + 1)};
}

Session::Session(const Options& opts, StoreHome home) {
    engine::random::seed(uint64_t(opts.integer("seed", 1)));
    if (opts.has("log")) engine::log::forceOn(true);

    // The process's store starts empty in memory; only a data directory makes it a file.
    auto  dataDir = opts.value("data-dir");
    auto& store   = engine::store::instance();
    if (dataDir) engine::store::openAt(*dataDir);
    else if (home == StoreHome::UserData) engine::store::openAt(engine::store::defaultDataDir());
    for (const std::string& s : opts.values("set")) {
        auto [key, value] = splitSetting(s);
        int32_t i = 0;
        float   f = 0;
        const char* b = value.data();
        const char* e = b + value.size();
        if (auto r = std::from_chars(b, e, i); r.ec == std::errc() && r.ptr == e) store.setInt(key, i);
        else if (auto r2 = std::from_chars(b, e, f); r2.ec == std::errc() && r2.ptr == e) store.setFloat(key, f);
        else store.setString(key, value);
    }
}

bool Session::loadScene(engine::World& world, const std::string& scene) const {
    std::string error;
    if (!world.scenes().loadBuildList(engine::contentDir(), error)) {
        std::fprintf(stderr, "%s: %s\n", messagePrefix().c_str(), error.c_str());
        return false;
    }
    try {
        world.scenes().loadScene(scene);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "%s: %s\n", messagePrefix().c_str(), e.what());
        return false;
    }
    return true;
}

} // namespace app
