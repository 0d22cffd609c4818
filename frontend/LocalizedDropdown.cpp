/*
 * Refresh() copies the localized texts into the drop-down and remembers the language and keys it
 * used; LateUpdate() compares against those and calls it again on a difference.
 */
#include "frontend/LocalizedDropdown.h"

#include "frontend/Localization.h"

#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"

namespace frontend {

BOCAGE_REGISTER(LocalizedDropdown, engine::Component) {
    t.setting("StringIDs", &LocalizedDropdown::StringIDs);
    t.method("Refresh", &LocalizedDropdown::Refresh);
}

void LocalizedDropdown::Refresh() {
    // Recorded before the early return, so an object without a drop-down is not refreshed again
    // every frame.
    mShownLanguage = languageIndex();
    mShownKeys     = StringIDs;
    auto* dropdown = object().getComponent<engine::ui::Dropdown>();
    if (!dropdown || StringIDs.empty()) return;
    dropdown->options.resize(StringIDs.size());
    for (size_t i = 0; i < StringIDs.size(); ++i) dropdown->options[i] = GetText(StringIDs[i]);
    dropdown->refreshShownValue();
}

void LocalizedDropdown::OnEnable() { Refresh(); }

void LocalizedDropdown::LateUpdate() {
    if (languageIndex() != mShownLanguage || StringIDs != mShownKeys) Refresh();
}

} // namespace frontend
