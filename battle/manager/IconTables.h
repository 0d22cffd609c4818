#pragma once
// Which icon of the battle manager's lists stands for a kill's extra key or a weapon name.

#include <array>
#include <string_view>

namespace battle {

/// Weapon names in the order of the weapon icons (`wpIcons`).
inline constexpr std::array<std::string_view, 9> kWeaponIconNames{
    "M1903", "M1911", "Thompson", "Mauser", "Mosin1891", "Type38", "M1903-Sniper", "Bazooka", "Panzerfaust"};
/// Extra keys of a kill in the order of the kill icons (`extIcons`): head shot, knife, bomb,
/// aircraft gun, tank gun.
inline constexpr std::array<std::string_view, 5> kExtIconKeys{"HS", "CD", "Bomb", "Jgun", "Tgun"};

/// Index into the kill icons for an extra key; -1 (the default icon) for any other key.
int extIconIndex(std::string_view key);
/// Index into the weapon icons for a weapon name; -1 (the default icon) for any other name.
int weaponIconIndex(std::string_view name);

} // namespace battle
