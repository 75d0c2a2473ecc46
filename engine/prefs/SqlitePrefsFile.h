// The preference store's rows in a SQLite file (the native place), with the file's lock and its checks.
//
// The file holds one table of typed rows:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID
// kind 0 is an int (value an INTEGER within 32 bits), 1 a float (value a REAL; NULL stands for NaN, which SQLite does
// not store), 2 a string (value TEXT). Rejected rows are copied into
//   CREATE TABLE prefs_rejected(key, kind, value, reason TEXT, used TEXT, rejected_at TEXT)
// A file that is no store at all (no SQLite database, damaged, of a format this SQLite cannot read, or with other
// tables) is moved aside as "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that name is taken, its -wal
// and -shm alongside).
//
// Durability: the journal is a write-ahead log with synchronous=NORMAL. A commit is one transaction that reaches the
// operating system before End returns, so a killed process loses only the writes it had not committed and the file is
// never left half-written. Only a power loss can also take the last few commits, still without damage; Sync closes
// that gap too. NORMAL rather than FULL keeps an fsync out of every frame. The log is copied into the file every 28
// pages, where it keeps its size (a log grown past 128 KB by a large commit is cut back to that), so the files beside
// the save stay small on a nearly full disk. A new (empty) store is switched to the log and given its table with no
// rollback journal and no sync, since it holds nothing to protect: until its first checkpoint (Sync, 28 pages of log,
// the close) a power loss can leave no store or an empty one, as NORMAL may lose those first commits anyway; that
// checkpoint syncs the log, its folder entry and the file.
//
// One store per file: a flock on "<file>.lock" is held while the file is open, and a second one on the same file (in
// any process, this one included, found by its real path so links and ".." name the same file) is refused with
// PrefsLockedError before it touches the file. So is a file another program (a database tool) keeps locked at the
// start; a lock another program takes later is waited for briefly at each commit. Only a regular file (or a link to
// one) is opened: a FIFO, a device or a socket is refused before anything reads it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>

#include "engine/prefs/FileLock.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/Sqlite.h"

namespace engine {

class SqlitePrefsFile : public PrefsFile {
public:
    // Creates the file's folder when missing; throws PrefsError when the file or folder cannot be used (a folder,
    // read-only, unreachable) and PrefsLockedError when another store holds it.
    explicit SqlitePrefsFile(const std::filesystem::path& path);

    const std::string& Name() const override { return name; }
    std::optional<std::string> Load(const std::function<void(const PrefsRow&)>& row) override;
    void MoveAside(const std::string& reason) override;
    void Begin() override;
    void SetAside(std::string_view key, std::string_view reason, std::string_view used,
                  std::string_view when) override;
    void SetAsideStrayKeys(std::string_view when) override;
    void Put(std::string_view key, const PrefValue& value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void End() override;
    void Cancel() override;
    bool Sync() override;
    std::optional<std::string> Lost() const override;
    void Recreate() override;

private:
    struct Statements {
        explicit Statements(const SqliteDatabase& db);
        SqliteStatement begin, commit, rollback, upsert, erase, eraseAll;
    };

    // Finds the real file, checks that it can be a store and takes its lock.
    void Claim(const std::filesystem::path& path);
    void Open(const std::function<void(const PrefsRow&)>& row);

    // The path as given, and as messages show it.
    std::filesystem::path given;
    std::string name;
    // The real file the path leads to, which is opened and locked.
    std::filesystem::path file;
    FileLock lock;
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<Statements> statements;
    // The file that was opened, told from whatever the path leads to later.
    dev_t device = 0;
    ino_t inode = 0;
};

}  // namespace engine
