#pragma once
// The four name tables a soldier's personal data is drawn from (content/tables/<id>.json):
// first names and surnames of the two nations, each of a fixed size.

#include "engine/core/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace infantry {

/// The tables soldiers take their names from when a template names none.
inline constexpr std::string_view kPersonalNamesTable = "personal_names";

inline constexpr size_t kGermanFirstNameCount = 18;
inline constexpr size_t kGermanLastNameCount  = 21;
inline constexpr size_t kSovietFirstNameCount = 18;
inline constexpr size_t kSovietLastNameCount  = 20;

struct PersonalNames {
    std::vector<std::string> germanFirstNames, germanLastNames, sovietFirstNames, sovietLastNames;

    /// Reads the four tables, each an array of exactly its number of non-empty texts. Throws
    /// ContentError naming `file` and the table (and entry) at fault.
    static std::shared_ptr<PersonalNames> fromJson(const nlohmann::json& j, const std::string& file);
    /// Reads and checks the tables in `file`; throws ContentError naming it.
    static std::shared_ptr<PersonalNames> fromFile(const std::string& file);
};

} // namespace infantry

namespace engine {
/// Personal name tables load from content/tables/<id>.json.
template <>
struct AssetLoader<infantry::PersonalNames> {
    static std::shared_ptr<infantry::PersonalNames> load(std::string_view id, std::string& error);
};
} // namespace engine
