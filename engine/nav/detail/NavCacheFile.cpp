/*
 * Saves a finished bake to disk and loads it back as a header, the tile table and the storage, in
 * that order and as raw memory. Writing goes to a temporary file that is renamed over the target
 * once complete. Reading checks from the outside in: identity and version, key, file length, then
 * checksum, settings and tile records, so sizes are confirmed before memory is allocated for them.
 * Each failure ends in fail(), which throws a NavError naming the file.
 */
#include "engine/nav/detail/NavCacheFile.h"

#include "engine/nav/NavError.h"
#include "engine/nav/NavHash.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace engine::nav::detail {

namespace {
// Eight characters without a terminating zero, so it is copied and compared by size and not as a
// string.
constexpr char     kMagic[8]    = {'B', 'O', 'C', 'N', 'A', 'V', 'C', '1'};
constexpr uint32_t kFileVersion = 2;

/// The fixed part at the start of the file, written as it lies in memory (little-endian machines).
struct FileHeader {
    char            magic[8];
    uint32_t        version;
    uint32_t        tileCount;
    uint64_t        key;
    uint64_t        storageSize;
    uint64_t        checksum; ///< Over the header (with this field zero), the tile table and the storage.
    NavBakeSettings settings;
    float           origin[3];
    int32_t         tilesX, tilesZ;
    uint32_t        reserved; ///< Keeps the size a multiple of 8 with no padding for the checksum to read.
};
// A change of layout (a new bake setting, say) must come with a new kFileVersion.
static_assert(sizeof(FileHeader) == 104, "cache file header layout changed");
// Four 4-byte fields and four 8-byte ones make 48 with no padding, so the table can be written and
// hashed as plain bytes.
static_assert(sizeof(BakedTile) == 48, "cache file tile record layout changed");

// unique_ptr does not call its deleter on null, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Takes the header by value so that clearing the field leaves the caller's copy alone. The writer
// passes a zero checksum and the reader the stored one, and both hash the same bytes.
uint64_t checksumOf(FileHeader header, const BakedNavData& baked) {
    header.checksum = 0;
    Hasher h;
    h.addValue(header);
    h.add(baked.tiles.data(), baked.tiles.size() * sizeof(BakedTile));
    h.add(baked.storage.data(), baked.storage.size());
    return h.value();
}

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw NavError("nav cache file " + file.string() + ": " + what);
}

// Checks every record against the storage and the grid, so both must already be filled in from the
// file.
void checkTiles(const std::filesystem::path& file, const BakedNavData& baked) {
    for (size_t i = 0; i < baked.tiles.size(); ++i) {
        const BakedTile& t    = baked.tiles[i];
        const uint64_t   size = baked.storage.size();
        // Written as subtractions because offset + size could wrap round in 64 bits. The size is
        // compared first, which keeps the subtraction from going below zero: with 100 bytes
        // stored, a 40-byte layer may start at 60 at the latest.
        const bool       inside = t.layerSize <= size && t.layerOffset <= size - t.layerSize && t.meshSize <= size &&
                            t.meshOffset <= size - t.meshSize;
        const bool aligned = t.layerOffset % kStorageAlignment == 0 && t.meshOffset % kStorageAlignment == 0;
        // A layer without data is refused, while a mesh size of 0 is allowed and marks a layer
        // with no polygons.
        if (!inside || !aligned || t.layerSize == 0)
            fail(file, "tile record " + std::to_string(i) + " points outside the stored data");
        if (t.tx < 0 || t.tx >= baked.tilesX || t.tz < 0 || t.tz >= baked.tilesZ || t.layer < 0)
            fail(file, "tile record " + std::to_string(i) + " lies outside the " + std::to_string(baked.tilesX) + " x " +
                           std::to_string(baked.tilesZ) + " tile grid");
    }
}
} // namespace

void writeCacheFile(const std::filesystem::path& file, const BakedNavData& baked) {
    std::error_code error;
    // A bare file name has no parent to create; `error` then stays clear and the check below
    // passes.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) fail(file, "cannot create its directory: " + error.message());

    // The braces zero the reserved field as well, which the checksum covers.
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version     = kFileVersion;
    header.tileCount   = uint32_t(baked.tiles.size());
    header.key         = baked.key;
    header.storageSize = baked.storage.size();
    header.settings    = baked.settings;
    header.origin[0]   = baked.origin.x;
    header.origin[1]   = baked.origin.y;
    header.origin[2]   = baked.origin.z;
    header.tilesX      = baked.tilesX;
    header.tilesZ      = baked.tilesZ;
    // Must stay the last field set, since it covers all the others.
    header.checksum    = checksumOf(header, baked);

    // One temporary name per process, so two games baking the same level do not mix their bytes.
    std::filesystem::path temporary = file;
    temporary += ".partial-" + std::to_string(getpid());
    {
        // The inner scope closes the file before the rename below.
        File out(std::fopen(temporary.c_str(), "wb"));
        if (!out) fail(file, std::string("cannot be written: ") + std::strerror(errno));
        // fwrite may only fill a buffer, so fflush is part of the test: a full disk can show up
        // there first. An empty table or storage writes 0 items and still compares equal.
        const bool written =
            std::fwrite(&header, sizeof(header), 1, out.get()) == 1 &&
            std::fwrite(baked.tiles.data(), sizeof(BakedTile), baked.tiles.size(), out.get()) == baked.tiles.size() &&
            std::fwrite(baked.storage.data(), 1, baked.storage.size(), out.get()) == baked.storage.size() &&
            std::fflush(out.get()) == 0;
        if (!written) {
            // Closes the file before its partial copy is deleted. The result of the removal is
            // ignored, as the write failure is what gets reported.
            out.reset();
            std::filesystem::remove(temporary, error);
            fail(file, "writing failed (disk full?)");
        }
    }
    // The rename replaces an older file in one step, so a reader opening this name finds either
    // the old content or the new.
    std::filesystem::rename(temporary, file, error);
    if (error) fail(file, "cannot be moved into place: " + error.message());
}

BakedNavData readCacheFile(const std::filesystem::path& file, uint64_t expectedKey) {
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) fail(file, std::string("cannot be opened: ") + std::strerror(errno));
    std::error_code error;
    const uint64_t  fileSize = std::filesystem::file_size(file, error);
    if (error) fail(file, "its size cannot be read: " + error.message());

    FileHeader header{};
    if (std::fread(&header, sizeof(header), 1, in.get()) != 1) fail(file, "is too short for its header");
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) fail(file, "is not a navmesh cache file");
    if (header.version != kFileVersion)
        fail(file, "has format version " + std::to_string(header.version) + ", expected " + std::to_string(kFileVersion));
    // An expected key of 0 accepts a file baked from anything.
    if (expectedKey != 0 && header.key != expectedKey) fail(file, "was baked from other geometry or settings");
    const uint64_t tableSize = uint64_t(header.tileCount) * sizeof(BakedTile);
    // The first comparison keeps a huge storageSize from wrapping the sum round to a matching
    // value. Two tiles and 1000 bytes of storage need 104 + 96 + 1000 = 1200 bytes exactly; a
    // longer file is refused as well as a shorter one.
    if (header.storageSize > fileSize || fileSize != sizeof(header) + tableSize + header.storageSize)
        fail(file, "is " + std::to_string(fileSize) + " bytes, its header promises " +
                       std::to_string(sizeof(header) + tableSize + header.storageSize));

    BakedNavData baked;
    baked.key      = header.key;
    baked.settings = header.settings;
    baked.origin   = Vec3(header.origin[0], header.origin[1], header.origin[2]);
    baked.tilesX   = header.tilesX;
    baked.tilesZ   = header.tilesZ;
    // Reached only once the file length matches, so a damaged count cannot ask for more memory
    // than the file has bytes.
    baked.tiles.resize(header.tileCount);
    baked.storage.resize(header.storageSize);
    if (std::fread(baked.tiles.data(), sizeof(BakedTile), baked.tiles.size(), in.get()) != baked.tiles.size() ||
        std::fread(baked.storage.data(), 1, baked.storage.size(), in.get()) != baked.storage.size())
        fail(file, "ends early");
    // A matching checksum shows only that the bytes are as written, so the settings and tile
    // records are still checked for sense below.
    if (checksumOf(header, baked) != header.checksum) fail(file, "is damaged (checksum mismatch)");
    if (std::string bad = validate(baked.settings); !bad.empty()) fail(file, bad);
    checkTiles(file, baked);
    return baked;
}

} // namespace engine::nav::detail
