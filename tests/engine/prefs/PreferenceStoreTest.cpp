// The preference store: values of every kind across reopening, wrong-kind reads, deletion, when writes reach the file,
// failed commits, invalid files moved aside, unusable places, and one store per file.
#include "engine/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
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

class PreferenceStoreTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        WallClock::Set(DateTime::FromCivil(2026, 12, 22, 20, 47, 0));
    }
    void TearDown() override {
        WallClock::UseSystem();
        PrefsFixture::TearDown();
    }

    std::string Aside(std::string_view suffix = {}) const {
        return path.string() + ".corrupt-20261222-204700" + std::string(suffix);
    }
};

void Set(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) store.SetInt(key, *number);
    if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

void ExpectHolds(const PreferenceStore& store, const std::string& key, const PrefValue& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(store.HasKey(key));
    if (const auto* number = std::get_if<int32_t>(&value)) {
        EXPECT_EQ(store.GetInt(key, 99), *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        EXPECT_EQ(store.GetString(key, "default"), *text);
    } else if (const float real = std::get<float>(value); std::isnan(real)) {
        EXPECT_TRUE(std::isnan(store.GetFloat(key, 99.0f)));
    } else {
        const float read = store.GetFloat(key, 99.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(real)) << read << " vs " << real;
    }
}

TEST_F(PreferenceStoreTest, EveryKindSurvivesClosingAndReopening) {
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
        store.SetString("kind.changes", "seven");
        for (const auto& [key, value] : values)
            if (key != "kind.changes") ExpectHolds(store, key, value);
    }
    LogCapture log;
    PreferenceStore store(path);
    for (const auto& [key, value] : values)
        if (key != "kind.changes") ExpectHolds(store, key, value);
    ExpectHolds(store, "kind.changes", "seven");
    EXPECT_FALSE(store.HasKey("KEy"));
    EXPECT_TRUE(log.Entries().empty());
}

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
        EXPECT_TRUE(store.HasKey(c.key));
    }
    LogCapture log;
    EXPECT_EQ(store.GetInt("absent", 3), 3);
    EXPECT_EQ(store.GetString("absent", "none"), "none");
    EXPECT_TRUE(log.Entries().empty());
}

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

    store.SetInt("a", 2);
    store.SetInt("a", 3);
    store.SetInt("b", 4);
    EXPECT_EQ(FileRows(path), (Rows{"a|0|1", "b|1|0.5", "c|2|'x'"}));
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(FileRows(path), (Rows{"a|0|3", "b|0|4", "c|2|'x'"}));
}

TEST_F(PreferenceStoreTest, SaveAndClosingCommitToo) {
    const std::pair<const char*, std::function<void(std::unique_ptr<PreferenceStore>&)>> ways[] = {
        {"Save", [](std::unique_ptr<PreferenceStore>& store) { EXPECT_TRUE(store->Save()); }},
        {"closing", [](std::unique_ptr<PreferenceStore>& store) { store.reset(); }},
    };
    for (const auto& [name, commit] : ways) {
        SCOPED_TRACE(name);
        auto store = std::make_unique<PreferenceStore>(path);
        store->SetString("way", name);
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

    store.DeleteKey("deleted");
    store.DeleteKey("deletedThenSet");
    store.SetString("deletedThenSet", "back");
    store.SetInt("neverCommitted", 4);
    store.DeleteKey("neverCommitted");
    store.DeleteKey("neverExisted");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_EQ(store.GetInt("deleted", -1), -1);
    EXPECT_FALSE(store.HasKey("neverCommitted"));
    EXPECT_EQ(FileRows(path), (Rows{"deleted|0|2", "deletedThenSet|0|3", "kept|0|1"}));

    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(FileRows(path), (Rows{"deletedThenSet|2|'back'", "kept|0|1"}));
    store.SetInt("deleted", 5);
    EXPECT_EQ(store.GetInt("deleted"), 5);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreAndKeepsLaterWrites) {
    {
        PreferenceStore store(path);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        EXPECT_TRUE(store.Commit());
        store.SetInt("a", 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b", "gone"), "gone");
        EXPECT_TRUE(store.HasUncommittedChanges());
        store.SetFloat("after", 1.5f);
        EXPECT_EQ(FileRows(path), (Rows{"a|0|1", "b|2|'x'"}));
        EXPECT_TRUE(store.Commit());
        EXPECT_EQ(FileRows(path), Rows{"after|1|1.5"});
    }
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetFloat("after"), 1.5f);
}

TEST_F(PreferenceStoreTest, AFailedCommitIsLoggedOnceAndRetriedUntilItSucceeds) {
    PreferenceStore store(path);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Commit());
    SqliteDatabase other(path, SqliteDatabase::Mode::ReadWriteCreate);
    other.Execute("BEGIN IMMEDIATE");
    store.SetInt("a", 2);
    store.SetString("b", "x");

    LogCapture log;
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(AllOf(HasSubstr(path.string()), HasSubstr("locked"))));
    EXPECT_TRUE(store.HasUncommittedChanges());
    EXPECT_EQ(store.GetInt("a"), 2);

    other.Execute("ROLLBACK");
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(FileRows(path), (Rows{"a|0|2", "b|2|'x'"}));
    EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre(HasSubstr(path.string())));
}

void ExecuteOn(const std::filesystem::path& path, const char* sql) {
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadWriteCreate);
    db.Execute(sql);
}

constexpr const char* PrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

// A store whose second page is overwritten: SQLite still reads its header.
void DamagedPages(const std::filesystem::path& path) {
    {
        PreferenceStore store(path);
        for (int i = 0; i < 2000; ++i)
            store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096; i < 2 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteBytes(path, bytes);
}

TEST_F(PreferenceStoreTest, AnInvalidFileIsMovedAsideAsItWasAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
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
        {"unknown kind", sql(table + "INSERT INTO prefs VALUES('a', 7, 1)"),
         "key \"a\" has kind 7 and holds an integer"},
        {"text kind", sql(table + "INSERT INTO prefs VALUES('a', 'int', 1)"), "key \"a\" has kind int"},
        {"int as text", sql(table + "INSERT INTO prefs VALUES('a', 0, 'x')"), "kind 0 and holds text"},
        {"int over 32 bits", sql(table + "INSERT INTO prefs VALUES('a', 0, 4294967296)"),
         "kind 0 and holds an integer"},
        {"float as text", sql(table + "INSERT INTO prefs VALUES('a', 1, 'x')"), "kind 1 and holds text"},
        {"float as integer", sql(table + "INSERT INTO prefs VALUES('a', 1, 3)"), "kind 1 and holds an integer"},
        {"float out of range", sql(table + "INSERT INTO prefs VALUES('a', 1, 1e300)"), "kind 1 and holds a real"},
        {"string as integer", sql(table + "INSERT INTO prefs VALUES('a', 2, 5)"), "kind 2 and holds an integer"},
        {"string as blob", sql(table + "INSERT INTO prefs VALUES('a', 2, X'41')"), "kind 2 and holds a blob"},
        {"blob key", sql(table + "INSERT INTO prefs VALUES(X'00', 2, 'x')"), "key is not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path);
        const std::string bytes = ReadBytes(path);
        {
            LogCapture log;
            PreferenceStore store(path);
            EXPECT_THAT(log.Messages(LogLevel::Error),
                        ElementsAre(AllOf(HasSubstr(path.string() + " is not a valid store"), HasSubstr(c.reason),
                                          HasSubstr("moved to " + Aside()))));
            EXPECT_FALSE(store.HasKey("a"));
            store.SetInt("fresh", 1);
        }
        EXPECT_EQ(ReadBytes(Aside()), bytes);
        EXPECT_EQ(FileRows(path), Rows{"fresh|0|1"});
        LogCapture log;
        EXPECT_EQ(PreferenceStore(path).GetInt("fresh"), 1);
        EXPECT_TRUE(log.Entries().empty());
        std::filesystem::remove(path);
        std::filesystem::remove(Aside());
    }
}

TEST_F(PreferenceStoreTest, MovingAsideNeverReplacesAFileAndTakesTheJournalAlong) {
    WriteBytes(Aside(), "older");
    WriteBytes(Aside("-2-wal"), "older journal");
    WriteBytes(path, std::string(5000, 'g'));
    WriteBytes(path.string() + "-wal", "journal");
    WriteBytes(path.string() + "-shm", "shared");
    {
        LogCapture log;
        PreferenceStore store(path);
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(HasSubstr("moved to " + Aside("-3"))));
    }
    EXPECT_EQ(ReadBytes(Aside()), "older");
    EXPECT_EQ(ReadBytes(Aside("-2-wal")), "older journal");
    EXPECT_FALSE(std::filesystem::exists(Aside("-2")));
    EXPECT_EQ(ReadBytes(Aside("-3")), std::string(5000, 'g'));
    EXPECT_EQ(ReadBytes(Aside("-3-wal")), "journal");
    EXPECT_EQ(ReadBytes(Aside("-3-shm")), "shared");
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

TEST_F(PreferenceStoreTest, AnUnusablePlaceIsRefusedAndLeftAlone) {
    const std::filesystem::path underFile = dir / "file" / "prefs.sqlite3";
    WriteBytes(dir / "file", "not a folder");
    std::filesystem::create_directory(path);
    for (const std::filesystem::path& place : {underFile, path}) {
        SCOPED_TRACE(place.string());
        LogCapture log;
        try {
            PreferenceStore store(place);
            ADD_FAILURE() << "opened";
        } catch (const PrefsLockedError&) {
            ADD_FAILURE() << "refused as locked";
        } catch (const PrefsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(place.string()));
        }
        EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadBytes(dir / "file"), "not a folder");
    EXPECT_FALSE(std::filesystem::exists(Aside()));
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheSameFileIsRefusedWithoutTouchingIt) {
    auto first = std::make_unique<PreferenceStore>(path);
    first->SetInt("a", 1);
    EXPECT_TRUE(first->Commit());
    const std::string wal = path.string() + "-wal";
    const std::string bytes = ReadBytes(path);
    const std::string walBytes = ReadBytes(wal);
    try {
        PreferenceStore second(path);
        ADD_FAILURE() << "a second store opened the file";
    } catch (const PrefsLockedError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr(path.string()), HasSubstr("already open")));
    }
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(ReadBytes(wal), walBytes);
    first->SetInt("a", 2);
    EXPECT_TRUE(first->Commit());
    EXPECT_EQ(FileRows(path), Rows{"a|0|2"});
    first.reset();
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 2);
}

}  // namespace
}  // namespace engine::test
