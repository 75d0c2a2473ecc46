// The per-test folder and the independent looks at a store's file.
#include "PrefsFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/prefs/Sqlite.h"

namespace engine::test {

// Creates the folder under the system's temporary directory. Only the store's name is set here;
// the file itself is left to the test.
void PrefsFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ringmerge-prefs-XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in the string's own buffer, so
    // pattern is a usable path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir / "prefs.sqlite3";
}

void PrefsFixture::TearDown() {
    std::filesystem::remove_all(dir);
}

std::vector<std::string> FileRows(const std::filesystem::path& path) {
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    // quote() gives text its SQL quotes and leaves numbers bare: an integer 5 of kind 0 under
    // coins reads coins|0|5.
    SqliteStatement rows(db, "SELECT key || '|' || kind || '|' || quote(value) FROM prefs ORDER BY key");
    std::vector<std::string> out;
    while (rows.Step())
        out.emplace_back(rows.ColumnText(0));
    return out;
}

std::string IntegrityCheck(const std::filesystem::path& path) {
    SqliteDatabase db(path, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement check(db, "PRAGMA integrity_check");
    std::string verdict;
    // A damaged file can give several rows, which are run together without a separator.
    while (check.Step())
        verdict += check.ColumnText(0);
    return verdict;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace engine::test
