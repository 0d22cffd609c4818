/*
 * Loads unit-name tables from JSON and hands out names from them. Loading rejects a whole table at
 * its first bad entry, so code drawing from a loaded table meets no empty, reserved or repeated
 * names. The names in use live in a list the caller owns and passes in, and a name counts as free
 * when it is absent from that list.
 */
#include "contracts/NamePool.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace contracts {

namespace {

/// Names a unit may not carry: they mean the player, or a dead unit to every "Die" test.
constexpr std::array<std::string_view, 2> kReservedNames{"Player", "PlayerTankTmp"};
constexpr std::string_view                kDeadMark = "Die";

bool inUse(const std::vector<std::string>& used, const std::string& name) {
    return std::find(used.begin(), used.end(), name) != used.end();
}

} // namespace

std::shared_ptr<NameTable> NameTable::fromJson(const nlohmann::json& j, const std::string& file) {
    // Throws, so each check below may rely on the ones before it having passed.
    auto fail = [&file](const std::string& where, const std::string& what) {
        throw engine::ContentError(file + ": " + where + ": " + what);
    };
    if (!j.is_object() || !j.contains("names")) fail("top level", "expected an object with a \"names\" array");
    const nlohmann::json& names = j["names"];
    if (!names.is_array() || names.empty()) fail("names", "expected a non-empty array of names");
    auto                  table = std::make_shared<NameTable>();
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string where = "names[" + std::to_string(i) + "]";
        if (!names[i].is_string()) fail(where, "expected a text");
        const std::string name = names[i].get<std::string>();
        if (name.empty()) fail(where, "a name may not be empty");
        // Matches the mark anywhere in the name, with case: "Diego" is refused, "Eddie" is not.
        if (name.find(kDeadMark) != std::string::npos) fail(where, "'" + name + "' contains \"Die\", which marks dead units");
        if (std::find(kReservedNames.begin(), kReservedNames.end(), name) != kReservedNames.end())
            fail(where, "'" + name + "' is reserved for the player");
        if (!seen.insert(name).second) fail(where, "'" + name + "' is listed twice");
        table->names.push_back(name);
    }
    return table;
}

// Tries the picked name, then the first free one in table order, and records what it takes. An
// empty table yields an empty name.
std::string takeName(const std::vector<std::string>& table, std::vector<std::string>& used, size_t pick) {
    if (table.empty()) return "";
    // The remainder lets any `pick` serve: 12 in a table of 5 gives index 2.
    const std::string& picked = table[pick % table.size()];
    if (!inUse(used, picked)) {
        used.push_back(picked);
        return picked;
    }
    for (const std::string& name : table) {
        if (inUse(used, name)) continue;
        used.push_back(name);
        return name;
    }
    // With every name taken, the picked one is shared and not recorded a second time.
    return picked;
}

void claimName(std::vector<std::string>& used, const std::string& name) {
    // Adds without looking for the name first, so claiming it twice leaves two entries.
    if (!name.empty()) used.push_back(name);
}

} // namespace contracts

namespace engine {

std::shared_ptr<contracts::NameTable> AssetLoader<contracts::NameTable>::load(std::string_view id, std::string& error) {
    // The id becomes part of a file path, so ".." is refused anywhere in it, even in "a..b",
    // before the path is built.
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid name-table id";
        return nullptr;
    }
    const std::string file = contentPath("tables/" + std::string(id) + ".json");
    try {
        return contracts::NameTable::fromJson(readJsonFile(file), file);
    } catch (const ContentError& e) {
        // Content errors become a null result with their text in `error`; other exceptions pass
        // through to the caller.
        error = e.what();
        return nullptr;
    }
}

} // namespace engine
