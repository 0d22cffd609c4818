#pragma once
// The player soldier's weapon handling, as far as the loadout and the weapon buttons need it:
// it equips the battle manager's main weapon when it wakes and switches weapons on request.
// Firing, aiming, reloading, throwing and the knife come with the weapon-handling work.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace soldier {

class Inventory;

class Character : public engine::Component {
    BOCAGE_COMPONENT(Character)
public:
    engine::Ref<Inventory> inventory; ///< The soldier's weapons.

    void Awake() override;
    /// Weapon buttons: equips inventory index `index` unless it is equipped or changes are blocked.
    void OnTryInventoryForIndex(int index);
    /// False while the launcher lock of the battle manager is set.
    bool CanChangeWeapon() const;

private:
    void Equip(int index);
};

} // namespace soldier
