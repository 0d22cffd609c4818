/*
 * Keeps an ordered list of the soldier's weapons and switches which one is active. Init must run
 * first, since Equip and the index functions work on the list it fills. GetNextIndex and
 * GetLastIndex only compute a target; Equip makes the change.
 */
#include "soldier/Inventory.h"

#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace soldier {

BOCAGE_REGISTER(Inventory, engine::Component) {}

std::vector<WeaponBehaviour*> Inventory::collectWeapons() const {
    return object().getComponentsInChildren<WeaponBehaviour>(true);
}

void Inventory::Init(int equippedAtStart) {
    weapons.clear();
    for (WeaponBehaviour* w : collectWeapons()) {
        weapons.push_back(w->ref<WeaponBehaviour>());
        w->object().setActive(false);
    }
    // Reset before Equip: an old index equal to equippedAtStart would make Equip return early and
    // leave the weapons inactive.
    equipped      = nullptr;
    equippedIndex = -1;
    Equip(equippedAtStart);
}

int Inventory::GetNextIndex() const {
    const int count = int(weapons.size());
    return count == 0 || equippedIndex + 1 >= count ? 0 : equippedIndex + 1;
}

int Inventory::GetLastIndex() const {
    const int count = int(weapons.size());
    // max keeps an empty list at 0 instead of -1; with three weapons, index 0 gives 2.
    return equippedIndex - 1 < 0 ? std::max(count - 1, 0) : equippedIndex - 1;
}

WeaponBehaviour* Inventory::Equip(int index) {
    if (index < 0 || size_t(index) >= weapons.size() || index == equippedIndex) return equipped.get();
    if (WeaponBehaviour* old = equipped.get()) old->object().setActive(false);
    equippedIndex = index;
    equipped      = weapons[size_t(index)];
    if (WeaponBehaviour* now = equipped.get()) now->object().setActive(true);
    return equipped.get();
}

} // namespace soldier
