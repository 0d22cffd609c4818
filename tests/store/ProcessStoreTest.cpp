// Where the process's settings live and how the runner points the store elsewhere.

#include "engine/store/ProcessStore.h"
#include "tests/store/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using testing_support::TempDir;

/// Sets or unsets an environment variable for the scope, restoring it afterwards.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. The name is kept only as a pointer and must outlive this object.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { mOld ? setenv(mName, mOld->c_str(), 1) : unsetenv(mName); }
    ScopedEnv(const ScopedEnv&)            = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char*                mName;
    // Empty means the variable was not set, which differs from being set to "", and the destructor
    // restores either state exactly.
    std::optional<std::string> mOld;
};

// An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME. HOME is fixed
// first, so the result does not depend on who runs the test.
TEST(DefaultDataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/bocage"},
        {nullptr, "/home/player/.local/share/bocage"},
        {"", "/home/player/.local/share/bocage"},
        {"relative/dir", "/home/player/.local/share/bocage"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::store::defaultDataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

// Neither "nested" nor "data" exists beforehand, so openAt has to create both levels.
TEST(ProcessStore, OpenAtCreatesTheDirectoryAndKeepsTheSameStore) {
    TempDir    dir;
    const auto dataDir = dir / "nested" / "data";
    auto&      store   = engine::store::openAt(dataDir);
    EXPECT_EQ(&store, &engine::store::instance());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.file(), dataDir / "settings.db");
    ASSERT_TRUE(store.setInt("opened", 1));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "settings.db"));

    // A second connection reads the value while the first is still open, so the write was already
    // committed.
    engine::store::KeyValueStore reader(dataDir / "settings.db");
    EXPECT_EQ(reader.getInt("opened", 0), 1);
    // The process-wide store outlives this test, so it lets go of the file before the directory is
    // removed.
    store.openInMemory();
}

} // namespace
