// The platform's key-value preference store: int, float and string values under case-sensitive keys, kept in a SQLite
// file, read from an in-memory copy and written back at the end of frames (see CommitFrames).
//
// The file holds one table of typed rows:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID
// kind 0 is an int (value an INTEGER within 32 bits), 1 a float (value a REAL; NULL stands for NaN, which SQLite does
// not store), 2 a string (value TEXT). A file that is no store at all (no SQLite database, damaged, of a format this
// SQLite cannot read, or with other tables) is reported through Log::Error, moved aside as
// "<file>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that name is taken, its -wal and -shm alongside) and
// replaced by an empty store.
//
// A single row that does not fit costs only that row. An exact number of the other numeric SQL type is taken as it is
// (3.0 for an int, 3 for a float, either for a string as its shortest text); an integer beyond 32 bits or a real beyond
// the float range is held at the nearest value that fits; anything else is dropped, so its owner reads its default.
// Owners reject values outside their own ranges with Reject. Every rejected row is logged once (key, stored value,
// what is used instead) at the next commit, which also copies the original row into
//   CREATE TABLE prefs_rejected(key, kind, value, reason TEXT, used TEXT, rejected_at TEXT)
// and writes the replacement (or deletes the row) in the same transaction, so nothing stored is ever lost.
//
// Durability: the journal is a write-ahead log with synchronous=NORMAL. A commit is one transaction that reaches the
// operating system before Commit returns, so a killed process loses only the writes it had not committed (at most
// what the frame hook's pace held back) and the file is never left half-written. Only a power loss can also take the
// last few commits, still without damage; Save() closes that gap too. NORMAL rather than FULL keeps an fsync out of
// every frame.
//
// One store per file: a flock on "<file>.lock" is held while the store is open, and a second store on the same file
// (in any process, this one included) is refused with PrefsLockedError before it touches the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/FileLock.h"
#include "engine/prefs/Sqlite.h"
#include "engine/text/StringMap.h"

namespace engine {

// The kinds of value a key holds, numbered as in the file's kind column and as the alternatives of PrefValue.
enum class PrefKind : uint8_t { Int = 0, Float = 1, String = 2 };
using PrefValue = std::variant<int32_t, float, std::string>;

class PreferenceStore {
public:
    // Opens the store at `path`, creating its folder and an empty store when missing. Throws PrefsLockedError when
    // another store holds the file (found by its real path, so links and ".." name the same file) and PrefsError when
    // the file or folder cannot be used (a folder, read-only, unreachable); both name the file and the fault.
    explicit PreferenceStore(std::filesystem::path path);
    // Commits what is left.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // A read of an absent key returns the default. So does a read of the wrong kind (GetString on an int row), which
    // also logs a warning naming the key and both kinds. Reads never allocate.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // The view stays valid until this key is next written or deleted (or, for the default, as long as the caller's).
    std::string_view GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // A write replaces the key's value and kind in memory at once; the file follows at the next commit. Writing a key
    // that exists allocates nothing, nor does a string that fits the one it replaces.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The owner of `key` cannot use its stored value (`reason`, such as "lies outside 0..9") and uses `used` instead,
    // which it writes itself. A row already rejected when the store loaded keeps its original value and takes the
    // owner's reason (unless empty) and replacement; it is still reported once.
    void Reject(std::string_view key, std::string_view reason, std::string_view used);
    // Whether the row of `key` is rejected and not yet committed.
    bool IsRejected(std::string_view key) const { return !rejections.empty() && rejections.contains(key); }

    bool HasUncommittedChanges() const { return clearAllPending || !dirty.empty() || readyRejections > 0 || strayKeys > 0; }
    // Changes since the last commit (writes, deletions and rejected rows), for the report of what was not saved.
    size_t UncommittedCount() const { return dirty.size() + rejections.size() + (clearAllPending ? 1 : 0); }
    // Writes every change since the last commit in one transaction; nothing to do when nothing changed. A failed
    // commit is logged every time, rolled back, and kept for the next try: returns false.
    bool Commit();
    // Commits now and copies the journal into the database file, syncing both, so the values survive a power loss too.
    bool Save();

private:
    struct Entry {
        PrefValue value;
        bool dirty = false;
        // Deleted since the last commit; the entry stays until then so the dirty list never dangles.
        bool deleted = false;
    };
    using Entries = StringMap<Entry>;
    // A row set aside: the stored value as the log shows it, why, and what its owner uses instead (empty while only
    // the store has looked at it). A row rejected at load waits for its owner's read or write (or the close) before it
    // is reported and written, so that the report names what the owner uses.
    struct Rejection {
        std::string stored;
        std::string reason;
        std::string used;
        bool ready = false;
        bool logged = false;
    };
    struct Statements {
        explicit Statements(const SqliteDatabase& db);
        SqliteStatement begin, commit, rollback, upsert, erase, eraseAll;
    };

    // Opens and loads the file; the reason the file is no valid store, or nothing when it loaded.
    std::optional<std::string> TryLoad();
    void Load();
    void MoveAside(const std::string& reason);
    template <typename T>
    const T* Find(std::string_view key, PrefKind wanted) const;
    Entry& Write(std::string_view key);
    void LoadRow(const SqliteStatement& rows);
    void MakeReady(Rejection& rejection);
    void LogRejections();
    void WriteRejections();
    void WriteRows();
    void Upsert(std::string_view key, const PrefValue& value);

    std::filesystem::path path;
    // The real file `path` leads to, which the store opens and locks.
    std::filesystem::path file;
    FileLock lock;
    std::unique_ptr<SqliteDatabase> db;
    std::unique_ptr<Statements> statements;
    Entries entries;
    std::vector<Entries::value_type*> dirty;
    StringMap<Rejection> rejections;
    size_t readyRejections = 0;
    // Rows whose key is no text: set aside as a group at the next commit.
    size_t strayKeys = 0;
    bool clearAllPending = false;
    bool commitFailing = false;
};

}  // namespace engine
