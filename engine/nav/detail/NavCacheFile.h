#pragma once
// Cache files of baked navmeshes: a header with the key and settings, the tile table, and the
// storage block, with a checksum over all of it so that a damaged file is never trusted.

#include "engine/nav/detail/BakedNavData.h"

#include <filesystem>

namespace engine::nav::detail {

/// Writes through a temporary file renamed into place, so readers never see half a file.
/// Throws NavError naming the file.
void writeCacheFile(const std::filesystem::path& file, const BakedNavData& baked);

/// Reads a file written by writeCacheFile. Throws NavError naming the file and what is wrong
/// with it, including a key other than `expectedKey` (0 accepts any key).
BakedNavData readCacheFile(const std::filesystem::path& file, uint64_t expectedKey);

} // namespace engine::nav::detail
