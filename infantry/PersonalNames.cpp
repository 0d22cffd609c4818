/*
 * Loads the name tables from JSON and checks them completely before handing them out. The asset
 * loader turns an id into a path, fromFile reads it and fromJson validates it against kTables. A
 * content error travels up as an exception and becomes a null result with a message in the loader.
 */
#include "infantry/PersonalNames.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"

#include <nlohmann/json.hpp>

namespace infantry {

namespace {

// Ties a JSON key to its required size and the member it fills, so one loop handles all the
// tables. A new table needs a row in kTables.
struct TableSpec {
    const char*                            key;
    size_t                                 size;
    std::vector<std::string> PersonalNames::*field;
};

constexpr TableSpec kTables[] = {
    {"germanFirstNames", kGermanFirstNameCount, &PersonalNames::germanFirstNames},
    {"germanLastNames", kGermanLastNameCount, &PersonalNames::germanLastNames},
    {"sovietFirstNames", kSovietFirstNameCount, &PersonalNames::sovietFirstNames},
    {"sovietLastNames", kSovietLastNameCount, &PersonalNames::sovietLastNames},
};

} // namespace

std::shared_ptr<PersonalNames> PersonalNames::fromJson(const nlohmann::json& j, const std::string& file) {
    // Throws every time, so the checks below need no return after calling it.
    auto fail = [&file](const std::string& where, const std::string& what) {
        throw engine::ContentError(file + ": " + where + ": " + what);
    };
    if (!j.is_object()) fail("top level", "expected an object of name tables");
    auto names = std::make_shared<PersonalNames>();
    for (const TableSpec& table : kTables) {
        const std::string key = table.key;
        if (!j.contains(key)) fail("table '" + key + "'", "missing");
        const nlohmann::json& list = j[key];
        if (!list.is_array()) fail("table '" + key + "'", "expected an array of names");
        if (list.size() != table.size)
            fail("table '" + key + "'",
                 "expected " + std::to_string(table.size) + " names, found " + std::to_string(list.size()));
        std::vector<std::string>& out = (*names).*table.field;
        for (size_t i = 0; i < list.size(); ++i) {
            // The type is tested first because get on a non-string would throw the JSON library's
            // own exception, which load does not catch.
            if (!list[i].is_string() || list[i].get<std::string>().empty())
                fail("table '" + key + "' entry " + std::to_string(i), "expected a non-empty text");
            out.push_back(list[i].get<std::string>());
        }
    }
    return names;
}

std::shared_ptr<PersonalNames> PersonalNames::fromFile(const std::string& file) {
    return fromJson(engine::readJsonFile(file), file);
}

} // namespace infantry

namespace engine {

std::shared_ptr<infantry::PersonalNames> AssetLoader<infantry::PersonalNames>::load(std::string_view id, std::string& error) {
    if (id.empty() || id.find("..") != std::string_view::npos) {
        error = "'" + std::string(id) + "' is not a valid name-table id";
        return nullptr;
    }
    // Only ContentError becomes a null result; other exceptions pass through to the caller.
    try {
        return infantry::PersonalNames::fromFile(contentPath("tables/" + std::string(id) + ".json"));
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace engine
