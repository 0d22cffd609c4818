#pragma once
// The per-language text tables in content/text: languages.json lists the language codes in
// menu order, and CODE.json holds that language's texts:
//   {"LanguageName": "English", "PlurarLetter": "s", "LanguageIcon": "",
//    "Data": [{"StringID": "loading", "Text": "Loading..."}, ...]}

#include <filesystem>
#include <string>
#include <vector>

namespace engine::text {

/// Name of the file listing the languages inside a text directory.
inline constexpr const char* kLanguageListFile = "languages.json";

/// One text of a table.
struct TextEntry {
    std::string id;   ///< "StringID": the key game code asks for.
    std::string text; ///< "Text": what is shown.
};

/// One language's texts, in file order.
struct LanguageTable {
    std::string            code;         ///< Code from the language list; the file is CODE.json.
    std::string            file;         ///< Path the table was read from.
    std::string            languageName; ///< "LanguageName": the language's name in itself.
    std::string            pluralLetter; ///< "PlurarLetter": appended to form a plural; may be empty.
    std::string            languageIcon; ///< "LanguageIcon": sprite id shown in the menu; may be empty.
    std::vector<TextEntry> entries;      ///< "Data".
};

/// Reads one table file; throws engine::ContentError naming the file and what is wrong.
LanguageTable loadLanguageTable(const std::filesystem::path& file, std::string code);

/// Reads `textDir`/languages.json and every table it names, in its order; throws
/// engine::ContentError naming the file and what is wrong.
std::vector<LanguageTable> loadLanguages(const std::filesystem::path& textDir);

} // namespace engine::text
