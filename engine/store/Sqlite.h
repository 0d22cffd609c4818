#pragma once
// Thin RAII wrappers over the SQLite connection and prepared statements, used inside the store
// module only. Failures throw sqlite::Error carrying SQLite's result code and message.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::store::sqlite {

/// A failed SQLite call; `code` is the primary result code (SQLITE_CORRUPT, SQLITE_CANTOPEN...).
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), mCode(code) {}
    int code() const { return mCode; }
    /// The file is damaged or not a database at all, as opposed to unreachable.
    bool isCorruption() const { return mCode == SQLITE_CORRUPT || mCode == SQLITE_NOTADB; }

private:
    int mCode;
};

/// An open database connection; closed on destruction.
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly };

    /// Opens `file`; ReadWrite creates it when missing (":memory:" names no file).
    explicit Connection(const std::string& file, Mode mode = Mode::ReadWrite);
    ~Connection();
    Connection(const Connection&)            = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return mDb; }
    /// Runs statements that return no rows.
    void exec(const char* sql);
    /// The first column of the first row of `sql`, as text ("" when there is no row).
    std::string queryText(const char* sql);
    /// Throws Error with `code` and the connection's last message, prefixed by `what`.
    [[noreturn]] void fail(int code, std::string_view what) const;

private:
    sqlite3* mDb = nullptr;
};

/// A prepared statement with bound parameters; reset after every run.
class Statement {
public:
    Statement(Connection& db, const char* sql);
    ~Statement();
    Statement(const Statement&)            = delete;
    Statement& operator=(const Statement&) = delete;

    /// Parameters are numbered from 1 as in the SQL (?1, ?2...).
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, double value);

    /// Advances to the next row; false when the statement is done.
    bool step();
    /// Clears bindings and rewinds, ready for the next run.
    void reset();

    int         columnType(int column) const;
    int64_t     columnInt(int column) const;
    double      columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    Connection&   mDb;
    sqlite3_stmt* mStmt = nullptr;
};

/// Resets a statement when the scope ends, so that it never holds a read transaction open.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& s) : mStatement(s) {}
    ~ResetOnExit() { mStatement.reset(); }
    ResetOnExit(const ResetOnExit&)            = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& mStatement;
};

} // namespace engine::store::sqlite
