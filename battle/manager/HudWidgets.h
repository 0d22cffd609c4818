#pragma once
// Small steps on optional HUD widgets that the battle screens share; each does nothing when a
// widget it needs is missing.

#include "engine/core/Ref.h"

namespace engine {
class Object;
namespace ui {
class Image;
}
} // namespace engine

namespace battle {

class WItem;

/// Shows or hides an object.
void setShown(const engine::Ref<engine::Object>& object, bool shown);
/// Puts the picture of a loadout entry into an image, shown only when there is one.
void showEntryIcon(const engine::Ref<engine::ui::Image>& image, const engine::Ref<WItem>& entry);
/// Opens the settings store's alert window with the localized text of `key`.
void alertLocalized(const char* key);
/// The whole part of `value` × 10, as the sensitivity labels show it; a stored 2.3 (2.29999995)
/// shows as 23.
int tenths(float value);

} // namespace battle
