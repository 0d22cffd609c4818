/*
 * Finds a name's position in a fixed table, which serves as the index into the matching icon list,
 * so both must keep the same order.
 */
#include "battle/manager/IconTables.h"

#include <algorithm>

namespace battle {

namespace {

// Matches exactly, including case: "HS" gives 0, "hs" gives -1.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

} // namespace

int extIconIndex(std::string_view key) { return indexOf(kExtIconKeys, key); }

int weaponIconIndex(std::string_view name) { return indexOf(kWeaponIconNames, name); }

} // namespace battle
