#pragma once
// The display names units carry in the feed and on the results table: one table of names
// (content/tables/<id>.json, {"names": [...]}) and the rule that hands them out.

#include "engine/core/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace contracts {

/// The table units take their names from when a scene names none.
inline constexpr std::string_view kUnitNamesTable = "unit_names";

struct NameTable {
    std::vector<std::string> names; ///< In table order.

    /// Reads a table whose every name is a unique, non-empty text that never reads as a dead
    /// unit (contains "Die") or as the player ("Player", "PlayerTankTmp"). Throws ContentError
    /// naming `file` and the entry at fault.
    static std::shared_ptr<NameTable> fromJson(const nlohmann::json& j, const std::string& file);
};

/// Hands out a name: the table entry at `pick` when it is free, else the first free entry in
/// table order; both are marked in `used`. With every name in use, the entry at `pick` is
/// returned without marking it again, so two units share it. An empty table gives "".
std::string takeName(const std::vector<std::string>& table, std::vector<std::string>& used, size_t pick);

/// Marks `name` in use once more, for a unit that takes over a name whose owner gives it back
/// later: each give-back frees one mark, so the name stays taken while the new unit carries it.
void claimName(std::vector<std::string>& used, const std::string& name);

} // namespace contracts

namespace engine {
/// Name tables load from content/tables/<id>.json.
template <>
struct AssetLoader<contracts::NameTable> {
    static std::shared_ptr<contracts::NameTable> load(std::string_view id, std::string& error);
};
} // namespace engine
