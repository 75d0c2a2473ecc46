// The platform's key-value preference store: int, float and string values under case-sensitive keys, kept in the
// platform's place (a PrefsFile: a SQLite file natively, IndexedDB in the browser), read from an in-memory copy and
// written back at the end of frames (see CommitFrames).
//
// Rows are typed: kind 0 an int, 1 a float, 2 a string. A place that is no store at all is reported through
// Log::Error, kept aside under another name and replaced by an empty store.
//
// A single row that does not fit costs only that row. An exact number of the other numeric type is taken as it is
// (3.0 for an int, 3 for a float, either for a string as its shortest text); an integer beyond 32 bits or a real beyond
// the float range is held at the nearest value that fits; anything else is dropped, so its owner reads its default.
// Owners reject values outside their own ranges with Reject. Every rejected row is logged once (key, stored value,
// what is used instead) at the next commit, which also copies the original row into the place's rejected rows
// (prefs_rejected) and writes the replacement (or deletes the row) in the same commit, so nothing stored is ever lost.
//
// A commit is atomic: all its writes reach the place or none does, so a killed process loses only what it had not
// committed (at most what the frame hook's pace held back) and never leaves the place half-written.
//
// Writes are due at once, except those of paced keys (values that only tick, such as gold per hit or a time stamp),
// which may wait for the frame hook's pace until a due write or MarkDue takes them along.
//
// Before each commit the store checks that its place is still the one it opened. A place deleted under it (its file or
// folder removed) is reported and written anew, whole, from the in-memory copy; one that cannot be (the name now holds
// another file) fails the commit, as any other failure does, so the run ends saying what was not saved.
//
// One store per place: a second store on the same file or save (in any process or tab, this one included) is refused
// with PrefsLockedError before it touches the place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsFile.h"
#include "engine/text/StringMap.h"

namespace engine {

class PreferenceStore {
public:
    // Opens the store at `path` (a file natively, a save's name in the browser), creating an empty store when missing.
    // Throws PrefsLockedError when another store holds it and PrefsError when it cannot be used; both name the place
    // and the fault.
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

    // A write replaces the key's value and kind in memory at once; the place follows at the next commit. Writing a key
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

    // Writes to `key` may wait for the paced commit; writes to other keys are due at once.
    void PaceKey(std::string_view key);
    // The changes so far are due now, paced ones included (a reward paid in gold is no tick).
    void MarkDue() { due = true; }
    // Whether a change waits that should not wait for the pace.
    bool CommitDue() const { return due; }

    bool HasUncommittedChanges() const { return clearAllPending || !dirty.empty() || readyRejections > 0 || strayKeys > 0; }
    // Changes since the last commit (writes, deletions and rejected rows), for the report of what was not saved.
    size_t UncommittedCount() const { return dirty.size() + rejections.size() + (clearAllPending ? 1 : 0); }
    // Writes every change since the last commit in one transaction; nothing to do when nothing changed (but to see
    // that the place is still there). A failed commit is logged every time, rolled back, and kept for the next try:
    // returns false.
    bool Commit();
    // Commits now and makes the place durable, so the values survive a power loss too.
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
    // Loads the place; the reason it is no valid store, or nothing when it loaded.
    std::optional<std::string> TryLoad();
    template <typename T>
    const T* Find(std::string_view key, PrefKind wanted) const;
    Entry& Write(std::string_view key);
    void LoadRow(const PrefsRow& row);
    void MakeReady(Rejection& rejection);
    void LogRejections();
    void WriteRejections();
    void WriteRows();
    // Starts the place anew after it was lost and marks every value to be written; false, after logging why, when it
    // cannot.
    bool Rewrite(const std::string& lost);

    std::filesystem::path path;
    std::unique_ptr<PrefsFile> file;
    Entries entries;
    std::vector<Entries::value_type*> dirty;
    StringMap<Rejection> rejections;
    size_t readyRejections = 0;
    // Rows whose key is no text: set aside as a group at the next commit.
    size_t strayKeys = 0;
    StringMap<bool> pacedKeys;
    bool clearAllPending = false;
    bool commitFailing = false;
    bool due = false;
};

}  // namespace engine
