/*
 * Forwards lookups to the engine's text service through textService(), so that broken tables cost
 * the localized texts and not the program: callers then get the prefixed key, index 0, count 0 or
 * false.
 */
#include "frontend/Localization.h"

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/text/TextService.h"

namespace frontend {

namespace {

/// The process's text service, or null when its tables are broken (reported once, not retried).
engine::text::TextService* textService() {
    static bool broken = false;
    if (broken) return nullptr;
    try {
        return &engine::text::service();
    } catch (const engine::ContentError& e) {
        // Only ContentError ends here; another exception passes on to the caller and leaves broken
        // false, so the next call tries the service again.
        engine::log::error(std::string("localized texts unavailable: ") + e.what());
        broken = true;
        return nullptr;
    }
}

} // namespace

std::string GetText(std::string_view key) {
    if (engine::text::TextService* s = textService()) return s->text(key);
    return std::string(engine::text::kMissingTextPrefix) + std::string(key);
}

int languageIndex() {
    engine::text::TextService* s = textService();
    return s ? s->languageIndex() : 0;
}

int languageCount() {
    engine::text::TextService* s = textService();
    return s ? s->languageCount() : 0;
}

bool setLanguage(int index) {
    engine::text::TextService* s = textService();
    return s && s->setLanguage(index);
}

} // namespace frontend
