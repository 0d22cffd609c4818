/*
 * Maps template ids to parsed JSON trees and caches them in one map. An id missing from the map
 * becomes a path under the content directory, the file's text passes a nesting scan before the
 * JSON library sees it, and the parsed root is stored only if it is an object. Trees made in code
 * enter the same map directly and replace whatever the id held.
 */
#include "engine/core/Content.h"

#include "engine/core/LoadContext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#ifndef BOCAGE_CONTENT_DIR
#define BOCAGE_CONTENT_DIR "content"
#endif

namespace engine {

static std::string& dirSetting() {
    // Runs once, on first use, so later changes to the environment variable have no effect. An
    // empty variable counts as unset.
    static std::string dir = [] {
        const char* env = std::getenv("BOCAGE_CONTENT_DIR");
        return std::string(env && *env ? env : BOCAGE_CONTENT_DIR);
    }();
    return dir;
}

const std::string& contentDir() { return dirSetting(); }
void               setContentDir(std::string dir) { dirSetting() = std::move(dir); }
std::string        contentPath(std::string_view relative) { return contentDir() + "/" + std::string(relative); }

std::string jsonDepthProblem(std::string_view text, int maxDepth) {
    int  depth = 0, line = 1;
    bool inString = false, escaped = false;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) +
                       ": arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

namespace {
/// Error messages quote at most this many characters of the offending text.
constexpr size_t kMaxQuoted = 200;

std::string shortened(std::string text) {
    if (text.size() > kMaxQuoted) text = text.substr(0, kMaxQuoted) + "...";
    return text;
}
} // namespace

nlohmann::json parseJson(std::string_view text, const std::string& source) {
    if (std::string problem = jsonDepthProblem(text); !problem.empty())
        throw ContentError(source + ": not valid JSON (" + problem + ")");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers such as 1e400 that no double holds.
        throw ContentError(source + ": not valid JSON (" + shortened(e.what()) + ")");
    }
}

nlohmann::json readJsonFile(const std::string& path) {
    std::error_code ec;
    // Some platforms let a directory be opened as a stream, which would surface later as a
    // confusing parse error. The error code overload keeps a failed query from throwing.
    if (std::filesystem::is_directory(path, ec)) throw ContentError(path + ": is a folder, not a JSON file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return parseJson(text.str(), path);
}

std::string shortDump(const nlohmann::json& value) {
    // Without the replace handler, invalid UTF-8 in a string would make dump throw while an error
    // message is being built.
    return shortened(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

static std::map<std::string, std::unique_ptr<Template>, std::less<>>& templates() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> all;
    return all;
}

const Template& templateById(std::string_view id) {
    auto& all = templates();
    if (auto it = all.find(id); it != all.end()) return *it->second;
    // Ids already in the map skip this check. Slashes pass, so an id may name a subfolder.
    if (id.empty() || id.find("..") != std::string_view::npos)
        throw ContentError("template id '" + std::string(id) + "' is not a valid id");
    auto t  = std::make_unique<Template>();
    t->id   = std::string(id);
    t->file = contentPath("templates/" + std::string(id) + ".json");
    t->root = readJsonFile(t->file);
    if (!t->root.is_object()) throw ContentError(t->file + ": a template must be a JSON object");
    // Stored last, so a failed load leaves no entry and the next call reads the file again.
    return *all.emplace(t->id, std::move(t)).first->second;
}

const Template& defineTemplate(std::string id, nlohmann::json root) {
    auto t  = std::make_unique<Template>();
    t->id   = id;
    t->file = "template '" + id + "'";
    t->root = std::move(root);
    // Redefining an id destroys its previous Template, ending references handed out for it.
    return *(templates()[id] = std::move(t));
}

} // namespace engine
