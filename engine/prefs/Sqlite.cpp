// The SQLite handles: opening, preparing, binding and stepping, with failures turned into SqliteError.
#include "engine/prefs/Sqlite.h"

#include <sqlite3.h>

namespace engine {
namespace {

// Masking keeps SQLite's primary code in the low byte: the extended code 517 (2 << 8 | 5) becomes
// 5, SQLITE_BUSY. Without a connection there is no message to ask for, so the code's general text
// is used.
[[noreturn]] void Fail(sqlite3* db, int result) {
    throw SqliteError(result & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
}

// The cases are primary codes, so a caller must mask first; an extended code would fall through to
// the empty remedy.
std::string_view RemedyOf(int code) {
    switch (code) {
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return "check that the file and its folder can be read and written";
        case SQLITE_FULL:
            return "free some disk space";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "close the other program that has the file open";
        case SQLITE_IOERR:
            return "the disk failed to read or write; check the disk and the file system";
        case SQLITE_NOMEM:
            return "free some memory";
        default:
            return {};
    }
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message) : PrefsFileError(message, RemedyOf(code)), code(code) {}

bool SqliteError::MeansBusy() const {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// CheckLength takes the 8 bytes of "-journal" off this, so the fallback of 512 would allow paths
// of 504 bytes.
size_t SqliteDatabase::LongestPath() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs ? static_cast<size_t>(vfs->mxPathname) : 512;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Mode mode) {
    // NOMUTEX leaves out the connection's own lock, so two threads must not use it or its
    // statements at once.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // A failed open can still leave a handle, and the destructor does not run when the constructor
    // throws. The message belongs to that handle, so it is copied into the error before the close.
    if (result != SQLITE_OK) {
        const SqliteError error(result & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
        sqlite3_close_v2(db);
        throw error;
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(db);
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db, milliseconds);
}

void SqliteDatabase::Execute(const char* sql) {
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) Fail(db, result);
}

void SqliteDatabase::Checkpoint() {
    // Passive mode does not call the busy handler, so the busy timeout has no effect here.
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK) Fail(db, result);
}

bool SqliteDatabase::InTransaction() const {
    // Autocommit is off from BEGIN until COMMIT, ROLLBACK or a rollback SQLite makes itself, which
    // is how Cancel knows whether one is still due.
    return sqlite3_get_autocommit(db) == 0;
}

SqliteStatement::SqliteStatement(const SqliteDatabase& database, std::string_view sql) : db(database.Handle()) {
    // A failed prepare leaves the statement null, so the throw leaks nothing. The length is passed
    // because a view need not end in a zero.
    Check(sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                             nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A view with a null data pointer binds NULL, not empty text.
    Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SqliteStatement::BindInt(int index, int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
}

void SqliteStatement::BindDouble(int index, double value) {
    Check(sqlite3_bind_double(statement, index, value));
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // The error is built before the reset, which may change the connection's message. The reset
    // lets the statement be bound again after a failure.
    const SqliteError error(result & 0xff, sqlite3_errmsg(db));
    sqlite3_reset(statement);
    throw error;
}

void SqliteStatement::Reset() {
    // The result is ignored because it only repeats a failure that Step has already thrown.
    sqlite3_reset(statement);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

// Ask for the type before reading the value, as CellOf does: a read that converts the value leaves
// its type undefined.
SqliteType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return SqliteType::Integer;
        case SQLITE_FLOAT:
            return SqliteType::Float;
        case SQLITE_TEXT:
            return SqliteType::Text;
        case SQLITE_BLOB:
            return SqliteType::Blob;
        default:
            return SqliteType::Null;
    }
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change its
    // length. NULL gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

int64_t SqliteStatement::ColumnBytes(int column) const {
    return sqlite3_column_bytes(statement, column);
}

// Not for step results: SQLITE_ROW and SQLITE_DONE differ from SQLITE_OK and would throw.
void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK) Fail(db, result);
}

}  // namespace engine
