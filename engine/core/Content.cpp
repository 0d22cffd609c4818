/*
 * Finds content files, parses their JSON and keeps templates in memory by id. Templates come from
 * disk on first request or from code through defineTemplate, and both kinds share one map.
 * Failures while reading or parsing are thrown as ContentError.
 */
#include "engine/core/Content.h"

#include "engine/core/LoadContext.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#ifndef BOCAGE_CONTENT_DIR
#define BOCAGE_CONTENT_DIR "content"
#endif

namespace engine {

static std::string& dirSetting() {
    // The environment is read once, on first use, and an empty variable counts as unset. A later
    // setContentDir replaces the string, but templates already loaded stay as they are.
    static std::string dir = [] {
        const char* env = std::getenv("BOCAGE_CONTENT_DIR");
        return std::string(env && *env ? env : BOCAGE_CONTENT_DIR);
    }();
    return dir;
}

const std::string& contentDir() { return dirSetting(); }
void               setContentDir(std::string dir) { dirSetting() = std::move(dir); }
std::string        contentPath(std::string_view relative) { return contentDir() + "/" + std::string(relative); }

nlohmann::json readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(path + ": not valid JSON (" + e.what() + ")");
    }
}

static std::map<std::string, std::unique_ptr<Template>, std::less<>>& templates() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> all;
    return all;
}

const Template& templateById(std::string_view id) {
    auto& all = templates();
    // The map is searched before the id is checked, so a template defined in code is found under
    // whatever id it was given. The check below keeps file lookups from climbing out with `..`.
    if (auto it = all.find(id); it != all.end()) return *it->second;
    if (id.empty() || id.find("..") != std::string_view::npos)
        throw ContentError("template id '" + std::string(id) + "' is not a valid id");
    auto t  = std::make_unique<Template>();
    t->id   = std::string(id);
    t->file = contentPath("templates/" + std::string(id) + ".json");
    t->root = readJsonFile(t->file);
    if (!t->root.is_object()) throw ContentError(t->file + ": a template must be a JSON object");
    // Insertion comes last, so a failed load leaves no entry and the next request tries again.
    return *all.emplace(t->id, std::move(t)).first->second;
}

const Template& defineTemplate(std::string id, nlohmann::json root) {
    auto t  = std::make_unique<Template>();
    t->id   = id;
    t->file = "template '" + id + "'";
    t->root = std::move(root);
    // Defining an id again destroys the earlier Template, so references to that one must not be
    // used afterwards.
    return *(templates()[id] = std::move(t));
}

} // namespace engine
