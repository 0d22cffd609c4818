#pragma once
// On a drop-down: its option labels are the localized texts of a list of keys, shown again when
// the player switches the language or code changes the keys. The chosen index is kept.

#include "engine/core/ComponentType.h"

#include <string>
#include <vector>

namespace frontend {

class LocalizedDropdown : public engine::Component {
    BOCAGE_COMPONENT(LocalizedDropdown)
public:
    std::vector<std::string> StringIDs; ///< One key per option, in option order; empty leaves the options alone.

    /// Replaces the drop-down's options with the texts of StringIDs in the current language now.
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;

private:
    int                      mShownLanguage = -1;
    std::vector<std::string> mShownKeys;
};

} // namespace frontend
