// Opening, validating and loading the store's file, the in-memory copy with its dirty list, and the one-transaction
// commit.
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/text/NumberText.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

constexpr const char* CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view ExpectedColumns = "key TEXT PRIMARY KEY, kind INTEGER, value";
constexpr const char* CreateRejected =
    "CREATE TABLE IF NOT EXISTS prefs_rejected(key, kind, value, reason TEXT, used TEXT, rejected_at TEXT)";
constexpr std::string_view RejectedColumns = "key, kind, value, reason TEXT, used TEXT, rejected_at TEXT";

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

// A stored value as the log shows it: numbers in their shortest exact text, text quoted (the start of a long one), a
// blob by its size.
std::string Describe(const SqliteStatement& rows, int column) {
    switch (rows.ColumnType(column)) {
        case SqliteType::Integer:
            return FormatInt64(rows.ColumnInt(column));
        case SqliteType::Float:
            return ShortestText(rows.ColumnDouble(column));
        case SqliteType::Text: {
            constexpr size_t Shown = 60;
            const std::string_view text = rows.ColumnText(column);
            return "\"" + std::string(text.substr(0, Shown)) + (text.size() > Shown ? "...\"" : "\"");
        }
        case SqliteType::Blob:
            return Format("a blob of {0} bytes", rows.ColumnBytes(column));
        case SqliteType::Null:
            return "null";
    }
    return "?";
}

std::string Describe(const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return FormatInt64(*number);
    if (const auto* real = std::get_if<float>(&value)) return ShortestText(*real);
    return "\"" + std::get<std::string>(value) + "\"";
}

// A row read from the file: the value it gives (none when dropped) and, when the row did not fit as it was, why.
struct DecodedRow {
    std::optional<PrefValue> value;
    std::string_view problem;
};

PrefValue ClampedInt(int64_t number) {
    return PrefValue(std::in_place_index<0>, static_cast<int32_t>(std::clamp<int64_t>(
                                                 number, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max())));
}

DecodedRow DecodeInt(const SqliteStatement& rows) {
    constexpr int64_t Low = std::numeric_limits<int32_t>::min();
    constexpr int64_t High = std::numeric_limits<int32_t>::max();
    const auto clamped = ClampedInt;
    switch (rows.ColumnType(2)) {
        case SqliteType::Integer: {
            const int64_t number = rows.ColumnInt(2);
            if (number >= Low && number <= High) return {clamped(number), {}};
            return {clamped(number), "lies outside the 32-bit range of an int"};
        }
        case SqliteType::Float: {
            const double real = rows.ColumnDouble(2);
            if (!std::isfinite(real) || real != std::trunc(real)) return {std::nullopt, "is no whole number"};
            if (real >= static_cast<double>(Low) && real <= static_cast<double>(High))
                return {clamped(static_cast<int64_t>(real)), {}};
            return {clamped(real < 0 ? Low - 1 : High + 1), "lies outside the 32-bit range of an int"};
        }
        default:
            return {std::nullopt, "is no number where an int is stored"};
    }
}

DecodedRow DecodeFloat(const SqliteStatement& rows) {
    constexpr double Largest = std::numeric_limits<float>::max();
    switch (rows.ColumnType(2)) {
        case SqliteType::Null:
            return {PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN()), {}};
        case SqliteType::Float: {
            const double real = rows.ColumnDouble(2);
            if (!std::isfinite(real) || std::fabs(real) <= Largest)
                return {PrefValue(std::in_place_index<1>, static_cast<float>(real)), {}};
            return {PrefValue(std::in_place_index<1>, static_cast<float>(std::copysign(Largest, real))),
                    "lies outside the range of a float"};
        }
        case SqliteType::Integer: {
            // Every int64 lies within the float range; the conversion back is exact below 2^63.
            const int64_t number = rows.ColumnInt(2);
            const float real = static_cast<float>(number);
            const bool exact = std::fabs(real) < 0x1p63f && static_cast<int64_t>(real) == number;
            return {PrefValue(std::in_place_index<1>, real), exact ? std::string_view() : "has no exact float"};
        }
        default:
            return {std::nullopt, "is no number where a float is stored"};
    }
}

DecodedRow DecodeString(const SqliteStatement& rows) {
    switch (rows.ColumnType(2)) {
        case SqliteType::Text:
            return {PrefValue(std::in_place_index<2>, rows.ColumnText(2)), {}};
        case SqliteType::Integer:
            return {PrefValue(std::in_place_index<2>, FormatInt64(rows.ColumnInt(2))), {}};
        case SqliteType::Float:
            return {PrefValue(std::in_place_index<2>, ShortestText(rows.ColumnDouble(2))), {}};
        default:
            return {std::nullopt, "is no text where a string is stored"};
    }
}

// The column types are read before any conversion, which would change them.
DecodedRow DecodeRow(const SqliteStatement& rows) {
    if (rows.ColumnType(1) == SqliteType::Integer) {
        switch (rows.ColumnInt(1)) {
            case static_cast<int64_t>(PrefKind::Int):
                return DecodeInt(rows);
            case static_cast<int64_t>(PrefKind::Float):
                return DecodeFloat(rows);
            case static_cast<int64_t>(PrefKind::String):
                return DecodeString(rows);
            default:
                break;
        }
    }
    return {std::nullopt, "has a kind that is none of 0 (int), 1 (float) and 2 (string)"};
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

// "name TYPE PRIMARY KEY, ..." of a table's columns.
std::string Columns(const SqliteDatabase& db, std::string_view table) {
    SqliteStatement columns(db, Format("SELECT name, upper(type), pk FROM pragma_table_info('{0}') ORDER BY cid", table));
    std::string found;
    while (columns.Step()) {
        if (!found.empty()) found += ", ";
        found += columns.ColumnText(0);
        if (!columns.ColumnText(1).empty()) (found += ' ') += columns.ColumnText(1);
        if (columns.ColumnInt(2) != 0) found += " PRIMARY KEY";
    }
    return found;
}

// True when the prefs table is there and has the expected columns, false for an empty database.
bool CheckSchema(const SqliteDatabase& db) {
    SqliteStatement objects(db,
                            "SELECT count(*), sum(type = 'table' AND name = 'prefs'), "
                            "sum(type = 'table' AND name = 'prefs_rejected') FROM sqlite_schema");
    objects.Step();
    const int64_t total = objects.ColumnInt(0);
    const bool hasTable = objects.ColumnInt(1) == 1;
    const bool hasRejected = objects.ColumnInt(2) == 1;
    if (total == 0) return false;
    if (!hasTable) throw InvalidStore("it has no prefs table");
    if (const std::string found = Columns(db, "prefs"); found != ExpectedColumns)
        throw InvalidStore(Format("its prefs table has the columns ({0}) instead of ({1})", found, ExpectedColumns));
    if (hasRejected)
        if (const std::string found = Columns(db, "prefs_rejected"); found != RejectedColumns)
            throw InvalidStore(
                Format("its prefs_rejected table has the columns ({0}) instead of ({1})", found, RejectedColumns));
    if (total != (hasRejected ? 2 : 1)) throw InvalidStore("it holds other tables or indexes besides prefs");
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

namespace {

// No write permission for anyone counts as read-only even for a user whom the system would let write anyway.
bool Writable(const std::filesystem::path& place) {
    struct stat status {};
    if (stat(place.c_str(), &status) != 0) return errno == ENOENT;
    return access(place.c_str(), W_OK) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storePath) : path(std::move(storePath)) {
    if (path.empty()) throw PrefsError("The preference store's path is empty. Name a file, or leave the option out.");
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    std::filesystem::create_directories(folder, error);
    if (error)
        throw PrefsError(
            Format("Cannot create the folder {0} for the preference store {1}: {2}. Check its permissions, or choose "
                   "another file.",
                   folder.string(), path.string(), error.message()));
    // Links and ".." lead to one file, and so to one lock.
    file = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error)
        throw PrefsError(Format("Cannot find where the preference store {0} leads: {1}. Check the path.",
                                path.string(), error.message()));
    if (std::filesystem::is_directory(file, error))
        throw PrefsError(Format("The preference store {0} is a folder, not a file. Name a file, for example {1}.",
                                path.string(), (path / "prefs.sqlite3").string()));
    if (!Writable(file.parent_path()))
        throw PrefsError(Format("The folder {0} of the preference store {1} is read-only. Make it writable, or choose "
                                "another file.",
                                file.parent_path().string(), path.string()));
    if (!Writable(file))
        throw PrefsError(Format("The preference store {0} is read-only, so nothing could be saved. Make it writable "
                                "(chmod u+w), or choose another file.",
                                path.string()));
    std::filesystem::path lockPath = file;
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
    for (auto& [key, rejection] : rejections)
        MakeReady(rejection);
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
                Format("Cannot open the preference store {0}: {1}. To fix it, {2}.", path.string(), error.what(),
                       error.Remedy()));
        reason = error.what();
    }
    statements.reset();
    db.reset();
    entries.clear();
    rejections.clear();
    readyRejections = 0;
    strayKeys = 0;
    return reason;
}

// Nothing is written before everything is checked, so an invalid file is moved aside with its contents as found.
void PreferenceStore::Load() {
    CheckHeader(file);
    db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWriteCreate);
    CheckIntegrity(*db);
    const bool hasTable = CheckSchema(*db);
    if (hasTable) {
        SqliteStatement rows(*db, "SELECT key, kind, value FROM prefs");
        while (rows.Step())
            LoadRow(rows);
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

void PreferenceStore::LoadRow(const SqliteStatement& rows) {
    if (rows.ColumnType(0) != SqliteType::Text) {
        ++strayKeys;
        return;
    }
    std::string key(rows.ColumnText(0));
    DecodedRow row = DecodeRow(rows);
    if (!row.problem.empty())
        rejections.emplace(key, Rejection{Format("{0} of kind {1}", Describe(rows, 2), Describe(rows, 1)),
                                          std::string(row.problem), row.value ? Describe(*row.value) : std::string()});
    if (row.value) entries.emplace(std::move(key), Entry{std::move(*row.value)});
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::string from = file.string();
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

void PreferenceStore::Reject(std::string_view key, std::string_view reason, std::string_view used) {
    auto found = rejections.find(key);
    if (found == rejections.end()) {
        const auto entry = entries.find(key);
        const std::string stored =
            entry == entries.end() || entry->second.deleted ? std::string("nothing") : Describe(entry->second.value);
        found = rejections.emplace(std::string(key), Rejection{stored, {}, {}}).first;
    }
    if (!reason.empty()) found->second.reason = reason;
    found->second.used = used;
    MakeReady(found->second);
}

void PreferenceStore::MakeReady(Rejection& rejection) {
    if (rejection.ready) return;
    rejection.ready = true;
    ++readyRejections;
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
    if (!rejections.empty())
        if (const auto rejected = rejections.find(key); rejected != rejections.end()) MakeReady(rejected->second);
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
    for (auto& [key, rejection] : rejections)
        MakeReady(rejection);
    entries.clear();
    dirty.clear();
    clearAllPending = true;
}

bool PreferenceStore::Commit() {
    if (!HasUncommittedChanges()) return true;
    LogRejections();
    try {
        statements->begin.Run();
        try {
            WriteRejections();
            WriteRows();
            statements->commit.Run();
        } catch (const SqliteError&) {
            // SQLite ends the transaction itself after some failures; then there is nothing left to roll back.
            if (db->InTransaction()) statements->rollback.Run();
            throw;
        }
    } catch (const SqliteError& error) {
        Log::Error(Format("Could not save the preferences to {0}: {1}. The changes stay in memory and are tried again "
                          "at every commit; to fix it, {2}.",
                          path.string(), error.what(),
                          error.Remedy().empty() ? std::string_view("check the file") : error.Remedy()));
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
    std::erase_if(rejections, [](const auto& item) { return item.second.ready; });
    readyRejections = 0;
    strayKeys = 0;
    clearAllPending = false;
    if (commitFailing) Log::Info(Format("The preferences are saved to {0} again.", path.string()));
    commitFailing = false;
    return true;
}

void PreferenceStore::LogRejections() {
    for (auto& [key, rejection] : rejections) {
        if (!rejection.ready || rejection.logged) continue;
        rejection.logged = true;
        Log::Error(Format("Preference \"{0}\" holds {1}, which {2}; {3} is used instead. The stored row is kept in the "
                          "table prefs_rejected of {4}.",
                          key, rejection.stored, rejection.reason.empty() ? "its owner cannot use" : rejection.reason,
                          rejection.used.empty() ? std::string_view("its default") : rejection.used, path.string()));
    }
    if (strayKeys > 0 && !commitFailing)
        Log::Error(Format("{0} rows of the preference store {1} have a key that is no text; they are moved to the table "
                          "prefs_rejected.",
                          strayKeys, path.string()));
}

// Each rejected row is copied as it is in the file, then replaced by what its owner uses, or deleted.
void PreferenceStore::WriteRejections() {
    if (readyRejections == 0 && strayKeys == 0) return;
    db->Execute(CreateRejected);
    const std::string now = Timestamp(WallClock::Now());
    SqliteStatement keep(*db,
                         "INSERT INTO prefs_rejected SELECT key, kind, value, ?2, ?3, ?4 FROM prefs WHERE key = ?1");
    for (const auto& [key, rejection] : rejections) {
        if (!rejection.ready) continue;
        keep.BindText(1, key);
        keep.BindText(2, rejection.reason);
        keep.BindText(3, rejection.used);
        keep.BindText(4, now);
        keep.Run();
        const auto entry = entries.find(key);
        if (entry == entries.end() || entry->second.deleted) {
            statements->erase.BindText(1, key);
            statements->erase.Run();
        } else {
            Upsert(key, entry->second.value);
        }
    }
    if (strayKeys == 0) return;
    SqliteStatement keepStray(*db,
                              "INSERT INTO prefs_rejected SELECT key, kind, value, 'has a key that is no text', '', ?1 "
                              "FROM prefs WHERE typeof(key) != 'text'");
    keepStray.BindText(1, now);
    keepStray.Run();
    db->Execute("DELETE FROM prefs WHERE typeof(key) != 'text'");
}

// NaN binds as NULL (SQLite's choice), which reads back as NaN.
void PreferenceStore::Upsert(std::string_view key, const PrefValue& value) {
    SqliteStatement& upsert = statements->upsert;
    upsert.BindText(1, key);
    upsert.BindInt(2, static_cast<int64_t>(value.index()));
    if (const auto* number = std::get_if<int32_t>(&value)) upsert.BindInt(3, *number);
    if (const auto* real = std::get_if<float>(&value)) upsert.BindDouble(3, *real);
    if (const auto* text = std::get_if<std::string>(&value)) upsert.BindText(3, *text);
    upsert.Run();
}

void PreferenceStore::WriteRows() {
    if (clearAllPending) statements->eraseAll.Run();
    for (const Entries::value_type* item : dirty) {
        const Entry& entry = item->second;
        if (entry.deleted) {
            statements->erase.BindText(1, item->first);
            statements->erase.Run();
            continue;
        }
        Upsert(item->first, entry.value);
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
