#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/Sqlite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

namespace engine::store {

namespace {

constexpr const char* kMemoryFile = ":memory:";
/// Highest N tried for FILE.corrupt-N before giving up on moving a corrupt file aside.
constexpr int kMaxCorruptCopies = 1000;
/// Companion files SQLite keeps next to a database in WAL mode; they move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
/// Longest part of SQLite's integrity report quoted in the log, in characters.
constexpr size_t kMaxReasonLength = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

/// Checks that the table has exactly the columns key (the primary key), type and value.
void checkSchema(sqlite::Connection& db) {
    constexpr const char* kExpected = "key PRIMARY KEY, type, value";
    sqlite::Statement     columns(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid");
    std::string           found;
    while (columns.step())
        found += (found.empty() ? "" : ", ") + columns.columnText(0) + (columns.columnInt(1) ? " PRIMARY KEY" : "");
    if (found != kExpected)
        throw sqlite::Error(SQLITE_CORRUPT, "table 'settings' has columns (" + found + "), expected (" + kExpected + ")");
}

/// `text` on one line, so that a multi-line report stays a single log line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.size() > kMaxReasonLength ? text.substr(0, kMaxReasonLength) + "..." : text;
}

/// Puts the connection in WAL mode and creates or checks the table.
bool prepareFile(sqlite::Connection& db, bool inMemory) {
    if (!inMemory) {
        if (sqlite3_db_readonly(db.handle(), "main") == 1) throw sqlite::Error(SQLITE_READONLY, "the file is read-only");
        std::string mode = db.queryText("PRAGMA journal_mode=WAL");
        if (mode != "wal") throw sqlite::Error(SQLITE_CANTOPEN, "cannot switch to WAL mode (still '" + mode + "')");
        // In WAL mode NORMAL keeps every commit across a crash of the process; only a power
        // loss may drop the last ones.
        db.exec("PRAGMA synchronous=NORMAL");
    }
    db.exec(kCreateTable);
    checkSchema(db);
    return true;
}

/// Why an existing `file` is not a usable settings database, or nothing when it is (or when
/// it cannot be read at all, which opening it for writing then reports). The check reads
/// through a read-only connection, which leaves a write-ahead log as it found it; closing a
/// writable one would fold the log into the file or delete it.
std::optional<std::string> findDamage(const std::string& file) {
    try {
        sqlite::Connection db(file, sqlite::Connection::Mode::ReadOnly);
        std::string        check = db.queryText("PRAGMA quick_check");
        if (check != "ok") return "integrity check failed: " + oneLine(check);
        if (!db.queryText("SELECT name FROM sqlite_master WHERE name = 'settings'").empty()) checkSchema(db);
    } catch (const sqlite::Error& e) {
        if (e.isCorruption()) return std::string(e.what());
    }
    return std::nullopt;
}

/// Renames `file` (and its WAL companions) to the first free FILE.corrupt-N; returns the new
/// name, or nothing when no rename worked.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        std::filesystem::path target = file.string() + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(target, ec) || ec) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) return std::nullopt;
        for (const char* suffix : kCompanionSuffixes) {
            std::filesystem::path companion = file.string() + suffix;
            if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, target.string() + suffix, ec);
        }
        return target;
    }
    return std::nullopt;
}

} // namespace

struct KeyValueStore::Database {
    explicit Database(const std::string& file)
        : connection(file), ready(prepareFile(connection, file == kMemoryFile)) {}

    /// The value of `key` when it holds `type`, read from the select row by `extract`.
    template <typename Extract>
    std::optional<std::invoke_result_t<Extract, sqlite::Statement&>> find(std::string_view key, ValueType type,
                                                                           Extract extract) {
        sqlite::ResetOnExit done(select);
        select.bind(1, key);
        if (!select.step() || select.columnInt(0) != int64_t(type) || select.columnType(1) == SQLITE_NULL) return {};
        return extract(select);
    }

    sqlite::Connection connection;
    bool               ready; ///< Set once the table exists, which the statements below need.
    sqlite::Statement  select{connection, "SELECT type, value FROM settings WHERE key = ?1"};
    sqlite::Statement  upsert{connection,
                             "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"};
    sqlite::Statement  erase{connection, "DELETE FROM settings WHERE key = ?1"};
    sqlite::Statement  eraseAll{connection, "DELETE FROM settings"};
};

KeyValueStore::KeyValueStore() { openInMemory(); }

KeyValueStore::KeyValueStore(const std::filesystem::path& file) { open(file); }

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::openInMemory() {
    mDb.reset();
    mDb         = std::make_unique<Database>(kMemoryFile);
    mPersistent = false;
    ++mRevision;
}

void KeyValueStore::switchToMemory(const std::string& reason) {
    log::warning("settings store: " + reason + "; settings are kept in memory for this run");
    openInMemory();
}

void KeyValueStore::open(const std::filesystem::path& file) {
    mDb.reset();
    mFile = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return switchToMemory("cannot create the directory of " + quoted(file) + ": " + ec.message());

    std::string movedAside; // Says what happened to a damaged file, for the one log line.
    if (std::filesystem::is_regular_file(file, ec)) {
        if (std::optional<std::string> damage = findDamage(file.string())) {
            std::optional<std::filesystem::path> movedTo = moveAside(file);
            if (!movedTo) return switchToMemory(quoted(file) + " is corrupt (" + *damage + ") and cannot be moved aside");
            movedAside = quoted(file) + " is corrupt (" + *damage + "); moved it to " + quoted(*movedTo);
        }
    }
    try {
        mDb = std::make_unique<Database>(file.string());
    } catch (const sqlite::Error& e) {
        return switchToMemory((movedAside.empty() ? "" : movedAside + ", but ") + "cannot use " + quoted(file) + ": " +
                              e.what());
    }
    if (!movedAside.empty()) log::warning("settings store: " + movedAside + " and starting on defaults");
    mPersistent = true;
    ++mRevision;
}

int32_t KeyValueStore::getInt(std::string_view key, int32_t fallback) const {
    try {
        auto value = mDb->find(key, ValueType::Int, [](sqlite::Statement& s) { return s.columnInt(1); });
        if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
            return fallback;
        return int32_t(*value);
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot read '" + std::string(key) + "': " + e.what());
        return fallback;
    }
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    try {
        auto value = mDb->find(key, ValueType::Float, [](sqlite::Statement& s) { return s.columnDouble(1); });
        return value ? float(*value) : fallback;
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot read '" + std::string(key) + "': " + e.what());
        return fallback;
    }
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    try {
        auto value = mDb->find(key, ValueType::String, [](sqlite::Statement& s) { return s.columnText(1); });
        return value ? std::move(*value) : std::string(fallback);
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot read '" + std::string(key) + "': " + e.what());
        return std::string(fallback);
    }
}

bool KeyValueStore::hasKey(std::string_view key) const {
    try {
        sqlite::ResetOnExit done(mDb->select);
        return mDb->select.bind(1, key).step();
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot read '" + std::string(key) + "': " + e.what());
        return false;
    }
}

bool KeyValueStore::write(std::string_view key, ValueType type, const auto& value) {
    try {
        sqlite::ResetOnExit done(mDb->upsert);
        mDb->upsert.bind(1, key).bind(2, int64_t(type)).bind(3, value).step();
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot write '" + std::string(key) + "': " + e.what());
        return false;
    }
    ++mRevision;
    return true;
}

bool KeyValueStore::setInt(std::string_view key, int32_t value) { return write(key, ValueType::Int, int64_t(value)); }

bool KeyValueStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("settings store: refused to store NaN under '" + std::string(key) + "'");
        return false;
    }
    return write(key, ValueType::Float, double(value));
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) { return write(key, ValueType::String, value); }

bool KeyValueStore::deleteKey(std::string_view key) {
    try {
        sqlite::ResetOnExit done(mDb->erase);
        mDb->erase.bind(1, key).step();
    } catch (const sqlite::Error& e) {
        log::error("settings store: cannot delete '" + std::string(key) + "': " + e.what());
        return false;
    }
    ++mRevision;
    return true;
}

bool KeyValueStore::deleteAll() {
    try {
        sqlite::ResetOnExit done(mDb->eraseAll);
        mDb->eraseAll.step();
    } catch (const sqlite::Error& e) {
        log::error(std::string("settings store: cannot delete every key: ") + e.what());
        return false;
    }
    ++mRevision;
    return true;
}

} // namespace engine::store
