#include "soldier/weapons/Weapon.h"

namespace soldier {

BOCAGE_REGISTER(Weapon, WeaponBehaviour) { t.setting("spriteBody", &Weapon::spriteBody); }

} // namespace soldier
