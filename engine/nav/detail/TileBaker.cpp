/*
 * Turns one tile's share of the level's triangles into packed tile-cache layers and the navmesh
 * tiles that go with them. walkableTriangles grades the input by slope, and bake carries those
 * grades through Recast's heightfield, filters, compact field and erosion before splitting the
 * result into layers and passing each kept one to buildMeshTile. Working data lives in locals and
 * the members are only read, but input, flags and settings are held by reference and must outlive
 * the baker. A failed step sets the error and ends the bake, possibly with earlier layers already
 * in the output.
 */
#include "engine/nav/detail/TileBaker.h"

#include "engine/core/Math.h"
#include "engine/nav/detail/DetourPtr.h"
#include "engine/nav/detail/TileCacheGlue.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

#include <cmath>

namespace engine::nav::detail {

// An agent radius of 0.5 with cells of 0.2 erodes 3 cells, which makes a border of 6.
int borderCells(const NavBakeSettings& s) { return walkableRadiusCells(s) + 3; }

std::vector<unsigned char> walkableTriangles(const NavBuildInput& input, float maxSlopeDegrees) {
    const float                cosLimit = std::cos(maxSlopeDegrees * math::kDeg2Rad);
    std::vector<unsigned char> areas(size_t(input.triangleCount()), RC_NULL_AREA);
    for (int t = 0; t < input.triangleCount(); ++t) {
        const Vec3&  a      = input.vertices[size_t(input.triangles[size_t(t) * 3 + 0])];
        const Vec3&  b      = input.vertices[size_t(input.triangles[size_t(t) * 3 + 1])];
        const Vec3&  c      = input.vertices[size_t(input.triangles[size_t(t) * 3 + 2])];
        const Vec3   normal = glm::cross(b - a, c - a);
        const float  length = glm::length(normal);
        // The cross product is not normalized, so the limit is scaled by its length instead. A
        // normal of (0, 3, 4) has length 5, and at 45 degrees 3 is below about 3.54, so the
        // triangle stays unwalkable. Triangles without area have length 0 and stay unwalkable too.
        if (length > 0 && std::abs(normal.y) > cosLimit * length) areas[size_t(t)] = RC_WALKABLE_AREA;
    }
    return areas;
}

TileBaker::TileBaker(const NavBuildInput& input, const std::vector<unsigned char>& walkable,
                     const NavBakeSettings& settings, const TileGrid& grid, float minY, float maxY)
    : mInput(input), mWalkable(walkable), mSettings(settings), mGrid(grid), mMinY(minY), mMaxY(maxY) {}

TileOutput TileBaker::bake(int tx, int tz, std::span<const int> triangles) const {
    TileOutput out;
    // A tile that no triangle reaches is a success with no layers, not an error.
    if (triangles.empty()) return out;

    const NavBakeSettings& s      = mSettings;
    const int              border = borderCells(s);
    // The border lies on both sides: 48 cells with a border of 6 make a field 60 cells wide. The
    // bounds below grow by the same border.
    const int              width  = s.tileSize + 2 * border;
    const int              height = walkableHeightCells(s);
    const int              climb  = walkableClimbCells(s);
    const float            tileW  = mGrid.tileWorldSize;
    const float            bmin[3] = {mGrid.origin.x + float(tx) * tileW - float(border) * s.cellSize, mMinY,
                                      mGrid.origin.z + float(tz) * tileW - float(border) * s.cellSize};
    const float            bmax[3] = {mGrid.origin.x + float(tx + 1) * tileW + float(border) * s.cellSize, mMaxY,
                                      mGrid.origin.z + float(tz + 1) * tileW + float(border) * s.cellSize};

    std::vector<int>           tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // The vertex indices are copied unchanged, so they still refer to the whole input's vertices.
    // Areas must keep the order of the triangles, as Recast pairs them by position.
    for (int t : triangles) {
        tris.insert(tris.end(), mInput.triangles.begin() + t * 3, mInput.triangles.begin() + t * 3 + 3);
        areas.push_back(mWalkable[size_t(t)]);
    }

    rcContext      ctx(false);
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, width, bmin, bmax, s.cellSize, s.cellHeight)) {
        out.error = "out of memory for the heightfield";
        return out;
    }
    // Recast reads the vertices as one flat run of floats, which needs Vec3 to be three floats
    // with no padding.
    const auto* verts = &mInput.vertices[0].x;
    if (!rcRasterizeTriangles(&ctx, verts, int(mInput.vertices.size()), tris.data(), areas.data(),
                              int(areas.size()), *solid, climb)) {
        out.error = "triangles could not be rasterized";
        return out;
    }
    // This filter makes low obstacles walkable when they can be stepped onto, and the next two
    // take walkability away from ledges and low ceilings. Run after them, it could bring back
    // spans they had cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, climb, *solid);
    rcFilterLedgeSpans(&ctx, height, climb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, height, *solid);

    CompactFieldPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, height, climb, *solid, *chf)) {
        out.error = "compact heightfield could not be built";
        return out;
    }
    // The compact field holds its own copy of the spans, so the larger heightfield is freed before
    // the remaining steps allocate more.
    solid.reset();
    // Erosion comes before the split so that the layers hold only places where the agent's centre
    // can be, a radius away from walls and drops.
    if (!rcErodeWalkableArea(&ctx, walkableRadiusCells(s), *chf)) {
        out.error = "walkable area could not be eroded";
        return out;
    }
    LayerSetPtr layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, border, height, *layers)) {
        out.error = "layers could not be built";
        return out;
    }

    ZlibLayerCompressor     compressor;
    const dtTileCacheParams params     = tileCacheParams(s);
    const int               layerCount = std::min(layers->nlayers, kMaxLayersPerTile);
    for (int i = 0; i < layerCount; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader    header{};
        header.magic   = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx      = tx;
        // Detour calls the second grid axis y; here it is the world's z.
        header.ty      = tz;
        header.tlayer  = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Recast rounds a surface up to the top of its voxel; half a cell down centres the error.
        header.bmin[1] -= 0.5f * s.cellHeight;
        header.bmax[1] -= 0.5f * s.cellHeight;
        // The header keeps these in one byte each, so a layer, which no longer includes the
        // border, must not exceed 255 cells a side.
        header.width  = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx   = (unsigned char)layer.minx;
        header.maxx   = (unsigned char)layer.maxx;
        header.miny   = (unsigned char)layer.miny;
        header.maxy   = (unsigned char)layer.maxy;
        header.hmin   = (unsigned short)layer.hmin;
        header.hmax   = (unsigned short)layer.hmax;

        unsigned char* data = nullptr;
        int            size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &size))) {
            out.error = "layer " + std::to_string(i) + " could not be stored";
            return out;
        }
        // Takes over the buffer Detour allocated before anything below can return early.
        DetourBuffer    owned(data);
        TileLayerOutput result;
        result.layerData.assign(data, data + size);
        if (!buildMeshTile(params, result.layerData.data(), size, result.meshData, result.polyCount, out.error)) {
            // The message already holds the reason from buildMeshTile; the layer number goes in
            // front, as in "layer 2: contours could not be built".
            out.error = "layer " + std::to_string(i) + ": " + out.error;
            return out;
        }
        out.layers.push_back(std::move(result));
    }
    return out;
}

} // namespace engine::nav::detail
