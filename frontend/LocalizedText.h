#pragma once
// On a text widget: shows the localized text of its key, and shows it again when the player
// switches the language or code changes the key. Without a key the widget keeps its own text,
// so that a template can carry one for the instances that give it a key.

#include "engine/core/ComponentType.h"

#include <string>

namespace frontend {

class LocalizedText : public engine::Component {
    BOCAGE_COMPONENT(LocalizedText)
public:
    std::string StringID; ///< Key of the text in the language tables (content/text); empty leaves the text alone.

    /// Writes the text of StringID in the current language into this object's Text now.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    int         mShownLanguage = -1;
    std::string mShownKey;
};

} // namespace frontend
