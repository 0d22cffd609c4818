#pragma once
// The weapon-slot buttons of the soldier HUD. When it wakes it hands the battle manager the two
// slot pictures and their highlight frames, which the manager keeps up to date as weapons are
// chosen and switched; at start it shows the chosen main and second weapons' icons and makes its
// two buttons ask the manager for slot 0 and slot 1, in place of whatever they did before.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace battle {

class ImageWeapon : public engine::Component {
    BOCAGE_COMPONENT(ImageWeapon)
public:
    engine::Ref<engine::ui::Image>  MainWp, GuestWp;   ///< Pictures of the main and second weapon.
    engine::Ref<engine::Object>     Br1, Br2;          ///< Highlight frames of the slot in hand.
    engine::Ref<engine::ui::Button> MainBtn, GuestBtn; ///< The two slot buttons.

    /// Puts `sprite` into `image`, shown only when there is a sprite and `forceHide` is false.
    static void AssignSprite(engine::ui::Image* image, const engine::AssetRef<engine::ui::Sprite>& sprite, bool forceHide);

    /// Wakes with the scene, so the loadout screen's first look at the slots already finds them.
    void Awake() override;
    void Start() override;
};

} // namespace battle
