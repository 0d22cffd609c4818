#include "engine/store/ProcessStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::store {

namespace {

constexpr const char* kGameDirName = "bocage";

/// $HOME, else the account's home directory, else the working directory.
std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return ".";
}

} // namespace

std::filesystem::path defaultDataDir() {
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kGameDirName;
    return homeDir() / ".local" / "share" / kGameDirName;
}

KeyValueStore& instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore& openAt(const std::filesystem::path& dataDir) {
    KeyValueStore& store = instance();
    store.open(dataDir / kSettingsFileName);
    return store;
}

} // namespace engine::store
