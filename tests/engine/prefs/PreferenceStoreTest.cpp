// The preference store: values of every kind across reopening, wrong-kind reads, deletion, when writes reach the file,
// failed commits, invalid files moved aside, unusable places, one store per file, a file another program keeps locked,
// a file deleted or replaced while open, and the size of the journal beside it.
#include "engine/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/Sqlite.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace engine::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Rows = std::vector<std::string>;

// Runs each test with the wall clock held at a fixed time, because the name of a file moved aside
// carries a time stamp and the tests must be able to predict it.
class PreferenceStoreTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // This moment gives the stamp in Aside(): 2026-12-22 20:47:00 becomes "20261222-204700".
        WallClock::Set(DateTime::FromCivil(2026, 12, 22, 20, 47, 0));
    }
    // The clock goes back to system time here, since it was set through static calls and would
    // otherwise stay frozen for tests that run later in the same process.
    void TearDown() override {
        WallClock::UseSystem();
        PrefsFixture::TearDown();
    }

    // The suffix goes after the stamp, so Aside("-2-wal") names the journal belonging to the
    // second file set aside in the same second.
    std::string Aside(std::string_view suffix = {}) const {
        return path.string() + ".corrupt-20261222-204700" + std::string(suffix);
    }
};

// Picks the setter from the type the variant holds: get_if gives null for each type it does not
// hold, so at most one of the three calls runs.
void Set(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Reads with the getter of the value's own kind. The defaults passed here (99, "default", 99.0f)
// are values the tests do not store, so a read that fell back to its default shows up as a
// failure.
void ExpectHolds(const PreferenceStore& store, const std::string& key, const PrefValue& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.HasKey(key));
    if (const auto* number = std::get_if<int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key, 99), *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, "default"), *text);
    } else if (const float real = std::get<float>(value); std::isnan(real)) {
        // NaN compares unequal even to itself, so only its being a NaN is checked, not its bits.
        EXPECT_TRUE(std::isnan(store.GetFloat(key, 99.0f)));
    } else {
        const float read = store.GetFloat(key, 99.0f);
        // Bits are compared because == would take -0.0f (0x80000000) for 0.0f (0) and let a lost
        // sign pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(real)) << read << " vs " << real;
    }
}

TEST_F(PreferenceStoreTest, EveryKindSurvivesClosingAndReopening) {
    // "Key", "key" and "KEY" must stay three separate entries, the empty key is a key like the
    // others, and the one with a quote and SQL in it must be stored as plain text. The string with
    // a nul is built with its length of 3, since a conversion from const char* would stop after
    // "a".
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.zero", 0},
        {"float.half", 0.5f},
        {"float.negativeZero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", ""},
        {"string.utf8", "Zuñiga ✓ 金币"},
        {"string.nul", std::string("a\0b", 3)},
        {"string.long", std::string(100'000, 'x')},
        {"Key", 1},
        {"key", 2},
        {"KEY", "3"},
        {"", 4},
        {"it's'); DROP TABLE prefs; --", "quoted"},
        {"kind.changes", 7},
    };
    {
        PreferenceStore store(path);
        for (const auto& [key, value] : values)
            Set(store, key, value);
        EXPECT_TRUE(store.Commit());
        // Changes an int that is already committed into a string and leaves it uncommitted, so the
        // closing of the store has to write it, replacing the old row's kind as well as its value.
        store.SetString("kind.changes", "seven");
        for (const auto& [key, value] : values)
            if (key != "kind.changes") ExpectHolds(store, key, value);
    }
    // Capturing starts before the store is reopened, so a complaint about any row while the file
    // is loaded would be caught too.
    LogCapture log;
    PreferenceStore store(path);
    for (const auto& [key, value] : values)
        if (key != "kind.changes") ExpectHolds(store, key, value);
    ExpectHolds(store, "kind.changes", "seven");
    // A spelling that was never stored: a lookup that ignored case would find one of the three
    // others.
    EXPECT_FALSE(store.HasKey("KEy"));
    EXPECT_TRUE(log.Entries().empty());
}

// Each key is named after the kind it holds, so the expected warning can be built from the case
// itself: key "Int" read with GetFloat must say "holds Int" and "read with GetFloat".
TEST_F(PreferenceStoreTest, AReadOfTheWrongKindWarnsAndReturnsTheDefault) {
    PreferenceStore store(path);
    store.SetInt("Int", 5);
    store.SetFloat("Float", 2.5f);
    store.SetString("String", "text");
    struct Case {
        const char* key;
        const char* readWith;
    };
    const Case cases[] = {{"Int", "Float"},    {"Int", "String"}, {"Float", "Int"},
                          {"Float", "String"}, {"String", "Int"}, {"String", "Float"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " read with Get" + c.readWith);
        // A new capture for each case, so that ElementsAre proves one warning per wrong read
        // rather than a running total.
        LogCapture log;
        const std::string_view read = c.readWith;
        if (read == "Int") {
            EXPECT_EQ(store.GetInt(c.key, -1), -1);
        } else if (read == "Float") {
            EXPECT_EQ(store.GetFloat(c.key, -1.0f), -1.0f);
        } else {
            EXPECT_EQ(store.GetString(c.key, "fallback"), "fallback");
        }
        EXPECT_THAT(
            log.Messages(LogLevel::Warning),
            ElementsAre(AllOf(HasSubstr("\"" + std::string(c.key) + "\""), HasSubstr("holds " + std::string(c.key)),
                              HasSubstr("read with Get" + std::string(c.readWith)))));
        // The wrong read must leave the value in place; the next case may read the same key again.
        EXPECT_TRUE(store.HasKey(c.key));
    }
    // A missing key is an ordinary situation, unlike a wrong kind: the default comes back and
    // nothing is logged.
    LogCapture log;
    EXPECT_EQ(store.GetInt("absent", 3), 3);
    EXPECT_EQ(store.GetString("absent", "none"), "none");
    EXPECT_TRUE(log.Entries().empty());
}

// Compares the store's pending state with the rows in the file, which are read while the store is
// still open. A row reads key|kind|value, with kind 0 for an int, 1 for a float and 2 for a
// string.
TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyWhenCommitted) {
    PreferenceStore store(path);
    store.SetInt("a", 1);
    store.SetFloat("b", 0.5f);
    store.SetString("c", "x");
    EXPECT_TRUE(FileRows(path).empty());
    EXPECT_TRUE(store.HasUncommittedChanges());
    EXPECT_TRUE(store.Commit());
    EXPECT_FALSE(store.HasUncommittedChanges());
    EXPECT_EQ(FileRows(path), (Rows{"a|0|1", "b|1|0.5", "c|2|'x'"}));

    // Two writes to one key leave only the last, 3, and "b" goes from float to int, so its row
    // must change from b|1|0.5 to b|0|4 instead of keeping the old kind.
    store.SetInt("a", 2);
    store.SetInt("a", 3);
    store.SetInt("b", 4);
    EXPECT_EQ(FileRows(path), (Rows{"a|0|1", "b|1|0.5", "c|2|'x'"}));
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(FileRows(path), (Rows{"a|0|3", "b|0|4", "c|2|'x'"}));
}

TEST_F(PreferenceStoreTest, SaveAndClosingCommitToo) {
    // The store is passed as a reference to its unique_ptr so that the second way can destroy it;
    // what is tested there is the commit made by the destructor.
    const std::pair<const char*, std::function<void(std::unique_ptr<PreferenceStore>&)>> ways[] = {
        {"Save", [](std::unique_ptr<PreferenceStore>& store) { EXPECT_TRUE(store->Save()); }},
        {"closing", [](std::unique_ptr<PreferenceStore>& store) { store.reset(); }},
    };
    for (const auto& [name, commit] : ways) {
        SCOPED_TRACE(name);
        // The store of one round is destroyed at the end of that round, before the next one opens
        // the same file; two at once would be refused.
        auto store = std::make_unique<PreferenceStore>(path);
        store->SetString("way", name);
        // The second round starts with the row "way" left by the first, so the check looks for
        // this round's name and not for an empty file.
        EXPECT_THAT(FileRows(path), ::testing::Not(::testing::Contains(HasSubstr(name))));
        commit(store);
        EXPECT_EQ(FileRows(path), Rows{"way|2|'" + std::string(name) + "'"});
    }
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFileAtCommit) {
    PreferenceStore store(path);
    store.SetInt("kept", 1);
    store.SetInt("deleted", 2);
    store.SetInt("deletedThenSet", 3);
    EXPECT_TRUE(store.Commit());

    // Covers the orders that matter: a plain deletion, a deletion followed by a new value of
    // another kind, a value set and deleted before any commit, and the deletion of a key that
    // never existed.
    store.DeleteKey("deleted");
    store.DeleteKey("deletedThenSet");
    store.SetString("deletedThenSet", "back");
    store.SetInt("neverCommitted", 4);
    store.DeleteKey("neverCommitted");
    store.DeleteKey("neverExisted");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetInt("deleted", -1), -1);
    EXPECT_FALSE(store.HasKey("neverCommitted"));
    // Reads already see the deletions, yet the file still has all three old rows, since deletions
    // wait for the commit just as writes do.
    EXPECT_EQ(FileRows(path), (Rows{"deleted|0|2", "deletedThenSet|0|3", "kept|0|1"}));

    EXPECT_TRUE(store.Commit());
    // "deletedThenSet" comes back with kind 2, and "neverCommitted" leaves no trace in the file.
    EXPECT_EQ(FileRows(path), (Rows{"deletedThenSet|2|'back'", "kept|0|1"}));
    // A deletion that was committed must not hide a later write to the same key.
    store.SetInt("deleted", 5);
    EXPECT_EQ(store.GetInt("deleted"), 5);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreAndKeepsLaterWrites) {
    {
        PreferenceStore store(path);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        EXPECT_TRUE(store.Commit());
        // This pending write must be dropped by DeleteAll along with the committed row; otherwise
        // the next commit would bring "a" back.
        store.SetInt("a", 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b", "gone"), "gone");
        EXPECT_TRUE(store.HasUncommittedChanges());
        // Written after DeleteAll, so the commit has to clear the old rows first and then add this
        // one. The other order would lose it.
        store.SetFloat("after", 1.5f);
        EXPECT_EQ(FileRows(path), (Rows{"a|0|1", "b|2|'x'"}));
        EXPECT_TRUE(store.Commit());
        EXPECT_EQ(FileRows(path), Rows{"after|1|1.5"});
    }
    // Reopening shows that the result came from the file and not from what the first store held in
    // memory.
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetFloat("after"), 1.5f);
}

TEST_F(PreferenceStoreTest, AFailedCommitIsLoggedEveryTimeAndRetriedUntilItSucceeds) {
    PreferenceStore store(path);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Commit());
    SqliteDatabase other(path, SqliteDatabase::Mode::ReadWriteCreate);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the store's
    // commits below find the database locked until the ROLLBACK.
    other.Execute("BEGIN IMMEDIATE");
    store.SetInt("a", 2);
    store.SetString("b", "x");

    LogCapture log;
    // Two failures in a row must give two errors: a repeated failure is not silenced, because the
    // user's changes are still at risk.
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());
    const auto failed = AllOf(HasSubstr(path.string()), HasSubstr("locked"), HasSubstr("close the other program"));
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(failed, failed));
    EXPECT_TRUE(store.HasUncommittedChanges());
    // The two pending keys are "a" and "b". Failing twice neither drops them nor counts them
    // again, and reads go on giving the new value.
    EXPECT_EQ(store.UncommittedCount(), 2u);
    EXPECT_EQ(store.GetInt("a"), 2);

    other.Execute("ROLLBACK");
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(FileRows(path), (Rows{"a|0|2", "b|2|'x'"}));
    // The first commit that succeeds after failures is reported once at Info level, naming the
    // file, so the log shows that the trouble ended.
    EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre(HasSubstr(path.string())));
}

// Runs SQL on a file through a connection of its own, creating the file if needed. The connection
// closes on return, so it holds no lock when a store opens the file next.
void ExecuteOn(const std::filesystem::path& path, const char* sql) {
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadWriteCreate);
    db.Execute(sql);
}

// A table the store accepts as its own. The closing semicolon lets callers append more statements,
// and because it is a plain C string they wrap it in std::string before joining.
constexpr const char* PrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

// A store whose second page is overwritten: SQLite still reads its header.
void DamagedPages(const std::filesystem::path& path) {
    {
        PreferenceStore store(path);
        // 2000 values of 40 characters are 80,000 bytes before keys and overhead, far more than
        // the three pages of 4096 bytes asserted below.
        for (int i = 0; i < 2000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Read after the store above has closed, so that its rows have been committed.
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 8191 are page 2 when pages are 4096 bytes. Page 1, which carries the header,
    // stays whole, so the damage only comes to light when the pages themselves are checked.
    for (size_t i = 4096; i < 2 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteBytes(path, bytes);
}

// A store whose schema format number (the header's bytes 44 to 47) is one this SQLite does not know.
void SchemaFormat5(const std::filesystem::path& path) {
    ExecuteOn(path, (std::string(PrefsTable) + "INSERT INTO prefs VALUES('a', 0, 1)").c_str());
    std::string bytes = ReadBytes(path);
    // The header stores its numbers with the high byte first, so byte 47 is the lowest of the four
    // and setting it to 5 makes the whole number 5. SQLite knows formats 1 to 4.
    bytes[47] = 5;
    WriteBytes(path, bytes);
}

// Each case makes a file that cannot serve as a store, opens it, and checks that the old file lies
// unchanged under its new name while a working store has taken its place.
TEST_F(PreferenceStoreTest, AnInvalidFileIsMovedAsideAsItWasAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // Turns SQL text into a maker of files. The inner lambda copies the statements, because it is
    // called long after this one has returned.
    const auto sql = [](std::string statements) {
        return [statements](const std::filesystem::path& p) { ExecuteOn(p, statements.c_str()); };
    };
    const std::string table = PrefsTable;
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& p) { WriteBytes(p, std::string(5000, '\x5a')); },
         "it is no SQLite database"},
        {"damaged pages", DamagedPages, "integrity check failed: Page 2: "},
        {"other columns", sql("CREATE TABLE prefs(k TEXT PRIMARY KEY, v)"),
         "columns (k TEXT PRIMARY KEY, v) instead of (key TEXT PRIMARY KEY, kind INTEGER, value)"},
        {"no prefs table", sql("CREATE TABLE settings(a)"), "no prefs table"},
        {"an extra index", sql(table + "CREATE INDEX byKind ON prefs(kind)"), "other tables or indexes"},
        {"a misshaped side table", sql(table + "CREATE TABLE prefs_rejected(k)"),
         "prefs_rejected table has the columns (k)"},
        {"an unsupported schema format", SchemaFormat5, "unsupported file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path);
        // Taken before the store opens the file, to prove later that the attempt to read it
        // changed no byte.
        const std::string bytes = ReadBytes(path);
        {
            LogCapture log;
            PreferenceStore store(path);
            EXPECT_THAT(log.Messages(LogLevel::Error),
                        ElementsAre(AllOf(HasSubstr(path.string() + " is not a valid store"), HasSubstr(c.reason),
                                          HasSubstr("moved to " + Aside()))));
            // The file with the unsupported format does hold a row "a", which must not find its
            // way into the fresh store.
            EXPECT_FALSE(store.HasKey("a"));
            store.SetInt("fresh", 1);
        }
        EXPECT_EQ(ReadBytes(Aside()), bytes);
        EXPECT_EQ(FileRows(path), Rows{"fresh|0|1"});
        LogCapture log;
        // The temporary store closes at the end of this statement, so the file is no longer open
        // when it is removed below.
        EXPECT_EQ(PreferenceStore(path).GetInt("fresh"), 1);
        EXPECT_TRUE(log.Entries().empty());
        std::filesystem::remove(path);
        // The clock stands still, so the next case wants this same name; if the file stayed, that
        // case would be moved to a numbered name instead.
        std::filesystem::remove(Aside());
    }
}

// Lists the rows set aside, using SQL's quote() to keep text, numbers and blobs apart: 'x', 1,
// X'00'. The column "used" is joined without it, so a row for which nothing was used ends in a
// bare "|", as long as that column holds empty text; a NULL would turn the whole joined row into
// NULL.
std::vector<std::string> RejectedRows(const std::filesystem::path& path) {
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement rows(db,
                         "SELECT quote(key) || '|' || quote(kind) || '|' || quote(value) || '|' || used FROM "
                         "prefs_rejected ORDER BY key");
    std::vector<std::string> out;
    while (rows.Step())
        out.emplace_back(rows.ColumnText(0));
    return out;
}

// Each case stores one row beside a good one: the store reads what it can (the exact number of the other numeric type
// silently; the nearest value that fits, or nothing, with one report), keeps the good row, and sets the original
// aside in prefs_rejected while the file's row takes what the store uses.
TEST_F(PreferenceStoreTest, ARowThatDoesNotFitCostsOnlyThatRow) {
    struct Case {
        const char* name;
        const char* values;
        std::optional<PrefValue> read;  // none when the row is dropped
        const char* report;             // empty when the row is taken as it is
        const char* fileRow;            // the row in the file afterwards, empty when deleted
    };
    constexpr float Largest = std::numeric_limits<float>::max();
    // The values are SQL text pasted into an INSERT. 99999999999 exceeds 2147483647 and is clamped
    // to it; 16777217 is 2^24 + 1, which a float cannot hold, so 16777216 is used; 2.5 has no
    // whole value to stand for it and is dropped. A row that is taken silently keeps its form in
    // the file, such as 3.0 under kind 0.
    const Case cases[] = {
        {"int as whole real", "'a', 0, 3.0", PrefValue(3), "", "a|0|3.0"},
        {"float as exact integer", "'a', 1, 3", PrefValue(3.0f), "", "a|1|3"},
        {"string as integer", "'a', 2, 1000000", PrefValue(std::string("1000000")), "", "a|2|1000000"},
        {"string as real", "'a', 2, 0.1", PrefValue(std::string("0.1")), "", "a|2|0.1"},
        {"int over 32 bits", "'a', 0, 99999999999", PrefValue(std::numeric_limits<int32_t>::max()),
         "holds 99999999999 of kind 0, which lies outside the 32-bit range of an int; 2147483647 is used",
         "a|0|2147483647"},
        {"int at the int64 floor", "'a', 0, -9223372036854775808", PrefValue(std::numeric_limits<int32_t>::min()),
         "lies outside the 32-bit range", "a|0|-2147483648"},
        {"int as a huge real", "'a', 0, 1e300", PrefValue(std::numeric_limits<int32_t>::max()),
         "lies outside the 32-bit range", "a|0|2147483647"},
        {"int as fraction", "'a', 0, 2.5", std::nullopt, "holds 2.5 of kind 0, which is no whole number", ""},
        {"int as text", "'a', 0, 'seven'", std::nullopt,
         "holds \"seven\" of kind 0, which is no number where an int is stored; its default is used", ""},
        {"int as null", "'a', 0, NULL", std::nullopt, "holds null of kind 0", ""},
        {"float as inexact integer", "'a', 1, 16777217", PrefValue(16777216.0f), "has no exact float",
         "a|1|16777216.0"},
        {"float beyond its range", "'a', 1, -1e300", PrefValue(-Largest), "lies outside the range of a float",
         "a|1|-3.40282346638528859772e+38"},
        {"float as text", "'a', 1, 'x'", std::nullopt, "no number where a float is stored", ""},
        {"string as blob", "'a', 2, X'4142'", std::nullopt, "holds a blob of 2 bytes of kind 2", ""},
        {"unknown kind", "'a', 7, 1", std::nullopt, "holds 1 of kind 7, which has a kind that is none of", ""},
        {"text kind", "'a', 'int', 1", std::nullopt, "holds 1 of kind \"int\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteOn(path, (std::string(PrefsTable) + "INSERT INTO prefs VALUES('good', 0, 42);" +
                         "INSERT INTO prefs VALUES(" + c.values + ")")
                            .c_str());
        // Declared outside the store's block so that it also records what the destructor reports.
        LogCapture log;
        {
            PreferenceStore store(path);
            EXPECT_EQ(store.GetInt("good"), 42);
            if (c.read)
                ExpectHolds(store, "a", *c.read);
            else
                EXPECT_FALSE(store.HasKey("a"));
        }
        if (*c.report) {
            // No owner read the row, so the close reports it.
            EXPECT_THAT(log.Messages(LogLevel::Error),
                        ElementsAre(AllOf(HasSubstr("Preference \"a\""), HasSubstr(c.report),
                                          HasSubstr("prefs_rejected of " + path.string()))));
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
        // One bad row must not cost the whole file: nothing is moved aside.
        EXPECT_FALSE(std::filesystem::exists(Aside()));
        Rows expected{"good|0|42"};
        // The file's rows are listed by key and "a" sorts before "good", so its row goes to the
        // front.
        if (*c.fileRow) expected.insert(expected.begin(), c.fileRow);
        EXPECT_EQ(FileRows(path), expected);
        if (*c.report) {
            EXPECT_EQ(RejectedRows(path).size(), 1u);
        }
        // By now the bad row has been replaced by the value used or deleted, so a second opening
        // and commit must find nothing to report.
        LogCapture again;
        PreferenceStore(path).Commit();
        EXPECT_TRUE(again.Entries().empty());
        // The next case creates the table again, which would fail if this file were still there.
        std::filesystem::remove(path);
    }
}

TEST_F(PreferenceStoreTest, AnOwnersRejectionKeepsTheOriginalRowAndIsReportedOnce) {
    // Five rows, each in a different state: "level" is out of range, "gold" is a sound string that
    // its owner cannot use, "text" holds no number, one key is a blob, and "kept" is fine.
    ExecuteOn(path, (std::string(PrefsTable) +
                     "INSERT INTO prefs VALUES('level', 0, 99999999999), ('gold', 2, 'NaN'), ('text', 0, 'x'),"
                     "(X'00', 0, 1), ('kept', 2, 'k')")
                        .c_str());
    {
        LogCapture log;
        PreferenceStore store(path);
        store.Commit();  // rows the owners have not read yet wait for them
        // The one row reported at this commit is the one with the blob key: no owner can ask for
        // it by name, so there is nobody to wait for.
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(HasSubstr("1 rows")));
        // Until its owner objects, "level" reads as the clamped value.
        EXPECT_EQ(store.GetInt("level"), std::numeric_limits<int32_t>::max());
        // The owner gives its reason and the text of the value it uses instead, then stores that
        // value itself. The single report must carry the owner's 9 and not the 2147483647 that the
        // store had chosen.
        store.Reject("level", "lies outside 0..9", "9");
        store.SetInt("level", 9);
        store.Reject("gold", "is no number", "0");
        store.SetString("gold", "0");
        // With an empty reason the report falls back on the store's own. No value is set
        // afterwards, so "text" has no row in the file at the end.
        store.Reject("text", {}, "1");
        store.Commit();
        // The capture still holds the message of the first commit, so these are the errors of both
        // commits together, and no row appears twice.
        EXPECT_THAT(log.Messages(LogLevel::Error),
                    testing::UnorderedElementsAre(
                        HasSubstr("1 rows"),
                        AllOf(HasSubstr("\"level\" holds 99999999999 of kind 0, which lies outside 0..9; 9 is used")),
                        HasSubstr("\"gold\" holds \"NaN\", which is no number; 0 is used"),
                        HasSubstr("\"text\" holds \"x\" of kind 0, which is no number where an int is stored; 1 is")));
    }
    EXPECT_EQ(FileRows(path), (Rows{"gold|2|'0'", "kept|2|'k'", "level|0|9"}));
    // The original values survive here with what replaced them, even 'NaN', which the store itself
    // had no objection to. SQLite sorts text before blobs, so the blob key comes last.
    EXPECT_EQ(RejectedRows(path), (Rows{"'gold'|2|'NaN'|0", "'level'|0|99999999999|9", "'text'|0|'x'|1", "X'00'|0|1|"}));
}

// The lock follows the real file: a link to it, or a path through "..", is the same store.
TEST_F(PreferenceStoreTest, OneFileIsOneStoreWhateverPathLeadsToIt) {
    PreferenceStore first(path);
    // The folder has to exist for the path through "sub/.." to lead anywhere.
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(path, dir / "link.sqlite3");
    for (const std::filesystem::path& other : {dir / "link.sqlite3", dir / "sub" / ".." / "prefs.sqlite3"}) {
        SCOPED_TRACE(other.string());
        EXPECT_THROW(PreferenceStore second(other), PrefsLockedError);
    }
    // The lock file belongs beside the real file; one beside the link would let two stores open
    // the same data.
    EXPECT_FALSE(std::filesystem::exists(dir / "link.sqlite3.lock"));
}

TEST_F(PreferenceStoreTest, AReadOnlySaveOrFolderIsRefusedBeforeAnythingIsWritten) {
    {
        PreferenceStore store(path);
        store.SetInt("a", 1);
    }
    const std::string bytes = ReadBytes(path);
    // Despite its name, this is the set of write permissions: they are removed to make a place
    // read-only and added again afterwards.
    const auto readOnly = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                          std::filesystem::perms::others_write;
    // First the file alone is read-only, then only its folder. The store opens the same path both
    // times, and the error must name whichever of the two is to blame.
    for (const std::filesystem::path& place : {path, dir}) {
        SCOPED_TRACE(place.string());
        std::filesystem::permissions(place, readOnly, std::filesystem::perm_options::remove);
        try {
            PreferenceStore store(path);
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(place.string()), HasSubstr("read-only")));
        }
        // Restored before the next round, so that each place is tested alone and the folder can be
        // written to again.
        std::filesystem::permissions(place, readOnly, std::filesystem::perm_options::add);
    }
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, MovingAsideNeverReplacesAFileAndTakesTheJournalAlong) {
    WriteBytes(Aside(), "older");
    // Only the journal of number 2 is taken, not the main name. The number must still be skipped
    // as a whole, or moving this store's "-wal" would overwrite the older one; hence "-3" below.
    WriteBytes(Aside("-2-wal"), "older journal");
    WriteBytes(path, std::string(5000, 'g'));
    // These two side files belong to the bad file and have to move with it under the same number.
    // Left behind, they would lie beside the fresh store as if they were its own.
    WriteBytes(path.string() + "-wal", "journal");
    WriteBytes(path.string() + "-shm", "shared");
    {
        LogCapture log;
        PreferenceStore store(path);
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(HasSubstr("moved to " + Aside("-3"))));
    }
    EXPECT_EQ(ReadBytes(Aside()), "older");
    EXPECT_EQ(ReadBytes(Aside("-2-wal")), "older journal");
    // Number 2 was passed over entirely, so no main file appears under it.
    EXPECT_FALSE(std::filesystem::exists(Aside("-2")));
    EXPECT_EQ(ReadBytes(Aside("-3")), std::string(5000, 'g'));
    EXPECT_EQ(ReadBytes(Aside("-3-wal")), "journal");
    EXPECT_EQ(ReadBytes(Aside("-3-shm")), "shared");
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

TEST_F(PreferenceStoreTest, AnUnusablePlaceIsRefusedAndLeftAlone) {
    const std::filesystem::path underFile = dir / "file" / "prefs.sqlite3";
    // A regular file where a folder is needed, so the path below it cannot exist.
    WriteBytes(dir / "file", "not a folder");
    std::filesystem::create_directory(path);
    const std::filesystem::path fifo = dir / "fifo.sqlite3";
    // Opening a FIFO for reading normally waits for a writer, so a store that did not look at the
    // type of the file first could hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A name longer than a file system takes, and a path longer than SQLite opens.
    const std::filesystem::path longName = dir / (std::string(300, 'n') + ".sqlite3");
    std::filesystem::path longPath = dir;
    // Twelve folders of 60 characters add over 700 to the path, while each name is short enough
    // for a file system. Only the total length is too much.
    for (int i = 0; i < 12; ++i)
        longPath /= std::string(60, 'd');
    longPath /= "prefs.sqlite3";
    const struct {
        std::filesystem::path place;
        std::string says;
    } cases[] = {{underFile, "Not a directory"},     {path, "is a folder"},       {fifo, "a FIFO"},
                 {"/dev/null", "a character device"}, {longName, "too long"}, {longPath, "too long"}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.place.string().substr(0, 80));
        LogCapture log;
        try {
            PreferenceStore store(refused.place);
            ADD_FAILURE() << "opened";
        } catch (const PrefsLockedError&) {
            ADD_FAILURE() << "refused as locked";
        } catch (const PrefsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(refused.says));
            // Only the beginning of the path is expected, since a long one has to be shortened to
            // keep the message under 400 characters.
            EXPECT_THAT(error.what(), HasSubstr(refused.place.string().substr(0, 60)));
            EXPECT_LT(std::string_view(error.what()).size(), 400u) << "the message echoes the whole path";
        }
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
        // With an error code, exists() returns false for a name that is too long; the overload
        // without one would throw.
        std::error_code tooLong;
        EXPECT_FALSE(std::filesystem::exists(refused.place.string() + ".lock", tooLong));
        EXPECT_FALSE(std::filesystem::exists(refused.place.string() + "-journal", tooLong));
    }
    EXPECT_THROW(PreferenceStore(""), PrefsError);
    // Nothing that stood in the way was replaced, emptied or moved aside.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_FALSE(std::filesystem::exists(Aside()));
}

TEST_F(PreferenceStoreTest, AFileAnotherProgramKeepsLockedIsRefusedAtTheStartAndLeftAlone) {
    // The store's own file in its write-ahead mode, and a database of SQLite's default mode, each held by a program
    // that keeps a transaction open.
    { PreferenceStore(path).SetInt("a", 1); }
    const std::filesystem::path plain = dir / "plain.sqlite3";
    ExecuteOn(plain, (std::string(PrefsTable) + "INSERT INTO prefs VALUES('a', 0, 1)").c_str());
    for (const std::filesystem::path& held : {path, plain}) {
        SCOPED_TRACE(held.string());
        SqliteDatabase other(held, SqliteDatabase::Mode::ReadWriteCreate);
        // In write-ahead mode an exclusive transaction still lets others read, while in SQLite's
        // default mode it shuts them out as well. The store has to refuse the file in both
        // situations.
        other.Execute("BEGIN EXCLUSIVE");
        other.Execute("INSERT OR REPLACE INTO prefs VALUES('a', 0, 2)");
        try {
            PreferenceStore store(held);
            ADD_FAILURE() << "opened";
        } catch (const PrefsLockedError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(held.string()), HasSubstr("locked by another program")));
        }
        // The other program's transaction must still succeed after the refusal, with its own
        // value, 2, in the file.
        other.Execute("COMMIT");
        EXPECT_EQ(FileRows(held), Rows{"a|0|2"});
        // A locked file must not be mistaken for a damaged one. The name is spelled out because
        // Aside() covers only the fixture's path, not the second file.
        EXPECT_FALSE(std::filesystem::exists(held.string() + ".corrupt-20261222-204700"));
    }
}

TEST_F(PreferenceStoreTest, AFileDeletedWhileOpenIsWrittenAnewWholeAndOneReplacedIsLeftAlone) {
    // Kept in a folder of its own, so that the file, its journal and its lock can be removed
    // together.
    const std::filesystem::path nested = dir / "saves" / "prefs.sqlite3";
    {
        PreferenceStore store(nested);
        store.SetInt("a", 1);
        store.SetString("b", "kept");
        ASSERT_TRUE(store.Commit());
        std::filesystem::remove_all(dir / "saves");
        store.SetInt("c", 3);
        LogCapture log;
        // Only "c" is new, but "a" and "b" were lost with the file, so the commit has to create
        // the folder again and write all three rows.
        EXPECT_TRUE(store.Commit());
        EXPECT_THAT(log.Messages(LogLevel::Error),
                    ElementsAre(AllOf(HasSubstr(nested.string()), HasSubstr("was deleted"), HasSubstr("anew"))));
        EXPECT_EQ(FileRows(nested), (Rows{"a|0|1", "b|2|'kept'", "c|0|3"}));
        // Deleted again with nothing new to write: the commit at the close still writes it all.
        std::filesystem::remove_all(dir / "saves");
    }
    EXPECT_EQ(FileRows(nested), (Rows{"a|0|1", "b|2|'kept'", "c|0|3"}));

    PreferenceStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Commit());
    // The store's open file keeps following the moved one, while its path now leads to a file
    // written by someone else. A commit must notice the difference.
    std::filesystem::rename(path, dir / "moved.sqlite3");
    WriteBytes(path, "another program's file");
    store.SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(store.Commit());
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("was replaced by another file"), HasSubstr("left alone"))));
    // The change stays pending, since it reached neither file through this commit.
    EXPECT_TRUE(store.HasUncommittedChanges());
    EXPECT_EQ(ReadBytes(path), "another program's file");
}

TEST_F(PreferenceStoreTest, TheJournalBesideTheFileStaysSmallOverManyCommits) {
    PreferenceStore store(path);
    uintmax_t largest = 0;
    // Each commit rewrites 20 values of 100 bytes, about 3 MB over 1500 commits, so a journal that
    // was never copied back would go far over the limit below. The letter changes with every
    // commit, so there is always something new to write.
    for (int commit = 0; commit < 1500; ++commit) {
        for (int key = 0; key < 20; ++key)
            store.SetString("key" + std::to_string(key), std::string(100, static_cast<char>('a' + commit % 26)));
        ASSERT_TRUE(store.Commit());
        std::error_code none;
        uintmax_t beside = 0;
        // A side file that does not exist sets the error code and counts as nothing.
        for (const char* suffix : {"-wal", "-shm", ".lock"})
            if (const uintmax_t size = std::filesystem::file_size(path.string() + suffix, none); !none) beside += size;
        // The peak is kept, not the last size, since a journal could swell and shrink again
        // between commits.
        largest = std::max(largest, beside);
    }
    // A log left to SQLite's defaults grows to some 4 MB before it is copied back.
    EXPECT_LT(largest, 160u * 1024u);
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheSameFileIsRefusedWithoutTouchingIt) {
    auto first = std::make_unique<PreferenceStore>(path);
    first->SetInt("a", 1);
    EXPECT_TRUE(first->Commit());
    const std::string wal = path.string() + "-wal";
    const std::string bytes = ReadBytes(path);
    // The journal is compared too, because in write-ahead mode the latest commit may lie there and
    // not yet in the main file.
    const std::string walBytes = ReadBytes(wal);
    try {
        PreferenceStore second(path);
        ADD_FAILURE() << "a second store opened the file";
    } catch (const PrefsLockedError& error) {
        // A store that is already open gets a different message from a file locked by another
        // program.
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path.string()), HasSubstr("already open")));
    }
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(ReadBytes(wal), walBytes);
    // The refused attempt must not have taken the lock or the file away from the first store,
    // which goes on committing.
    first->SetInt("a", 2);
    EXPECT_TRUE(first->Commit());
    EXPECT_EQ(FileRows(path), Rows{"a|0|2"});
    // Closing the first store releases the file, so the next one may open it.
    first.reset();
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 2);
}

}  // namespace
}  // namespace engine::test
