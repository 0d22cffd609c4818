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

/// Deepest nesting of arrays and objects a JSON text may have. Reading, copying and printing a
/// JSON value recurse once per level, so deeper text is refused before any value is built.
constexpr int kMaxJsonDepth = 256;

/// Empty when `text` nests arrays and objects at most `maxDepth` deep, else where it goes
/// deeper ("line 3, column 7: ...").
std::string jsonDepthProblem(std::string_view text, int maxDepth = kMaxJsonDepth);
/// Parses JSON text read from `source`; throws ContentError naming `source` when the text is not
/// valid JSON, holds a number out of range or nests too deep.
nlohmann::json parseJson(std::string_view text, const std::string& source);
/// Reads and parses a JSON content file; throws ContentError naming the file on failure.
nlohmann::json readJsonFile(const std::string& path);
/// `value` as compact JSON for an error message, cut short after a few hundred characters.
std::string shortDump(const nlohmann::json& value);

/// A parsed template (content/templates/ID.json): an object tree to create objects from.
class Template {
public:
    std::string    id;
    std::string    file;
    nlohmann::json root; ///< The root object's description.

    /// How far the scene loader has checked that the whole tree builds (see SceneLoader.cpp).
    enum class Check { Unchecked, Checking, Valid };
    mutable Check check = Check::Unchecked;
};

/// Loads a template once; throws ContentError when it is missing or broken.
const Template& templateById(std::string_view id);
/// Registers a template made in code (tests).
const Template& defineTemplate(std::string id, nlohmann::json root);

} // namespace engine
