// Owning handles of a SQLite connection and its prepared statements; every failure throws SqliteError carrying
// SQLite's result code and message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Its remedy says what the player can do when the failure lies outside the file's contents (permissions, a full disk,
// a lock held by another program, a failing disk); it is empty when the file itself is no usable database, whatever
// SQLite calls the damage (not a database, corrupt, an unsupported format, a schema it cannot read, ...).
class SqliteError : public PrefsFileError {
public:
    // `code` is SQLite's primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    SqliteError(int code, const std::string& message);
    int Code() const { return code; }
    // Another connection held the lock it needed for longer than the busy timeout.
    bool MeansBusy() const;

private:
    int code;
};

class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWriteCreate };

    SqliteDatabase(const std::filesystem::path& path, Mode mode);
    // The longest file path, in bytes, that SQLite's default file system layer opens.
    static size_t LongestPath();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
    void SetBusyTimeout(int milliseconds);
    // Runs statements that return no rows the caller needs.
    void Execute(const char* sql);
    // Copies the write-ahead log into the database file without waiting for readers, syncing both to disk.
    void Checkpoint();
    bool InTransaction() const;
    sqlite3* Handle() const { return db; }

private:
    sqlite3* db = nullptr;
};

enum class SqliteType { Integer, Float, Text, Blob, Null };

class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1. Bound text is not copied: it must outlive the next Step or Run.
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);

    // True while a row is ready to read; false once the statement is done. Resets the statement when it fails.
    bool Step();
    void Reset();
    // Steps to the end and resets, ready for the next bindings.
    void Run();

    // Columns count from 0 and are read while Step has a row ready.
    SqliteType ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    // Valid until the next Step, Reset or Run.
    std::string_view ColumnText(int column) const;
    int64_t ColumnBytes(int column) const;

private:
    void Check(int result) const;

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace engine
