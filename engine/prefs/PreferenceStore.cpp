// Opening, validating and loading the store's file, the in-memory copy with its dirty list, and the one-transaction
// commit.
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

constexpr const char* CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view ExpectedColumns = "key TEXT PRIMARY KEY, kind INTEGER, value";

// The file opened as a SQLite database but is not a store of this shape; the message says what is wrong.
class InvalidStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "Int";
        case PrefKind::Float:
            return "Float";
        case PrefKind::String:
            return "String";
    }
    return "?";
}

std::string_view TypeName(SqliteType type) {
    switch (type) {
        case SqliteType::Integer:
            return "an integer";
        case SqliteType::Float:
            return "a real";
        case SqliteType::Text:
            return "text";
        case SqliteType::Blob:
            return "a blob";
        case SqliteType::Null:
            return "null";
    }
    return "?";
}

// The value of the current row, or nothing when it holds no value of its kind. The column types are read before any
// conversion, which would change them.
std::optional<PrefValue> DecodeValue(const SqliteStatement& rows) {
    const SqliteType type = rows.ColumnType(2);
    if (rows.ColumnType(1) != SqliteType::Integer) return std::nullopt;
    const int64_t kind = rows.ColumnInt(1);
    if (kind == static_cast<int64_t>(PrefKind::Int) && type == SqliteType::Integer) {
        const int64_t number = rows.ColumnInt(2);
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return PrefValue(std::in_place_index<0>, static_cast<int32_t>(number));
    }
    if (kind == static_cast<int64_t>(PrefKind::Float) && type == SqliteType::Null)
        return PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN());
    if (kind == static_cast<int64_t>(PrefKind::Float) && type == SqliteType::Float) {
        const double real = rows.ColumnDouble(2);
        if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) return std::nullopt;
        return PrefValue(std::in_place_index<1>, static_cast<float>(real));
    }
    if (kind == static_cast<int64_t>(PrefKind::String) && type == SqliteType::Text)
        return PrefValue(std::in_place_index<2>, rows.ColumnText(2));
    return std::nullopt;
}

// SQLite takes a file's -wal and -shm over as soon as it opens the file, so a file that is no database at all is told
// by its first bytes, before SQLite sees it, and is moved aside exactly as it was found.
void CheckHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    const std::string_view start(header, static_cast<size_t>(file.gcount()));
    if (!start.empty() && start != std::string_view("SQLite format 3\0", sizeof header))
        throw InvalidStore("it is no SQLite database (it does not start with \"SQLite format 3\")");
}

void CheckIntegrity(const SqliteDatabase& db) {
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.Step()) throw InvalidStore("the integrity check returned nothing");
    std::string_view verdict = check.ColumnText(0);
    if (verdict == "ok") return;
    // The report lists every damaged page under a "*** in database main ***" line; the first one says enough.
    constexpr std::string_view Banner = "*** in database main ***\n";
    if (verdict.substr(0, Banner.size()) == Banner) verdict.remove_prefix(Banner.size());
    const size_t end = verdict.find('\n');
    throw InvalidStore(Format("the integrity check failed: {0}{1}", verdict.substr(0, end),
                              end == std::string_view::npos ? "" : " (and more)"));
}

// True when the prefs table is there and has the expected columns, false for an empty database.
bool CheckSchema(const SqliteDatabase& db) {
    SqliteStatement objects(db, "SELECT count(*), sum(type = 'table' AND name = 'prefs') FROM sqlite_schema");
    objects.Step();
    const int64_t total = objects.ColumnInt(0);
    const bool hasTable = objects.ColumnInt(1) == 1;
    if (total == 0) return false;
    if (!hasTable) throw InvalidStore("it has no prefs table");

    SqliteStatement columns(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::string found;
    while (columns.Step()) {
        if (!found.empty()) found += ", ";
        found += columns.ColumnText(0);
        if (!columns.ColumnText(1).empty()) (found += ' ') += columns.ColumnText(1);
        if (columns.ColumnInt(2) != 0) found += " PRIMARY KEY";
    }
    if (found != ExpectedColumns)
        throw InvalidStore(Format("its prefs table has the columns ({0}) instead of ({1})", found, ExpectedColumns));
    if (total != 1) throw InvalidStore("it holds other tables or indexes besides prefs");
    return true;
}

std::string Timestamp(int64_t ticks) {
    const CivilDate date = DateTime::DateOf(ticks);
    const int64_t second =
        (ticks % DateTime::TicksPerDay + DateTime::TicksPerDay) % DateTime::TicksPerDay / DateTime::TicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", date.year, date.month, date.day,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

bool AnyExists(const std::string& base) {
    std::error_code ignored;
    return std::filesystem::exists(base, ignored) || std::filesystem::exists(base + "-wal", ignored) ||
           std::filesystem::exists(base + "-shm", ignored);
}

// Renames without ever replacing `to`; false when `to` exists.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    throw PrefsError(
        Format("Cannot move the invalid preference store file {0} aside to {1}: {2}. Move or delete it by hand, then "
               "start again.",
               from, to, std::error_code(errno, std::generic_category()).message()));
}

}  // namespace

PreferenceStore::Statements::Statements(const SqliteDatabase& db)
    : begin(db, "BEGIN IMMEDIATE"),
      commit(db, "COMMIT"),
      rollback(db, "ROLLBACK"),
      upsert(db,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = "
             "excluded.kind, value = excluded.value"),
      erase(db, "DELETE FROM prefs WHERE key = ?1"),
      eraseAll(db, "DELETE FROM prefs") {}

PreferenceStore::PreferenceStore(std::filesystem::path storePath) : path(std::move(storePath)) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw PrefsError(
            Format("Cannot create the folder {0} for the preference store {1}: {2}. Check its permissions, or choose "
                   "another file.",
                   path.parent_path().string(), path.string(), error.message()));
    std::filesystem::path lockPath = path;
    lockPath += ".lock";
    switch (lock.Acquire(lockPath, error)) {
        case FileLock::Result::Acquired:
            break;
        case FileLock::Result::HeldElsewhere:
            throw PrefsLockedError(
                Format("The preference store {0} is already open: another running game, or another store in this one, "
                       "holds {1}. Close the other game first, or give this one another file.",
                       path.string(), lockPath.string()));
        case FileLock::Result::Failed:
            throw PrefsError(
                Format("Cannot lock the preference store {0} through {1}: {2}. Check that its folder can be written.",
                       path.string(), lockPath.string(), error.message()));
    }
    if (const auto reason = TryLoad()) {
        MoveAside(*reason);
        if (const auto again = TryLoad())
            throw PrefsError(
                Format("The new preference store {0} is not valid either ({1}). Check the folder's file system.",
                       path.string(), *again));
    }
}

PreferenceStore::~PreferenceStore() {
    Commit();
}

std::optional<std::string> PreferenceStore::TryLoad() {
    std::string reason;
    try {
        Load();
        return std::nullopt;
    } catch (const InvalidStore& invalid) {
        reason = invalid.what();
    } catch (const SqliteError& error) {
        if (!error.MeansInvalidFile())
            throw PrefsError(
                Format("Cannot open the preference store {0}: {1}. Check that the file and its folder can be read and "
                       "written.",
                       path.string(), error.what()));
        reason = error.what();
    }
    statements.reset();
    db.reset();
    entries.clear();
    return reason;
}

// Nothing is written before everything is checked, so an invalid file is moved aside with its contents as found.
void PreferenceStore::Load() {
    CheckHeader(path);
    db = std::make_unique<SqliteDatabase>(path, SqliteDatabase::Mode::ReadWriteCreate);
    CheckIntegrity(*db);
    const bool hasTable = CheckSchema(*db);
    if (hasTable) {
        SqliteStatement rows(*db, "SELECT key, kind, value FROM prefs");
        while (rows.Step()) {
            if (rows.ColumnType(0) != SqliteType::Text) throw InvalidStore("a row's key is not text");
            std::optional<PrefValue> value = DecodeValue(rows);
            if (!value)
                throw InvalidStore(
                    Format("the row of key \"{0}\" has kind {1} and holds {2}, which is no int (kind 0, 32-bit "
                           "integer), float (kind 1, real) or string (kind 2, text)",
                           rows.ColumnText(0), rows.ColumnText(1), TypeName(rows.ColumnType(2))));
            entries.emplace(std::string(rows.ColumnText(0)), Entry{std::move(*value)});
        }
    }
    {
        SqliteStatement journal(*db, "PRAGMA journal_mode=WAL");
        if (!journal.Step() || journal.ColumnText(0) != "wal")
            throw PrefsError(Format(
                "The preference store {0} cannot use a write-ahead journal. Put it on a local disk.", path.string()));
    }
    db->Execute("PRAGMA synchronous=NORMAL");
    if (!hasTable) db->Execute(CreateTable);
    statements = std::make_unique<Statements>(*db);
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::string from = path.string();
    const std::string stamped = from + ".corrupt-" + Timestamp(WallClock::Now());
    for (int attempt = 1;; ++attempt) {
        const std::string aside = attempt == 1 ? stamped : Format("{0}-{1}", stamped, attempt);
        if (AnyExists(aside) || !RenameNoReplace(from, aside)) continue;
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (std::filesystem::exists(from + suffix, ignored)) RenameNoReplace(from + suffix, aside + suffix);
        }
        Log::Error(
            Format("The preference store {0} is not a valid store: {1}. It was moved to {2}, where it is kept to "
                   "inspect or repair, and an empty store was started.",
                   from, reason, aside));
        return;
    }
}

template <typename T>
const T* PreferenceStore::Find(std::string_view key, PrefKind wanted) const {
    const auto found = entries.find(key);
    if (found == entries.end() || found->second.deleted) return nullptr;
    if (const T* value = std::get_if<T>(&found->second.value)) return value;
    const PrefKind held = static_cast<PrefKind>(found->second.value.index());
    Log::Warning(
        Format("Preference \"{0}\" holds {1} but was read with Get{2}; the default was returned. Read it with Get{1}, "
               "or write it with Set{2} first.",
               key, KindName(held), KindName(wanted)));
    return nullptr;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Find<int32_t>(key, PrefKind::Int);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key, PrefKind::Float);
    return value ? *value : defaultValue;
}

std::string_view PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key, PrefKind::String);
    return value ? std::string_view(*value) : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const auto found = entries.find(key);
    return found != entries.end() && !found->second.deleted;
}

PreferenceStore::Entry& PreferenceStore::Write(std::string_view key) {
    auto found = entries.find(key);
    if (found == entries.end()) found = entries.emplace(std::string(key), Entry{}).first;
    Entry& entry = found->second;
    entry.deleted = false;
    if (!entry.dirty) {
        entry.dirty = true;
        dirty.push_back(&*found);
    }
    return entry;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Write(key).value.emplace<int32_t>(value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key).value.emplace<float>(value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Entry& entry = Write(key);
    if (std::string* text = std::get_if<std::string>(&entry.value))
        text->assign(value);
    else
        entry.value.emplace<std::string>(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!HasKey(key)) return;
    Write(key).deleted = true;
}

void PreferenceStore::DeleteAll() {
    entries.clear();
    dirty.clear();
    clearAllPending = true;
}

bool PreferenceStore::Commit() {
    if (!HasUncommittedChanges()) return true;
    try {
        statements->begin.Run();
        try {
            WriteRows();
            statements->commit.Run();
        } catch (const SqliteError&) {
            // SQLite ends the transaction itself after some failures; then there is nothing left to roll back.
            if (db->InTransaction()) statements->rollback.Run();
            throw;
        }
    } catch (const SqliteError& error) {
        if (!commitFailing)
            Log::Error(
                Format("Could not save the preferences to {0}: {1}. The changes stay in memory and are tried again at "
                       "every commit; free some disk space or check the file's permissions.",
                       path.string(), error.what()));
        commitFailing = true;
        return false;
    }
    for (Entries::value_type* item : dirty) {
        if (item->second.deleted)
            entries.erase(entries.find(item->first));
        else
            item->second.dirty = false;
    }
    dirty.clear();
    clearAllPending = false;
    if (commitFailing) Log::Info(Format("The preferences are saved to {0} again.", path.string()));
    commitFailing = false;
    return true;
}

// NaN binds as NULL (SQLite's choice), which reads back as NaN.
void PreferenceStore::WriteRows() {
    if (clearAllPending) statements->eraseAll.Run();
    for (const Entries::value_type* item : dirty) {
        const Entry& entry = item->second;
        if (entry.deleted) {
            statements->erase.BindText(1, item->first);
            statements->erase.Run();
            continue;
        }
        SqliteStatement& upsert = statements->upsert;
        upsert.BindText(1, item->first);
        upsert.BindInt(2, static_cast<int64_t>(entry.value.index()));
        if (const auto* number = std::get_if<int32_t>(&entry.value)) upsert.BindInt(3, *number);
        if (const auto* real = std::get_if<float>(&entry.value)) upsert.BindDouble(3, *real);
        if (const auto* text = std::get_if<std::string>(&entry.value)) upsert.BindText(3, *text);
        upsert.Run();
    }
}

bool PreferenceStore::Save() {
    if (!Commit()) return false;
    try {
        db->Checkpoint();
    } catch (const SqliteError& error) {
        Log::Error(
            Format("Could not copy the journal of the preference store {0} into the file: {1}. The values are "
                   "committed and are copied when the game closes.",
                   path.string(), error.what()));
        return false;
    }
    return true;
}

}  // namespace engine
