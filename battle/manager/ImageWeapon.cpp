/*
 * Connects the weapon buttons of the HUD to the battle manager. Awake hands over the pictures and
 * highlight frames, so the manager works on the same widgets; Start then draws the chosen loadout
 * and wires the clicks. A click only passes a slot number on, and the manager decides what
 * happens.
 */
#include "battle/manager/ImageWeapon.h"

#include "battle/manager/CombatAssetHolder.h"
#include "battle/manager/HudWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace battle {

BOCAGE_REGISTER(ImageWeapon, engine::Component) {
    t.setting("MainWp", &ImageWeapon::MainWp).setting("GuestWp", &ImageWeapon::GuestWp);
    t.setting("Br1", &ImageWeapon::Br1).setting("Br2", &ImageWeapon::Br2);
    t.setting("MainBtn", &ImageWeapon::MainBtn).setting("GuestBtn", &ImageWeapon::GuestBtn);
}

namespace {

/// The button asks the battle manager for `slot` and does nothing else.
void bindSlot(engine::ui::Button* button, int slot) {
    if (!button) return;
    // Both the configured bindings and the listeners added in code go first, so one click makes a
    // single request even if the button was wired before.
    button->onClick.bindings.clear();
    button->onClick.removeAllListeners();
    // The manager is looked up at click time rather than captured, so the listener holds no
    // pointer that could outlive it.
    button->onClick.addListener([slot] {
        if (CombatAssetHolder* holder = CombatAssetHolder::Instance()) holder->OnChangeWp(slot);
    });
}

} // namespace

void ImageWeapon::AssignSprite(engine::ui::Image* image, const engine::AssetRef<engine::ui::Sprite>& sprite, bool forceHide) {
    if (!image) return;
    image->sprite = sprite;
    // An image without a sprite is disabled, so no blank rectangle is drawn; forceHide hides it
    // even with one.
    image->setEnabled(bool(sprite) && !forceHide);
}

void ImageWeapon::Awake() {
    CombatAssetHolder* holder = CombatAssetHolder::Instance();
    // Without a manager nothing is handed over, but Start still binds the buttons.
    if (!holder) return;
    holder->MainWp  = MainWp;
    holder->GuestWp = GuestWp;
    holder->Br1     = Br1;
    holder->Br2     = Br2;
}

void ImageWeapon::Start() {
    if (const CombatAssetHolder* holder = CombatAssetHolder::Instance()) {
        showEntryIcon(MainWp, holder->WP1);
        showEntryIcon(GuestWp, holder->WP2);
    }
    bindSlot(MainBtn.get(), 0);
    bindSlot(GuestBtn.get(), 1);
}

} // namespace battle
