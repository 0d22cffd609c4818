/*
 * Opens SQLite databases, runs SQL on them and turns failures to open, prepare, bind or step into
 * a thrown Error. A Connection owns the database handle; a Statement keeps a reference to its
 * Connection and reports through Connection::fail. A statement is bound, stepped until step()
 * returns false, then reset before the next run.
 */
#include "engine/store/Sqlite.h"

namespace engine::store::sqlite {

namespace {
/// How long a write waits for another connection's lock before failing, in milliseconds.
constexpr int kBusyTimeoutMs = 2000;
} // namespace

Connection::Connection(const std::string& file, Mode mode) {
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc    = sqlite3_open_v2(file.c_str(), &mDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        // The destructor does not run when a constructor throws, so the handle is closed here,
        // after its message has been copied.
        sqlite3_close(mDb);
        mDb = nullptr;
        throw Error(rc & 0xFF, "cannot open: " + message);
    }
    sqlite3_extended_result_codes(mDb, 0);
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
}

// Statements must be finalized before this, because sqlite3_close refuses to close a connection
// that still has some.
Connection::~Connection() { sqlite3_close(mDb); }

void Connection::exec(const char* sql) {
    if (int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) fail(rc, sql);
}

std::string Connection::queryText(const char* sql) {
    Statement s(*this, sql);
    return s.step() ? s.columnText(0) : std::string();
}

void Connection::fail(int code, std::string_view what) const {
    // The mask keeps the primary code in the low byte: SQLITE_IOERR_READ, 266, becomes
    // SQLITE_IOERR, 10.
    throw Error(code & 0xFF, std::string(what) + ": " + sqlite3_errmsg(mDb));
}

Statement::Statement(Connection& db, const char* sql) : mDb(db) {
    if (int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &mStmt, nullptr); rc != SQLITE_OK) db.fail(rc, sql);
}

Statement::~Statement() { sqlite3_finalize(mStmt); }

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call, and the
    // explicit size means it needs no terminator.
    int rc = sqlite3_bind_text64(mStmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) mDb.fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, int64_t value) {
    if (int rc = sqlite3_bind_int64(mStmt, index, value); rc != SQLITE_OK) mDb.fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (int rc = sqlite3_bind_double(mStmt, index, value); rc != SQLITE_OK) mDb.fail(rc, "bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    mDb.fail(rc, sqlite3_sql(mStmt));
}

void Statement::reset() {
    sqlite3_reset(mStmt);
    // sqlite3_reset keeps the bindings; once cleared, a parameter not bound again reads as NULL.
    sqlite3_clear_bindings(mStmt);
}

int     Statement::columnType(int column) const { return sqlite3_column_type(mStmt, column); }
int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(mStmt, column); }
double  Statement::columnDouble(int column) const { return sqlite3_column_double(mStmt, column); }

std::string Statement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    // The size is asked for after the text, since fetching the text may convert the value to UTF-8
    // and change its length. SQL NULL gives "".
    return text ? std::string(text, size_t(sqlite3_column_bytes(mStmt, column))) : std::string();
}

} // namespace engine::store::sqlite
