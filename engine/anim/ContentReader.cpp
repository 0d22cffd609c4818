/*
 * Typed access to JSON fields in which a bad value throws ContentError with the file and the
 * field's path. Callers build paths with fieldPath and itemPath as they descend and pass them as
 * `where`. The getters share one pattern: a missing key gives the fallback, while a present key of
 * the wrong type, null included, fails.
 */
#include "engine/anim/ContentReader.h"

#include "engine/core/LoadContext.h"

#include <algorithm>

namespace engine {

// "layers[0]" with "speed" gives "layers[0].speed"; an empty `where` gives just "speed", without a
// leading dot.
std::string fieldPath(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string itemPath(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

void ContentReader::fail(const std::string& where, const std::string& what) const {
    throw ContentError(mFile + ": " + (where.empty() ? "" : where + ": ") + what);
}

void ContentReader::expectObject(const nlohmann::json& j, const std::string& where,
                                 std::initializer_list<std::string_view> allowed) const {
    // Needed before the getters: contains is false for anything but an object, so they would
    // quietly return fallbacks.
    if (!j.is_object()) fail(where, "expected an object");
    for (const auto& [key, value] : j.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) fail(fieldPath(where, key), "unknown key");
}

const nlohmann::json& ContentReader::array(const nlohmann::json& j, const char* key, const std::string& where) const {
    // Static because a reference is returned; otherwise the result points into `j`, which must
    // outlive it.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.contains(key)) return empty;
    const auto& v = j[key];
    if (!v.is_array()) fail(fieldPath(where, key), "expected an array");
    return v;
}

std::string ContentReader::text(const nlohmann::json& j, const char* key, const std::string& where) const {
    // Reported at the enclosing object, since the field itself has no place in the file. An empty
    // text still counts as present.
    if (!j.contains(key)) fail(where, std::string("missing \"") + key + "\"");
    return text(j, key, where, "");
}

std::string ContentReader::text(const nlohmann::json& j, const char* key, const std::string& where,
                                const std::string& fallback) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (!v.is_string()) fail(fieldPath(where, key), "expected a text");
    return v.get<std::string>();
}

float ContentReader::number(const nlohmann::json& j, const char* key, const std::string& where, float fallback) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    // Integers pass as well and are converted to float.
    if (!v.is_number()) fail(fieldPath(where, key), "expected a number");
    return v.get<float>();
}

bool ContentReader::flag(const nlohmann::json& j, const char* key, const std::string& where, bool fallback) const {
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (!v.is_boolean()) fail(fieldPath(where, key), "expected true or false");
    return v.get<bool>();
}

} // namespace engine
