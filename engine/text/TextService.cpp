/*
 * Looks up texts in the table of the language chosen in the settings store and caches the results.
 * Each lookup passes through languageIndex(), which notices a changed store by its revision, and
 * use() then records the index and revision together.
 */
#include "engine/text/TextService.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/store/ProcessStore.h"

namespace engine::text {

TextService::TextService(store::KeyValueStore& settings, const std::filesystem::path& textDir)
    : mSettings(settings), mLanguages(loadLanguages(textDir)) {}

int TextService::languageIndex() {
    // Re-read the index only when the store changed, so a settings screen that writes the key
    // directly switches the language as well.
    if (mIndexRead && mSettings.revision() == mSettingsRevision) return mIndex;
    int stored = mSettings.getInt(kLanguageIndexKey, 0);
    // With three languages, a stored 3 or -1 selects 0; the stored value itself is left as it is.
    use(stored >= 0 && stored < languageCount() ? stored : 0);
    return mIndex;
}

bool TextService::setLanguage(int index) {
    if (index < 0 || index >= languageCount()) return false;
    mSettings.setInt(kLanguageIndexKey, index);
    // Called after the write, so that the revision it records already covers it.
    use(index);
    return true;
}

void TextService::use(int index) {
    if (index != mIndex) mCache.clear();
    mIndex            = index;
    mSettingsRevision = mSettings.revision();
    mIndexRead        = true;
}

std::string TextService::text(std::string_view key) {
    // This must precede the cache lookup, because it may switch language and clear the cache.
    const LanguageTable& table = currentLanguage();
    if (auto cached = mCache.find(key); cached != mCache.end()) return cached->second;
    std::string found = std::string(kMissingTextPrefix) + std::string(key);
    for (const TextEntry& entry : table.entries) {
        if (entry.id == key) {
            found = entry.text;
            break;
        }
    }
    // Misses are cached too, with their prefix.
    return mCache.emplace(std::string(key), std::move(found)).first->second;
}

void TextService::printTable() {
    for (const TextEntry& entry : currentLanguage().entries) log::info(entry.text);
}

TextService& service() {
    static TextService process(store::instance(), contentPath("text"));
    return process;
}

} // namespace engine::text
