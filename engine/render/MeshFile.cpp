/*
 * Turns a JSON mesh file into a Mesh. loadMeshFile parses the file and hands it to the terrain
 * reader or the custom triangle reader, depending on whether a "terrain" key is present. The
 * chosen reader reports trouble through the context, whose field says which key was being read,
 * and a ContentError raised on the way becomes the null result and its error text.
 */
#include "engine/render/MeshFile.h"

#include "engine/core/Content.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Terrain.h"

namespace engine::render {

namespace {

Heightmap readHeights(const nlohmann::json& rowsJson, AssetFileContext& ctx) {
    ctx.field = "terrain.heights";
    // The empty test must come before rowsJson[0] is touched. The first row then sets the column
    // count that the others have to match.
    if (!rowsJson.is_array() || rowsJson.empty() || !rowsJson[0].is_array()) ctx.fail("expected an array of rows");
    Heightmap h;
    h.rows    = int(rowsJson.size());
    h.columns = int(rowsJson[0].size());
    for (const auto& row : rowsJson) {
        if (!row.is_array() || int(row.size()) != h.columns) ctx.fail("every row needs " + std::to_string(h.columns) + " numbers");
        for (const auto& v : row) {
            if (!v.is_number()) ctx.fail("expected numbers 0..1");
            // Samples are stored row after row: with 3 columns, row 1 column 2 lands at index 5.
            h.heights.push_back(v.get<float>());
        }
    }
    return h;
}

std::shared_ptr<Mesh> readTerrain(const nlohmann::json& doc, AssetFileContext& ctx) {
    ctx.expectKeys(doc, {"heightmap", "heights", "size"});
    Vec3 size{100.0f, 10.0f, 100.0f};
    ctx.read(doc, "size", size);
    Heightmap heights;
    // Numbers under "heights" win when both keys are present; a "heightmap" that is not a string
    // ends in the failure below.
    if (auto it = doc.find("heights"); it != doc.end()) {
        heights = readHeights(*it, ctx);
    } else if (auto pic = doc.find("heightmap"); pic != doc.end() && pic->is_string()) {
        ctx.field = "terrain.heightmap";
        Bitmap      image;
        std::string error;
        if (!readImage(contentPath("textures/" + pic->get<std::string>() + ".png"), image, error)) ctx.fail(error);
        heights = Heightmap::fromBitmap(image);
    } else {
        ctx.field = "terrain";
        ctx.fail("needs \"heightmap\" (a texture id) or \"heights\" (rows of numbers)");
    }
    if (heights.columns < kMinHeightmapSamples || heights.rows < kMinHeightmapSamples)
        ctx.fail("a terrain needs at least 2 x 2 height samples");
    return terrainMesh(heights, size);
}

std::shared_ptr<Mesh> readCustom(const nlohmann::json& doc, AssetFileContext& ctx) {
    ctx.expectKeys(doc, {"vertices", "triangles", "normals", "uv", "colors"});
    auto mesh = std::make_shared<Mesh>();
    ctx.read(doc, "vertices", mesh->vertices);
    ctx.read(doc, "triangles", mesh->triangles);
    ctx.read(doc, "normals", mesh->normals);
    ctx.read(doc, "uv", mesh->uv);
    ctx.read(doc, "colors", mesh->colors);
    const bool computeNormals = mesh->normals.empty();
    // Temporary upward normals give validate one per vertex. The real ones wait until it has
    // passed the arrays, because computing them follows the triangle indices into the vertices.
    if (computeNormals) mesh->normals.assign(mesh->vertices.size(), Vec3(0, 1, 0));
    if (std::string problem = mesh->validate(); !problem.empty()) ctx.fail(problem);
    if (computeNormals) mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> loadMeshFile(const std::string& path, std::string& error) {
    try {
        const nlohmann::json doc = readJsonFile(path);
        AssetFileContext     ctx(path);
        // A document that is not an object goes on to readCustom, where expectKeys rejects it.
        if (doc.is_object() && doc.contains("terrain")) {
            ctx.expectKeys(doc, {"terrain"});
            return readTerrain(doc["terrain"], ctx);
        }
        return readCustom(doc, ctx);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace engine::render
