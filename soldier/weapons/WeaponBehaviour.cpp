/*
 * Registers the settings shared by weapons; Weapon::Start later replaces GetAllTotal with magazine
 * capacity times magazines carried.
 */
#include "soldier/weapons/WeaponBehaviour.h"

namespace soldier {

BOCAGE_REGISTER(WeaponBehaviour, engine::Component) {
    t.setting("CanUseCD", &WeaponBehaviour::CanUseCD);
    t.setting("wpType", &WeaponBehaviour::wpType);
    t.setting("Damage", &WeaponBehaviour::Damage);
    t.setting("weaponName", &WeaponBehaviour::weaponName);
    t.setting("GetAllTotal", &WeaponBehaviour::GetAllTotal);
}

} // namespace soldier
