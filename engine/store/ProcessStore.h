#pragma once
// The one settings store of the process, as game code reaches it. It lives in memory until the
// runner opens the user's file (openAt(defaultDataDir()) or the --data-dir option).

#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <string_view>

namespace engine::store {

/// Name of the settings file inside a data directory.
inline constexpr std::string_view kSettingsFileName = "settings.db";

/// $XDG_DATA_HOME/bocage when XDG_DATA_HOME is an absolute path, else ~/.local/share/bocage.
std::filesystem::path defaultDataDir();

/// The process's store; the same object for the whole run, whichever file it has open.
KeyValueStore& instance();

/// Opens DATA_DIR/settings.db as the process's store, creating the directory when missing.
KeyValueStore& openAt(const std::filesystem::path& dataDir);

} // namespace engine::store
