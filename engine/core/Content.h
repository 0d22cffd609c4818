#pragma once
// Where content files live and how templates are found.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

/// The content directory: set by the runner, else $BOCAGE_CONTENT_DIR, else the source tree's.
const std::string& contentDir();
void               setContentDir(std::string dir);
/// `relative` inside the content directory.
std::string contentPath(std::string_view relative);

/// Reads and parses a JSON content file; throws ContentError naming the file on failure.
nlohmann::json readJsonFile(const std::string& path);

/// A parsed template (content/templates/ID.json): an object tree to create objects from.
class Template {
public:
    std::string    id;
    std::string    file;
    nlohmann::json root; ///< The root object's description.
};

/// Loads a template once; throws ContentError when it is missing or broken.
const Template& templateById(std::string_view id);
/// Registers a template made in code (tests).
const Template& defineTemplate(std::string id, nlohmann::json root);

} // namespace engine
