/*
 * Turns input geometry into one BakedNavData block in three stages. bakeNavData() first validates,
 * measures the bounds and lays a tile grid over them; then threads bake the tiles independently,
 * each into its own output slot; last, one thread packs the slots in tile order into a table of
 * records and a single storage buffer. The packing order rests on the tile index alone, not on
 * which thread finished first. bakeKey() hashes the same input and settings into the identity
 * stored with the result.
 */
#include "engine/nav/detail/NavBaker.h"

#include "engine/nav/NavError.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/detail/BakeThreads.h"
#include "engine/nav/detail/TileBaker.h"
#include "engine/nav/detail/TileTriangles.h"

#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine::nav::detail {

namespace {
/// Bumped whenever baking changes what it produces, so old cache files stop matching.
constexpr uint32_t kBakeFormat = 2;
/// Most tiles a bake may have; more means geometry far beyond any battlefield.
constexpr int kMaxTiles = 1 << 20;

// Axis-aligned box in metres; its lowest corner becomes the origin of the tile grid.
struct Bounds {
    Vec3 min{0.0f}, max{0.0f};
};

// Measures only vertices that a triangle uses, so stray ones do not widen the grid. Needs at least
// one triangle and indices within range, which is why validation comes first.
Bounds boundsOf(const NavBuildInput& input) {
    Bounds b{input.vertices[size_t(input.triangles[0])], input.vertices[size_t(input.triangles[0])]};
    for (int index : input.triangles) {
        b.min = glm::min(b.min, input.vertices[size_t(index)]);
        b.max = glm::max(b.max, input.vertices[size_t(index)]);
    }
    return b;
}

/// Runs `work(tile)` for every tile on `threads` threads, this one among them; it reports the
/// progress after each tile it bakes, so the listener is only ever called on this thread.
template <typename Work>
void forEachTile(int tiles, int threads, const NavBakeProgress& progress, Work&& work) {
    // `next` hands out each tile index once, so a thread that draws cheap tiles simply takes more
    // of them. `done` counts finished tiles across all threads, which lets this thread report the
    // helpers' work too.
    std::atomic<int> next{0}, done{0};
    auto             bakeTiles = [&](bool report) {
        for (int tile = next++; tile < tiles; tile = next++) {
            work(tile);
            const int finished = ++done;
            // The last tile is held back here so that 1.0 is reported once, after every helper has
            // joined.
            if (report && progress && finished < tiles) progress(float(finished) / float(tiles));
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) helpers.emplace_back(bakeTiles, false);
    bakeTiles(true);
    for (auto& t : helpers) t.join();
    if (progress) progress(1.0f);
}
} // namespace

uint64_t bakeKey(const NavBuildInput& input, const NavBakeSettings& s) {
    Hasher h;
    h.addValue(kBakeFormat);
    // The counts go in ahead of the arrays, so bytes cannot pass from the vertex list to the
    // triangle list and still give the same key.
    h.addValue(uint64_t(input.vertices.size()));
    h.add(input.vertices.data(), input.vertices.size() * sizeof(Vec3));
    h.addValue(uint64_t(input.triangles.size()));
    h.add(input.triangles.data(), input.triangles.size() * sizeof(int));
    // The thread count is left out: a mesh baked on 4 threads has the same key as one baked on 8.
    for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.edgeMaxError})
        h.addValue(v);
    h.addValue(s.tileSize);
    h.addValue(s.maxObstacles);
    return h.value();
}

BakedNavData bakeNavData(const NavBuildInput& input, const NavBakeSettings& settings, const NavBakeProgress& progress) {
    if (std::string error = validate(settings); !error.empty()) throw NavError(error);
    if (std::string error = validate(input); !error.empty()) throw NavError(error);

    const Bounds bounds = boundsOf(input);
    // Counted in doubles: a wide area over small cells overflows Recast's int grid size.
    const double tilesWide = std::ceil(double(bounds.max.x - bounds.min.x) / settings.cellSize / settings.tileSize);
    const double tilesDeep = std::ceil(double(bounds.max.z - bounds.min.z) / settings.cellSize / settings.tileSize);
    // This test must come before rcCalcGridSize(), whose int results could not hold the excess.
    // 1024 by 1024 tiles is exactly the limit and passes; 1025 by 1024 throws.
    if (tilesWide * tilesDeep > kMaxTiles)
        throw NavError("nav bake: the geometry spans " + std::to_string(bounds.max.x - bounds.min.x) + " by " +
                       std::to_string(bounds.max.z - bounds.min.z) + " m, more than " + std::to_string(kMaxTiles) +
                       " tiles at this cell and tile size");
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, settings.cellSize, &cellsX, &cellsZ);

    TileGrid grid;
    grid.origin        = bounds.min;
    grid.tileWorldSize = float(settings.tileSize) * settings.cellSize;
    grid.borderWorld   = float(borderCells(settings)) * settings.cellSize;
    // Rounds up so a partly filled last tile counts: 130 cells at 64 per tile give (130 + 63) / 64
    // = 3. Geometry with no extent along an axis still gets one tile.
    grid.tilesX        = std::max(1, (cellsX + settings.tileSize - 1) / settings.tileSize);
    grid.tilesZ        = std::max(1, (cellsZ + settings.tileSize - 1) / settings.tileSize);

    const std::vector<unsigned char> walkable = walkableTriangles(input, settings.agentMaxSlope);
    const TileTriangles              perTile(input, grid);
    const TileBaker                  baker(input, walkable, settings, grid, bounds.min.y, bounds.max.y);

    // Sized in full before the threads start, so each writes its own element without a lock and
    // nothing is moved under them.
    std::vector<TileOutput> outputs(size_t(grid.tileCount()));
    const int               threads = bakeThreadCount(settings.threads, grid.tileCount(), usableCores());
    forEachTile(grid.tileCount(), threads, progress, [&](int tile) {
        // Tiles are numbered row by row: with 3 tiles in x, tile 7 is tx 1, tz 2.
        const int tx = tile % grid.tilesX, tz = tile / grid.tilesX;
        outputs[size_t(tile)] = baker.bake(tx, tz, perTile.of(tx, tz));
    });

    BakedNavData baked;
    baked.key      = bakeKey(input, settings);
    baked.settings = settings;
    baked.settings.threads = 0; // how it was baked is no part of what was baked
    baked.origin   = bounds.min;
    baked.tilesX   = grid.tilesX;
    baked.tilesZ   = grid.tilesZ;
    uint64_t size  = 0;
    // First pass over the outputs: assigns the offsets and adds up the total, so that storage is
    // allocated once. A 13-byte layer at 0 puts its mesh data at 16; 20 bytes of mesh end at 36
    // and the next layer starts at 40.
    for (int tile = 0; tile < grid.tileCount(); ++tile) {
        const TileOutput& out = outputs[size_t(tile)];
        // Errors are looked at after all threads have joined and in tile order, so with several
        // bad tiles the lowest index is the one named.
        if (!out.error.empty())
            throw NavError("nav bake: tile (" + std::to_string(tile % grid.tilesX) + ", " +
                           std::to_string(tile / grid.tilesX) + "): " + out.error);
        for (size_t layer = 0; layer < out.layers.size(); ++layer) {
            const TileLayerOutput& l = out.layers[layer];
            BakedTile              t;
            t.tx          = tile % grid.tilesX;
            t.tz          = tile / grid.tilesX;
            t.layer       = int32_t(layer);
            t.polyCount   = uint32_t(l.polyCount);
            t.layerOffset = size;
            t.layerSize   = l.layerData.size();
            size          = alignStorage(size + t.layerSize);
            t.meshOffset  = size;
            t.meshSize    = l.meshData.size();
            size          = alignStorage(size + t.meshSize);
            baked.tiles.push_back(t);
        }
    }
    // resize() zeroes the buffer, so the alignment gaps between blobs hold fixed bytes and equal
    // bakes give equal files and checksums.
    baked.storage.resize(size);
    size_t next = 0;
    for (const TileOutput& out : outputs)
        for (const TileLayerOutput& l : out.layers) {
            // Relies on this pass visiting tiles and layers in the same order as the one that
            // filled the table.
            const BakedTile& t = baked.tiles[next++];
            std::memcpy(baked.storage.data() + t.layerOffset, l.layerData.data(), l.layerData.size());
            // An empty vector may return a null data(), which memcpy must not be given even for
            // zero bytes.
            if (!l.meshData.empty()) std::memcpy(baked.storage.data() + t.meshOffset, l.meshData.data(), l.meshData.size());
        }
    return baked;
}

} // namespace engine::nav::detail
