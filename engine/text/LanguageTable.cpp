/*
 * Turns the JSON text files into LanguageTable values and throws ContentError at the first thing
 * that is malformed. loadLanguages reads the list of codes, checks each one and passes the
 * matching path to loadLanguageTable, which copies the strings out of that file. Nothing is kept
 * between calls, and one bad table aborts the whole load, so a caller gets either the complete set
 * or an exception.
 */
#include "engine/text/LanguageTable.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine::text {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& file, const std::string& what) { throw ContentError(file + ": " + what); }

/// The string member `name` of `object`; `fallback` when it is absent and not `required`.
std::string stringMember(const json& object, const char* name, const std::string& file, const std::string& where,
                         bool required) {
    // Callers check that `object` is a JSON object first; find() on another kind returns end(),
    // which would be reported as a missing member.
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) fail(file, where + "missing \"" + name + "\"");
        return {};
    }
    // An optional member may be left out, but an explicit null or number still fails here.
    if (!it->is_string()) fail(file, where + "\"" + name + "\" must be a string, not " + it->type_name());
    return it->get<std::string>();
}

/// A language code is used as a file name, so it may not reach outside the text directory.
bool isPlainFileName(const std::string& code) {
    return !code.empty() && code.find('/') == std::string::npos && code.find('\\') == std::string::npos &&
           code != "." && code != "..";
}

} // namespace

LanguageTable loadLanguageTable(const std::filesystem::path& file, std::string code) {
    LanguageTable table;
    table.code = std::move(code);
    table.file = file.string();
    json root  = readJsonFile(table.file);
    if (!root.is_object()) fail(table.file, std::string("a language table must be a JSON object, not ") + root.type_name());

    table.languageName = stringMember(root, "LanguageName", table.file, "", true);
    // The key must match the files' spelling exactly. As the member is optional, a mismatch would
    // raise no error and just leave pluralLetter empty.
    table.pluralLetter = stringMember(root, "PlurarLetter", table.file, "", false);
    table.languageIcon = stringMember(root, "LanguageIcon", table.file, "", false);

    auto data = root.find("Data");
    if (data == root.end()) fail(table.file, "missing \"Data\"");
    if (!data->is_array()) fail(table.file, std::string("\"Data\" must be an array, not ") + data->type_name());
    table.entries.reserve(data->size());
    for (size_t i = 0; i < data->size(); ++i) {
        const json& item  = (*data)[i];
        std::string where = "Data[" + std::to_string(i) + "]: ";
        if (!item.is_object()) fail(table.file, where + "must be an object, not " + item.type_name());
        // Repeated ids are not rejected: entries keep file order, duplicates included.
        table.entries.push_back({stringMember(item, "StringID", table.file, where, true),
                                 stringMember(item, "Text", table.file, where, true)});
    }
    return table;
}

std::vector<LanguageTable> loadLanguages(const std::filesystem::path& textDir) {
    std::string listFile = (textDir / kLanguageListFile).string();
    json        root     = readJsonFile(listFile);
    auto        codes    = root.is_object() ? root.find("Languages") : root.end();
    // The order of these tests matters: `codes` is dereferenced only once it is known not to be
    // end().
    if (!root.is_object() || codes == root.end() || !codes->is_array())
        fail(listFile, "expected an object with an array \"Languages\" of language codes");
    // TextService falls back to index 0, so there has to be at least one language.
    if (codes->empty()) fail(listFile, "\"Languages\" names no language");

    std::vector<LanguageTable> languages;
    std::set<std::string>      seen;
    for (size_t i = 0; i < codes->size(); ++i) {
        const json& code  = (*codes)[i];
        std::string where = "Languages[" + std::to_string(i) + "]: ";
        // The type is tested first because get<std::string>() on a non-string throws the JSON
        // library's own exception instead of ContentError.
        if (!code.is_string() || !isPlainFileName(code.get<std::string>()))
            fail(listFile, where + "expected a language code such as \"en\", got " + shortDump(code));
        // The comparison is exact, so "en" twice fails while "en" and "EN" count as two codes.
        if (!seen.insert(code.get<std::string>()).second)
            fail(listFile, where + "\"" + code.get<std::string>() + "\" is listed twice");
        // Code "en" reads en.json beside the list. Appending in list order makes a table's
        // position its language index.
        languages.push_back(loadLanguageTable(textDir / (code.get<std::string>() + ".json"), code.get<std::string>()));
    }
    return languages;
}

} // namespace engine::text
