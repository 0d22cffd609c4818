/*
 * Refresh copies the text of StringID into the Text beside it, and LateUpdate repeats that when
 * the language or key differs from the last one shown.
 */
#include "frontend/LocalizedText.h"

#include "frontend/Localization.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace frontend {

BOCAGE_REGISTER(LocalizedText, engine::Component) {
    t.setting("StringID", &LocalizedText::StringID);
    t.method("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::Refresh() {
    // Both are recorded even for an empty key; otherwise LateUpdate would refresh every frame.
    mShownLanguage = languageIndex();
    mShownKey      = StringID;
    if (StringID.empty()) return;
    if (auto* text = object().getComponent<engine::ui::Text>()) text->text = GetText(StringID);
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::LateUpdate() {
    if (languageIndex() != mShownLanguage || StringID != mShownKey) Refresh();
}

} // namespace frontend
