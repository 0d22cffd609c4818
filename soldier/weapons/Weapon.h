#pragma once
// A weapon of the player's soldier, a child object of the soldier's inventory. Firing, reloading
// and its attachments come with the weapon-handling work; for now it carries its identity.

#include "soldier/weapons/WeaponBehaviour.h"

namespace soldier {

class Weapon : public WeaponBehaviour {
    BOCAGE_COMPONENT(Weapon)
public:
    engine::AssetRef<engine::ui::Sprite> spriteBody; ///< The weapon's picture.

    std::shared_ptr<engine::ui::Sprite> GetSpriteBody() const override { return spriteBody.asset; }
};

} // namespace soldier
