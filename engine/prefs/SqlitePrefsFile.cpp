// Opening, checking, loading and writing the store's SQLite file, and moving an invalid one aside.
#include "engine/prefs/SqlitePrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/files/FileKind.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStamp.h"
#include "engine/text/Excerpt.h"
#include "engine/text/Format.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

// Keeps typed preference rows in one SQLite file. The constructor resolves the path, checks that
// folder and file can be written and takes the lock; Load then opens and checks the file, hands
// its rows to the callback and prepares the write statements, or returns why the file is invalid.
// After such a reason MoveAside renames the file away, and another Load builds an empty store
// under the old name. The writing methods share the connection and statements of a successful Load
// and go between Begin and End, with Cancel to undo them.
constexpr const char* CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// Has to equal, letter for letter, what Columns builds from the table made by CreateTable. NOT
// NULL is absent because Columns does not read it.
constexpr std::string_view ExpectedColumns = "key TEXT PRIMARY KEY, kind INTEGER, value";
// The first three columns have no type, so SQLite converts nothing and a copied key, kind or value
// keeps the storage class it had in prefs. There is no primary key either, so one key can be
// rejected many times.
constexpr const char* CreateRejected =
    "CREATE TABLE IF NOT EXISTS prefs_rejected(key, kind, value, reason TEXT, used TEXT, rejected_at TEXT)";
constexpr std::string_view RejectedColumns = "key, kind, value, reason TEXT, used TEXT, rejected_at TEXT";

// The file opened as a SQLite database but is not a store of this shape; the message says what is wrong.
class InvalidStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Carries a column over in the type it was stored with, even one this store never writes, and
// leaves the judgement to the receiver of the row. Of a blob only the size is kept; a NULL leaves
// the cell as constructed.
PrefsCell CellOf(const SqliteStatement& rows, int column) {
    PrefsCell cell;
    switch (rows.ColumnType(column)) {
        case SqliteType::Integer:
            cell.type = PrefsCell::Type::Integer;
            cell.integer = rows.ColumnInt(column);
            break;
        case SqliteType::Float:
            cell.type = PrefsCell::Type::Float;
            cell.real = rows.ColumnDouble(column);
            break;
        case SqliteType::Text:
            cell.type = PrefsCell::Type::Text;
            cell.text = rows.ColumnText(column);
            break;
        case SqliteType::Blob:
            cell.type = PrefsCell::Type::Blob;
            cell.bytes = rows.ColumnBytes(column);
            break;
        case SqliteType::Null:
            break;
    }
    return cell;
}

// SQLite takes a file's -wal and -shm over as soon as it opens the file, so a file that is no database at all is told
// by its first bytes, before SQLite sees it, and is moved aside exactly as it was found.
void CheckHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    const std::string_view start(header, static_cast<size_t>(file.gcount()));
    // A missing or empty file reads 0 bytes and passes, since SQLite makes a new database of it. A
    // file of 5 bytes is compared as those 5 and refused. The signature is 15 characters and a
    // NUL, 16 bytes in all, hence the explicit length.
    if (!start.empty() && start != std::string_view("SQLite format 3\0", sizeof header))
        throw InvalidStore("it is no SQLite database (it does not start with \"SQLite format 3\")");
}

void CheckIntegrity(const SqliteDatabase& db) {
    // quick_check leaves out the comparison of indexes with their tables, which makes it faster
    // than integrity_check. A sound file gives the single row "ok", so reading the first row is
    // enough.
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.Step()) throw InvalidStore("the integrity check returned nothing");
    std::string_view verdict = check.ColumnText(0);
    if (verdict == "ok") return;
    // The report lists every damaged page under a "*** in database main ***" line; the first one says enough.
    constexpr std::string_view Banner = "*** in database main ***\n";
    // Without the banner the message would show only that line. A report of "banner, A, B" on
    // three lines becomes "A (and more)", while one that ends after A becomes plain "A".
    if (verdict.substr(0, Banner.size()) == Banner) verdict.remove_prefix(Banner.size());
    const size_t end = verdict.find('\n');
    throw InvalidStore(Format("the integrity check failed: {0}{1}", verdict.substr(0, end),
                              end == std::string_view::npos ? "" : " (and more)"));
}

// "name TYPE PRIMARY KEY, ..." of a table's columns.
std::string Columns(const SqliteDatabase& db, std::string_view table) {
    // The type is put in upper case so that a table declared with "text" matches too. A column
    // without a type adds only its name, as value does in ExpectedColumns.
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
    // One row answers all three questions. In an empty database sum gives NULL, which ColumnInt
    // reads as 0, so the total is tested before the missing table is.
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
    // A WITHOUT ROWID table has no separate entry for its primary key, so a proper store counts 1,
    // or 2 with prefs_rejected. An ordinary table with a text primary key adds an automatic index,
    // which raises the total and is refused here.
    if (total != (hasRejected ? 2 : 1)) throw InvalidStore("it holds other tables or indexes besides prefs");
    return true;
}

// Tests all three names, so that a journal left over from an earlier move also makes a name count
// as taken. A failed lookup counts as absent.
bool AnyExists(const std::string& base) {
    std::error_code ignored;
    return std::filesystem::exists(base, ignored) || std::filesystem::exists(base + "-wal", ignored) ||
           std::filesystem::exists(base + "-shm", ignored);
}

// Renames without ever replacing `to`; false when `to` exists.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel tests for the target and renames in one step, so no file created in between can
    // be overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    throw PrefsError(
        Format("Cannot move the invalid preference store file {0} aside to {1}: {2}. Move or delete it by hand, then "
               "start again.",
               from, to, std::error_code(errno, std::generic_category()).message()));
}

// No write permission for anyone counts as read-only even for a user whom the system would let write anyway.
bool Writable(const std::filesystem::path& place) {
    struct stat status {};
    // A file that does not exist yet passes, since SQLite will create it; any other failure to
    // look it up counts as not writable.
    if (stat(place.c_str(), &status) != 0) return errno == ENOENT;
    return access(place.c_str(), W_OK) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A peer's brief transaction (a backup, a database tool's quick look) is waited for this long.
constexpr int BusyMilliseconds = 250;

PrefsLockedError HeldByAnotherProgram(const std::string& name) {
    return PrefsLockedError(
        Format("The preference store {0} is locked by another program (a database tool, or a copy of the game that "
               "does not use its lock file). Close that program, then start the game again.",
               name));
}

// SQLite opens paths of a bounded length (with "-journal" or "-wal" after them), and file systems bound each name.
void CheckLength(const std::filesystem::path& path, const std::string& name) {
    const size_t longest = SqliteDatabase::LongestPath() - std::string_view("-journal").size();
    bool nameTooLong = false;
    for (const std::filesystem::path& part : path)
        nameTooLong = nameTooLong || part.native().size() > NAME_MAX;
    if (path.native().size() <= longest && !nameTooLong) return;
    throw PrefsError(Format("The preference store's path {0} is too long: the game opens paths of up to {1} "
                            "characters, each name between two \"/\" up to {2}. Choose a shorter path.",
                            name, longest, NAME_MAX));
}

// A store is a regular file (or a link to one); anything else is refused without opening it, so that a FIFO cannot
// block the start and a device gets no lock file beside it.
void CheckKind(const std::filesystem::path& file, const std::filesystem::path& given, const std::string& name) {
    const FileKind found = KindOfFile(file);
    if (found.Missing() || found.Regular()) return;
    if (found.kind == FileKind::Kind::Folder)
        throw PrefsError(Format("The preference store {0} is a folder, not a file. Name a file, for example {1}.",
                                name, Excerpt((given / "prefs.sqlite3").string())));
    throw PrefsError(Format("The preference store {0} is {1}, not a regular file, so it cannot hold a save. Name a "
                            "regular file, or a path where none exists yet.",
                            name, found.what));
}

}  // namespace

// Prepared once and reused for each write. The prefs table must exist by then, or preparing upsert
// and the deletes would fail. BEGIN IMMEDIATE takes the write lock at once, so a conflict with
// another writer shows at Begin and not halfway through the rows.
SqlitePrefsFile::Statements::Statements(const SqliteDatabase& db)
    : begin(db, "BEGIN IMMEDIATE"),
      commit(db, "COMMIT"),
      rollback(db, "ROLLBACK"),
      upsert(db,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = "
             "excluded.kind, value = excluded.value"),
      erase(db, "DELETE FROM prefs WHERE key = ?1"),
      eraseAll(db, "DELETE FROM prefs") {}

SqlitePrefsFile::SqlitePrefsFile(const std::filesystem::path& path) : given(path), name(Excerpt(path.string())) {
    Claim(path);
}

void SqlitePrefsFile::Claim(const std::filesystem::path& path) {
    std::error_code error;
    CheckLength(std::filesystem::absolute(path, error), name);
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    std::filesystem::create_directories(folder, error);
    if (error)
        throw PrefsError(
            Format("Cannot create the folder {0} for the preference store {1}: {2}. Check its permissions, or choose "
                   "another file.",
                   Excerpt(folder.string()), name, error.message()));
    // Links and ".." lead to one file, and so to one lock.
    file = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error)
        throw PrefsError(Format("Cannot find where the preference store {0} leads: {1}. Check the path.",
                                name, error.message()));
    CheckLength(file, name);
    CheckKind(file, path, name);
    if (!Writable(file.parent_path()))
        throw PrefsError(Format("The folder {0} of the preference store {1} is read-only. Make it writable, or choose "
                                "another file.",
                                Excerpt(file.parent_path().string()), name));
    if (!Writable(file))
        throw PrefsError(Format("The preference store {0} is read-only, so nothing could be saved. Make it writable "
                                "(chmod u+w), or choose another file.",
                                name));
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    if (lock.Holds(lockPath)) return;
    switch (lock.Acquire(lockPath, error)) {
        case FileLock::Result::Acquired:
            break;
        case FileLock::Result::HeldElsewhere:
            throw PrefsLockedError(
                Format("The preference store {0} is already open: another running game, or another store in this one, "
                       "holds {1}. Close the other game first, or give this one another file.",
                       name, Excerpt(lockPath.string())));
        case FileLock::Result::Failed:
            throw PrefsError(
                Format("Cannot lock the preference store {0} through {1}: {2}. Check that its folder can be written.",
                       name, Excerpt(lockPath.string()), error.message()));
    }
}

std::optional<std::string> SqlitePrefsFile::Load(const std::function<void(const PrefsRow&)>& row) {
    std::string reason;
    try {
        Open(row);
        return std::nullopt;
    } catch (const InvalidStore& invalid) {
        reason = invalid.what();
    } catch (const SqliteError& error) {
        if (error.MeansBusy()) throw HeldByAnotherProgram(name);
        if (!error.MeansInvalidFile())
            throw PrefsError(
                Format("Cannot open the preference store {0}: {1}. To fix it, {2}.", name, error.what(), error.Remedy()));
        reason = error.what();
    }
    statements.reset();
    db.reset();
    return reason;
}

// Nothing is written before everything is checked, so an invalid file is moved aside with its contents as found.
void SqlitePrefsFile::Open(const std::function<void(const PrefsRow&)>& row) {
    CheckHeader(file);
    db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWriteCreate);
    db->SetBusyTimeout(BusyMilliseconds);
    CheckIntegrity(*db);
    const bool hasTable = CheckSchema(*db);
    if (hasTable) {
        SqliteStatement rows(*db, "SELECT key, kind, value FROM prefs");
        while (rows.Step())
            row(PrefsRow{CellOf(rows, 0), CellOf(rows, 1), CellOf(rows, 2)});
    }
    // A store that holds nothing yet has nothing a rollback journal or a sync could protect: it is set up without
    // either, and its first checkpoint makes it durable (see the header).
    if (!hasTable) {
        db->Execute("PRAGMA synchronous=OFF");
        db->Execute("PRAGMA journal_mode=OFF");
    }
    {
        SqliteStatement journal(*db, "PRAGMA journal_mode=WAL");
        if (!journal.Step() || journal.ColumnText(0) != "wal")
            throw PrefsError(
                Format("The preference store {0} cannot use a write-ahead journal. Put it on a local disk.", name));
    }
    if (!hasTable) db->Execute(CreateTable);
    db->Execute("PRAGMA synchronous=NORMAL");
    // Each copy of the log into the file syncs the disk three times (the log, the file, the log's new start), so it
    // comes every 28 pages rather than more often. The size limit sits above those pages' frames (some 115 KB): a log
    // cut at every copy is grown again by the next commits, and each cut and growth is a synced change of its size.
    db->Execute("PRAGMA wal_autocheckpoint=28");
    db->Execute("PRAGMA journal_size_limit=131072");
    statements = std::make_unique<Statements>(*db);
    // A program that keeps the file locked now would fail every commit of the run: it is found before play.
    statements->begin.Run();
    statements->rollback.Run();
    struct stat opened {};
    if (stat(file.c_str(), &opened) == 0) {
        device = opened.st_dev;
        inode = opened.st_ino;
    }
}

// Call it after Load has returned a reason, when the connection is closed. It returns once the
// file is moved and throws when a rename fails for any cause but a taken name.
void SqlitePrefsFile::MoveAside(const std::string& reason) {
    const std::string from = file.string();
    const std::string stamped = from + ".corrupt-" + PrefsStamp(WallClock::Now());
    for (int attempt = 1;; ++attempt) {
        const std::string aside = attempt == 1 ? stamped : Format("{0}-{1}", stamped, attempt);
        // Both a name seen as taken and one taken just before the rename lead to the next number:
        // the plain stamp first, then "-2", then "-3".
        if (AnyExists(aside) || !RenameNoReplace(from, aside)) continue;
        // The side files follow the database because a journal left behind would be picked up by
        // the new store of the same name. They move second, so a failed first rename leaves all
        // three together.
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

void SqlitePrefsFile::Begin() {
    statements->begin.Run();
}

// The row is copied as it is in the file, whatever its types.
void SqlitePrefsFile::SetAside(std::string_view key, std::string_view reason, std::string_view used,
                               std::string_view when) {
    // Creating a table is part of the transaction in SQLite, so after Begin a Cancel takes back
    // the new table along with the copied row.
    db->Execute(CreateRejected);
    // Prepared here and not in Statements, since prefs_rejected may not exist when those are made.
    // The row stays in prefs, so this has to come before a Put or Erase of the same key.
    SqliteStatement keep(*db,
                         "INSERT INTO prefs_rejected SELECT key, kind, value, ?2, ?3, ?4 FROM prefs WHERE key = ?1");
    keep.BindText(1, key);
    keep.BindText(2, reason);
    keep.BindText(3, used);
    keep.BindText(4, when);
    keep.Run();
}

// A key stored as a blob never equals a bound text, so SetAside and Erase cannot reach it; such
// rows are picked by storage class and are copied before they are deleted.
void SqlitePrefsFile::SetAsideStrayKeys(std::string_view when) {
    db->Execute(CreateRejected);
    SqliteStatement keepStray(*db,
                              "INSERT INTO prefs_rejected SELECT key, kind, value, 'has a key that is no text', '', ?1 "
                              "FROM prefs WHERE typeof(key) != 'text'");
    keepStray.BindText(1, when);
    keepStray.Run();
    db->Execute("DELETE FROM prefs WHERE typeof(key) != 'text'");
}

// NaN binds as NULL (SQLite's choice), which reads back as NaN.
void SqlitePrefsFile::Put(std::string_view key, const PrefValue& value) {
    SqliteStatement& upsert = statements->upsert;
    upsert.BindText(1, key);
    // The kind column is the variant's index, so reordering the alternatives of PrefValue would
    // change the meaning of files already written.
    upsert.BindInt(2, static_cast<int64_t>(value.index()));
    // Bindings survive a reset. A new alternative in PrefValue needs its own line here, or the
    // value of the previous Put would be written again.
    if (const auto* number = std::get_if<int32_t>(&value)) upsert.BindInt(3, *number);
    if (const auto* real = std::get_if<float>(&value)) upsert.BindDouble(3, *real);
    if (const auto* text = std::get_if<std::string>(&value)) upsert.BindText(3, *text);
    upsert.Run();
}

// Erasing a key that is not there deletes no row and is no error.
void SqlitePrefsFile::Erase(std::string_view key) {
    statements->erase.BindText(1, key);
    statements->erase.Run();
}

void SqlitePrefsFile::EraseAll() {
    statements->eraseAll.Run();
}

void SqlitePrefsFile::End() {
    // A failed commit throws and can leave the transaction open, as SQLITE_BUSY does, so Cancel
    // still has work to do then.
    statements->commit.Run();
}

// SQLite ends the transaction itself after some failures; then there is nothing left to roll back.
void SqlitePrefsFile::Cancel() {
    // The test is needed because ROLLBACK outside a transaction is itself an error.
    if (db->InTransaction()) statements->rollback.Run();
}

// A failure is logged and returned, not thrown, because the committed values are already in the
// journal.
bool SqlitePrefsFile::Sync() {
    try {
        db->Checkpoint();
    } catch (const SqliteError& error) {
        Log::Error(
            Format("Could not copy the journal of the preference store {0} into the file: {1}. The values are "
                   "committed and are copied when the game closes.",
                   name, error.what()));
        return false;
    }
    return true;
}

std::optional<std::string> SqlitePrefsFile::Lost() const {
    if (!db) return std::string("could not be started anew");
    struct stat now {};
    if (stat(file.c_str(), &now) != 0)
        return errno == ENOENT ? std::string("was deleted (or its folder was)")
                               : Format("can no longer be reached ({0})",
                                        std::error_code(errno, std::generic_category()).message());
    if (now.st_dev != device || now.st_ino != inode) return std::string("was replaced by another file");
    return std::nullopt;
}

void SqlitePrefsFile::Recreate() {
    Claim(given);
    if (struct stat found {}; stat(file.c_str(), &found) == 0)
        throw PrefsError(Format("{0} now holds another file, which is left alone. Move it away to let the game save "
                                "there again.",
                                name));
    statements.reset();
    db.reset();
    try {
        Open([](const PrefsRow&) {});
    } catch (const SqliteError& error) {
        statements.reset();
        db.reset();
        throw PrefsError(Format("Cannot start the preference store {0} anew: {1}. To fix it, {2}.", name,
                                error.what(), error.Remedy().empty() ? "check the disk" : error.Remedy()));
    }
}

std::unique_ptr<PrefsFile> OpenPrefsFile(const std::filesystem::path& path) {
    return std::make_unique<SqlitePrefsFile>(path);
}

}  // namespace engine
