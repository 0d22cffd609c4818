#pragma once
// Localized texts by key. The language in use is the index stored under "LanguageIndex" in the
// settings store (0 when absent or out of range); texts found are cached until it changes.

#include "engine/store/KeyValueStore.h"
#include "engine/text/LanguageTable.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// Settings key of the language index (an int).
inline constexpr std::string_view kLanguageIndexKey = "LanguageIndex";
/// What text() gives for a key no entry has, followed by the key.
inline constexpr std::string_view kMissingTextPrefix = "No Defined: ";

class TextService {
public:
    /// Loads every language listed in `textDir`; throws engine::ContentError for a broken file.
    /// `settings` holds the language index and must outlive the service.
    TextService(store::KeyValueStore& settings, const std::filesystem::path& textDir);

    int                  languageCount() const { return int(mLanguages.size()); }
    const LanguageTable& language(int index) const { return mLanguages.at(size_t(index)); }

    /// Index of the language in use: the stored index, or 0 when it names no language.
    int                  languageIndex();
    const LanguageTable& currentLanguage() { return mLanguages[size_t(languageIndex())]; }
    /// Stores `index` as the language in use; false, changing nothing, when it names no language.
    bool setLanguage(int index);

    /// The text of the first entry whose id is `key` in the current table, else "No Defined: KEY".
    std::string text(std::string_view key);
    /// Writes every text of the current table to the engine log, one line each, in table order.
    void printTable();

private:
    /// Switches to `index`, dropping cached texts of another language.
    void use(int index);

    store::KeyValueStore&                              mSettings;
    std::vector<LanguageTable>                         mLanguages;
    std::map<std::string, std::string, std::less<>>    mCache;
    int                                                mIndex            = 0;
    uint64_t                                           mSettingsRevision = 0;
    bool                                               mIndexRead        = false;
};

/// The process's text service over content/text and the process settings store, loaded on
/// first use; throws engine::ContentError when a table is broken.
TextService& service();

} // namespace engine::text
