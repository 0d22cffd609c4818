#pragma once
// A persistent store of ints, floats and strings by case-sensitive key, on an SQLite file.
// Every write is committed before it returns, so it survives a crash of the process. A key
// holds one type at a time; reading it as another type gives the caller's default. Use it from
// one thread (the game's).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::store {

class KeyValueStore {
public:
    /// A store kept in memory only, gone when it closes.
    KeyValueStore();
    /// Opens `file` as by open().
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&)            = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Closes the current file and opens `file`, creating it and its directory. A corrupt file is
    /// renamed to FILE.corrupt-N and the store starts empty; an unreachable one leaves the store
    /// in memory. Either case writes one warning to the engine log.
    void open(const std::filesystem::path& file);
    /// Closes the current file; the store is empty and in memory afterwards.
    void openInMemory();

    /// True when values go to a file, false when they live in memory only.
    bool isPersistent() const { return mPersistent; }
    /// The file asked for by the last open(); empty for a store that was never given one.
    const std::filesystem::path& file() const { return mFile; }
    /// Changes every time a write succeeds or a file is opened; cheap to poll for changes.
    uint64_t revision() const { return mRevision; }

    /// The value of `key`, or `fallback` when the key is missing or holds another type.
    int32_t     getInt(std::string_view key, int32_t fallback = 0) const;
    float       getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    /// Each write returns true once it is committed; false (with an engine log error) on failure.
    bool setInt(std::string_view key, int32_t value);
    /// NaN is refused: SQLite would store it as no value at all.
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// Removes `key`; true when committed, also when there was nothing to remove.
    bool deleteKey(std::string_view key);
    /// Removes every key; true when committed.
    bool deleteAll();

private:
    struct Database;
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };

    void switchToMemory(const std::string& reason);
    bool write(std::string_view key, ValueType type, const auto& value);

    std::unique_ptr<Database> mDb;
    std::filesystem::path     mFile;
    bool                      mPersistent = false;
    uint64_t                  mRevision   = 0;
};

} // namespace engine::store
