#include "soldier/Inventory.h"

#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/core/Object.h"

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
    equipped      = nullptr;
    equippedIndex = -1;
    Equip(equippedAtStart);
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
