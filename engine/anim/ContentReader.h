#pragma once
// Strict reading of the animation content files (controllers and clips): every error names
// the file and the place inside it ("layers[0].states[2].speed"), and unknown keys are errors.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class ContentReader {
public:
    explicit ContentReader(std::string file) : mFile(std::move(file)) {}

    const std::string& file() const { return mFile; }
    /// Throws ContentError "FILE: WHERE: WHAT".
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    /// Fails unless `j` is an object whose keys are all in `allowed`.
    void expectObject(const nlohmann::json& j, const std::string& where, std::initializer_list<std::string_view> allowed) const;
    /// The array at `key`, empty when missing.
    const nlohmann::json& array(const nlohmann::json& j, const char* key, const std::string& where) const;
    std::string text(const nlohmann::json& j, const char* key, const std::string& where) const; ///< Required.
    std::string text(const nlohmann::json& j, const char* key, const std::string& where, const std::string& fallback) const;
    float       number(const nlohmann::json& j, const char* key, const std::string& where, float fallback) const;
    bool        flag(const nlohmann::json& j, const char* key, const std::string& where, bool fallback) const;

private:
    std::string mFile;
};

/// "where.key", or "key" at the top level.
std::string fieldPath(const std::string& where, std::string_view key);
/// "where[index]".
std::string itemPath(const std::string& where, size_t index);

} // namespace engine
