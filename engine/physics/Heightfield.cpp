/*
 * Turns a terrain description into a grid of heights in metres and answers height and normal
 * queries on it. load() reads the file and hands its text to parseHeightfield(), which checks
 * sizes, takes samples from JSON or a raw file, scales them and builds the Heightfield. The
 * constructor derives cell size, height range and per-block maxima once, and no method changes the
 * samples afterwards. Queries go through cellAt(), which clamps the point to the grid. Parsing
 * reports broken input through a null result and `error`, the constructor by throwing.
 */
#include "engine/physics/Heightfield.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {
constexpr int   kMinSamples   = 2;
constexpr int   kMaxSamples   = 8193; ///< Per side; far beyond any battlefield.
constexpr double kMaxExtent    = 1e5;  ///< Largest terrain side or height, metres.
constexpr float kRaw16Scale   = 1.0f / 65535.0f;
} // namespace

Heightfield::Heightfield(int columns, int rows, Vec2 size, std::vector<float> heights)
    : mColumns(columns), mRows(rows), mSize(size), mHeights(std::move(heights)) {
    if (columns < kMinSamples || rows < kMinSamples)
        throw std::invalid_argument("heightfield needs at least 2 x 2 samples");
    // Must hold before the minimum and maximum are dereferenced below, and because sample()
    // indexes without a check of its own.
    if (mHeights.size() != size_t(columns) * size_t(rows))
        throw std::invalid_argument("heightfield has " + std::to_string(mHeights.size()) + " samples, expected " +
                                    std::to_string(size_t(columns) * size_t(rows)));
    // Written as a negated comparison so that NaN is rejected too.
    if (!(size.x > 0) || !(size.y > 0)) throw std::invalid_argument("heightfield size must be positive");
    mCell = {size.x / float(columns - 1), size.y / float(rows - 1)};
    auto [lo, hi] = std::minmax_element(mHeights.begin(), mHeights.end());
    mMin = *lo;
    mMax = *hi;
    const int cellsX = columns - 1, cellsZ = rows - 1;
    // Rounds up so a partial last block counts: 9 cells make 2 blocks.
    mBlockColumns    = (cellsX + kBlockCells - 1) / kBlockCells;
    const int blockRows = (cellsZ + kBlockCells - 1) / kBlockCells;
    // Starts at minus infinity so terrain wholly below zero still gets its true maximum.
    mBlockMax.assign(size_t(mBlockColumns) * size_t(blockRows), -std::numeric_limits<float>::infinity());
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x) {
            // A sample is a corner of up to four cells, which may lie in neighbouring blocks.
            for (int bz = std::max(z - 1, 0) / kBlockCells; bz <= std::min(z, cellsZ - 1) / kBlockCells; ++bz)
                for (int bx = std::max(x - 1, 0) / kBlockCells; bx <= std::min(x, cellsX - 1) / kBlockCells; ++bx) {
                    // With 16 cells along X, sample 8 touches cells 7 and 8, so it feeds blocks 0
                    // and 1; otherwise blockMax() could fall below a corner of its own cells.
                    float& m = mBlockMax[size_t(bz) * size_t(mBlockColumns) + size_t(bx)];
                    m        = std::max(m, sample(x, z));
                }
        }
}

/// The grid cell under a local point, its four corner heights and the point's place in it.
struct Heightfield::CellSample {
    float u, v;               ///< 0..1 across the cell along X and Z.
    float h00, h10, h01, h11; ///< Corner heights.
    /// The cell's diagonal runs from (+X, 0) to (0, +Z): the first triangle has u + v <= 1.
    bool inFirstTriangle() const { return u + v <= 1.0f; }
};

Heightfield::CellSample Heightfield::cellAt(float x, float z) const {
    float gx = std::clamp(x / mCell.x, 0.0f, float(mColumns - 1));
    float gz = std::clamp(z / mCell.y, 0.0f, float(mRows - 1));
    // The far edge belongs to the last cell: with 5 samples 1 m apart, x = 4 gives cell 3 and u =
    // 1, so the cx + 1 sample stays in the grid.
    int   cx = std::min(int(gx), mColumns - 2);
    int   cz = std::min(int(gz), mRows - 2);
    return {gx - float(cx), gz - float(cz), sample(cx, cz), sample(cx + 1, cz), sample(cx, cz + 1), sample(cx + 1, cz + 1)};
}

float Heightfield::heightAt(float x, float z) const {
    CellSample c = cellAt(x, z);
    if (c.inFirstTriangle()) return c.h00 + (c.h10 - c.h00) * c.u + (c.h01 - c.h00) * c.v;
    // The second triangle is measured back from h11. On the diagonal both formulas give h10 * u +
    // h01 * v, so the surface has no step there.
    return c.h11 + (c.h01 - c.h11) * (1.0f - c.u) + (c.h10 - c.h11) * (1.0f - c.v);
}

Vec3 Heightfield::normalAt(float x, float z) const {
    CellSample c = cellAt(x, z);
    float      dhdx, dhdz;
    if (c.inFirstTriangle()) {
        dhdx = (c.h10 - c.h00) / mCell.x;
        dhdz = (c.h01 - c.h00) / mCell.y;
    } else {
        // Each triangle is flat, so its slopes come from its own two edges along the axes: here
        // the ones that meet at h11.
        dhdx = (c.h11 - c.h01) / mCell.x;
        dhdz = (c.h11 - c.h10) / mCell.y;
    }
    // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz); a rise of 1 m per metre
    // along X gives about (-0.71, 0.71, 0).
    return glm::normalize(Vec3(-dhdx, 1.0f, -dhdz));
}

namespace {

// Returns false so that bool callers can return it directly; pointer callers add `, nullptr` after
// it.
bool fail(std::string& error, const std::string& source, const std::string& what) {
    error = source + ": " + what;
    return false;
}

bool readRaw16(const std::string& path, size_t count, std::vector<float>& out, std::string& error,
               const std::string& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, source, "cannot open raw16 file '" + path + "'");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An exact byte count rejects short and overlong files and keeps the indexing below within the
    // buffer.
    if (bytes.size() != count * 2)
        return fail(error, source, "raw16 file '" + path + "' holds " + std::to_string(bytes.size() / 2) +
                                       " samples, expected " + std::to_string(count));
    out.resize(count);
    // Low byte first: 0x34 0x12 becomes 0x1234. The largest value, 65535, maps to 1.
    for (size_t i = 0; i < count; ++i) out[i] = float(bytes[2 * i] | (bytes[2 * i + 1] << 8)) * kRaw16Scale;
    return true;
}

} // namespace

std::shared_ptr<Heightfield> parseHeightfield(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json j;
    try {
        j = parseJson(text, source);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    if (!j.is_object()) return fail(error, source, "not a JSON object"), nullptr;
    auto whole = [&](const char* key, int& out) {
        if (!j.contains(key) || !j[key].is_number_integer()) return fail(error, source, std::string("'") + key + "' must be a whole number");
        // Compared before narrowing, so that 2^32 + 2 is not 2.
        const int64_t n = j[key].get<int64_t>();
        if (n < kMinSamples || n > kMaxSamples)
            return fail(error, source, std::string("'") + key + "' must be between 2 and " + std::to_string(kMaxSamples));
        out = int(n);
        return true;
    };
    // Terrain extents and heights, metres: finite and no bigger than a battlefield could use.
    auto usable = [](const nlohmann::json& x) { return x.is_number() && std::fabs(x.get<double>()) <= kMaxExtent; };
    int columns = 0, rows = 0;
    if (!whole("columns", columns) || !whole("rows", rows)) return nullptr;
    // A missing key yields null, which fails the array test below instead of throwing.
    const auto& size = j.value("size", nlohmann::json());
    // Positive is tested after narrowing to float, since a tiny double such as 1e-60 becomes 0
    // there. The height need not be positive.
    if (!size.is_array() || size.size() != 3 || !usable(size[0]) || !usable(size[1]) || !usable(size[2]) ||
        !(size[0].get<float>() > 0) || !(size[2].get<float>() > 0))
        return fail(error, source, "'size' must be [x, height, z] with positive x and z, each at most " + std::to_string(int(kMaxExtent)) + " m"), nullptr;
    Vec3   extent(size[0].get<float>(), size[1].get<float>(), size[2].get<float>());
    size_t count = size_t(columns) * size_t(rows);

    std::vector<float> samples;
    if (j.contains("heights")) {
        const auto& h = j["heights"];
        if (!h.is_array() || h.size() != count)
            return fail(error, source, "'heights' must be an array of columns x rows = " + std::to_string(count) + " numbers"), nullptr;
        samples.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            if (!h[i].is_number()) return fail(error, source, "'heights' entry " + std::to_string(i) + " is not a number"), nullptr;
            if (!usable(h[i]))
                return fail(error, source, "'heights' entry " + std::to_string(i) + " is beyond " + std::to_string(int(kMaxExtent)) + " m"), nullptr;
            samples.push_back(h[i].get<float>());
        }
    } else if (j.contains("raw16")) {
        if (!j["raw16"].is_string()) return fail(error, source, "'raw16' must be a file name"), nullptr;
        if (!readRaw16(contentPath(j["raw16"].get<std::string>()), count, samples, error, source)) return nullptr;
    } else {
        return fail(error, source, "needs 'heights' or 'raw16'"), nullptr;
    }
    // Both sources are scaled alike: a sample of 0.5 with a height of 40 is 20 m.
    for (float& s : samples) s *= extent.y;
    // The checks above cover each case for which the constructor throws std::invalid_argument.
    return std::make_shared<Heightfield>(columns, rows, Vec2(extent.x, extent.z), std::move(samples));
}

std::shared_ptr<Heightfield> AssetLoader<Heightfield>::load(std::string_view id, std::string& error) {
    std::string   path = contentPath("terrain/" + std::string(id) + ".json");
    std::ifstream in(path);
    if (!in) {
        error = "no terrain file " + path;
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseHeightfield(text, path, error);
}

} // namespace engine
