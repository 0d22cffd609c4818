/*
 * Wraps HUD steps in the null checks their optional references need, so callers can pass unset
 * ones. Pictures go through ImageWeapon::AssignSprite, and alerts through the text service to the
 * settings store.
 */
#include "battle/manager/HudWidgets.h"
#include "battle/manager/ImageWeapon.h"

#include "battle/spawn/WItem.h"
#include "battle/store/UserDataLib.h"

#include "engine/text/TextService.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace battle {

namespace {

constexpr float kShownRounding = 1e-3f; ///< Absorbs the float error of values entered in tenths.

} // namespace

void setShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void showEntryIcon(const engine::Ref<engine::ui::Image>& image, const engine::Ref<WItem>& entry) {
    const WItem* item = entry.get();
    // A missing entry or icon becomes an empty sprite, which clears and hides the image instead of
    // leaving the previous picture.
    ImageWeapon::AssignSprite(image.get(), item && item->Wicon ? item->Wicon->sprite : engine::AssetRef<engine::ui::Sprite>{}, false);
}

void alertLocalized(const char* key) {
    if (UserDataLib* store = UserDataLib::Instance()) store->ShowAlertMsg(engine::text::service().text(key));
}

// Cuts off rather than rounds: 2.37 gives 23.
int tenths(float value) { return int(std::floor(value * 10.0f + kShownRounding)); }

} // namespace battle
