#pragma once
// The front end's lookup of localized texts, for code: the text of a key in the language the
// player chose, on the engine's text service (content/text, language index in the settings store).

#include <string>
#include <string_view>

namespace frontend {

/// The text of `key` in the current language, or "No Defined: KEY"; remembered until the language changes.
std::string GetText(std::string_view key);
/// Index of the language in use, in the order of content/text/languages.json (0 when the stored one names none).
int languageIndex();
/// Number of languages; 0 when the text tables could not be read.
int languageCount();
/// Switches to language `index` and stores it; false, changing nothing, when it names no language.
bool setLanguage(int index);

} // namespace frontend
