#pragma once
// The soldier's weapons: every weapon component among the inventory's children, one of them
// equipped (its object active, the others inactive).

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace soldier {

class WeaponBehaviour;

class Inventory : public engine::Component {
    BOCAGE_COMPONENT(Inventory)
public:
    std::vector<engine::Ref<WeaponBehaviour>> weapons; ///< In hierarchy order, from Init.
    engine::Ref<WeaponBehaviour>              equipped;
    int                                       equippedIndex = -1;

    /// The weapons among the children, inactive ones included, in hierarchy order.
    std::vector<WeaponBehaviour*> collectWeapons() const;
    /// Collects the weapons, puts every weapon object away and equips `equippedAtStart`.
    void Init(int equippedAtStart);
    /// Equips weapon `index`; an index outside the list or the equipped one changes nothing.
    WeaponBehaviour* Equip(int index);
    /// The weapon after the equipped one, the first after the last.
    int              GetNextIndex() const;
    /// The weapon before the equipped one, the last before the first.
    int              GetLastIndex() const;
    WeaponBehaviour* GetEquipped() const { return equipped.get(); }
    int              GetEquippedIndex() const { return equippedIndex; }
};

} // namespace soldier
