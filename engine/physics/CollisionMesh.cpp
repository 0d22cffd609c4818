/*
 * Turns OBJ text into an indexed triangle list in a single pass. The loader reads the whole file
 * into a string, and parseObjMesh walks it through string views, cutting off one line at a time
 * and then one token at a time. Vertices are collected as they appear and faces refer back to
 * them, so a face can use only vertices above it. The first bad line abandons the mesh built so
 * far.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/core/Content.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Shortens `line` past the token it returns, so repeated calls walk the line; an empty token means
// nothing is left. Carriage returns count as blanks, which lets files with CRLF line ends parse
// the same way.
std::string_view nextToken(std::string_view& line) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find_first_of(" \t\r", start);
    std::string_view token = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    return token;
}

// The whole token must be consumed, so "1.5x" fails, and so does the empty token of a line that is
// too short.
bool parseFloat(std::string_view token, float& out) {
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && ptr == token.data() + token.size();
}

/// The position index of a face corner "v", "v/t", "v//n" or "v/t/n"; negative counts from the end.
bool parseCorner(std::string_view token, int vertexCount, int& out) {
    std::string_view head = token.substr(0, token.find('/'));
    int              index = 0;
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), index);
    if (ec != std::errc() || ptr != head.data() + head.size() || index == 0) return false;
    // OBJ counts from 1. With 8 vertices read so far, "3/1/2" gives index 2 and "-1" gives 7,
    // while "-9" gives -1 and is refused below.
    out = index > 0 ? index - 1 : vertexCount + index;
    return out >= 0 && out < vertexCount;
}

} // namespace

std::shared_ptr<CollisionMesh> parseObjMesh(std::string_view text, const std::string& source, std::string& error) {
    auto mesh    = std::make_shared<CollisionMesh>();
    int  lineNo  = 0;
    auto failAt = [&](const std::string& what) {
        error = source + ":" + std::to_string(lineNo) + ": " + what;
        return nullptr;
    };
    while (!text.empty()) {
        size_t           eol  = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        ++lineNo;
        std::string_view kind = nextToken(line);
        if (kind == "v") {
            Vec3 p;
            for (int i = 0; i < 3; ++i)
                if (!parseFloat(nextToken(line), p[i])) return failAt("a vertex needs three numbers");
            mesh->vertices.push_back(p);
        } else if (kind == "f") {
            std::vector<int> corners;
            for (std::string_view t = nextToken(line); !t.empty(); t = nextToken(line)) {
                int index = 0;
                if (!parseCorner(t, int(mesh->vertices.size()), index))
                    return failAt("face corner '" + std::string(t) + "' names no earlier vertex");
                corners.push_back(index);
            }
            if (corners.size() < 3) return failAt("a face needs at least three corners");
            // The fan shares the first corner and keeps the winding: corners 0 1 2 3 become
            // triangles 0 1 2 and 0 2 3. This covers the surface properly for convex polygons.
            for (size_t i = 1; i + 1 < corners.size(); ++i)
                mesh->triangles.insert(mesh->triangles.end(), {corners[0], corners[i], corners[i + 1]});
        }
        // Normals, texture coordinates, groups and materials do not shape a collider.
    }
    if (mesh->triangles.empty()) {
        error = source + ": no faces";
        return nullptr;
    }
    return mesh;
}

std::shared_ptr<CollisionMesh> AssetLoader<CollisionMesh>::load(std::string_view id, std::string& error) {
    std::string   path = contentPath("meshes/" + std::string(id) + ".obj");
    std::ifstream in(path);
    if (!in) {
        error = "no mesh file " + path;
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseObjMesh(text, path, error);
}

} // namespace engine
