#pragma once
// A terrain height grid, the data behind a TerrainCollider. Samples run along X in columns and
// along Z in rows, from the terrain object's origin toward +X and +Z. Each grid cell is split
// into two triangles along the diagonal from its (+X, 0) corner to its (0, +Z) corner.

#include "engine/core/Asset.h"
#include "engine/core/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Heightfield {
public:
    /// `heights` in metres, `columns` × `rows` samples (each at least 2), row by row; `size` is
    /// the extent along X and Z in metres (its Y is unused). Throws std::invalid_argument on a mismatch.
    Heightfield(int columns, int rows, Vec2 size, std::vector<float> heights);

    int   columns() const { return mColumns; }
    int   rows() const { return mRows; }
    Vec2  size() const { return mSize; }                ///< Metres along X and Z.
    Vec2  cellSize() const { return mCell; }            ///< Metres between samples along X and Z.
    float minHeight() const { return mMin; }
    float maxHeight() const { return mMax; }
    float sample(int column, int row) const { return mHeights[size_t(row) * mColumns + column]; }
    const std::vector<float>& heights() const { return mHeights; }

    /// Cells along each side of a block, the unit in which rays pass over the grid quickly.
    static constexpr int kBlockCells = 8;
    /// The highest sample of block (`bx`, `bz`): of cells kBlockCells·bx .. kBlockCells·(bx + 1) − 1
    /// along X, likewise along Z, corners included.
    float blockMax(int bx, int bz) const { return mBlockMax[size_t(bz) * size_t(mBlockColumns) + size_t(bx)]; }

    /// Surface height in metres at a point local to the terrain origin, on the collision
    /// triangles; points outside the grid take the nearest edge.
    float heightAt(float x, float z) const;
    /// Upward surface normal at a local point.
    Vec3 normalAt(float x, float z) const;

private:
    struct CellSample;
    CellSample cellAt(float x, float z) const;

    int                mColumns, mRows;
    Vec2               mSize, mCell;
    std::vector<float> mHeights;
    float              mMin = 0, mMax = 0;
    int                mBlockColumns = 0;
    std::vector<float> mBlockMax;
};

/// Terrain files: content/terrain/ID.json with "columns", "rows", "size" [x, height, z] in metres
/// and the samples 0..1 (scaled by the height) either as "heights" or in "raw16", a file of
/// little-endian 16-bit samples relative to the content directory.
template <>
struct AssetLoader<Heightfield> {
    static std::shared_ptr<Heightfield> load(std::string_view id, std::string& error);
};

/// Reads a terrain description; `source` names it in errors. Returns null and sets `error` when broken.
std::shared_ptr<Heightfield> parseHeightfield(const std::string& text, const std::string& source, std::string& error);

} // namespace engine
