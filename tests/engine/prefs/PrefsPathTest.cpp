// Where the store's file lives: the explicit path, then the environment, then the XDG data folder under HOME.
#include "engine/prefs/PrefsPath.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/PrefsError.h"

namespace engine {
namespace {

// Each index here is also the index into saved, so both loops must walk the same list.
constexpr std::array<const char*, 3> Variables = {"RINGMERGE_SAVE", "XDG_DATA_HOME", "HOME"};

// Restores the variables the resolver reads.
class PrefsPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because getenv's pointer may not outlive a later setenv. An unset
        // variable leaves its slot empty, which differs from a variable set to the empty string.
        for (size_t i = 0; i < Variables.size(); ++i)
            if (const char* value = std::getenv(Variables[i])) saved[i] = value;
    }
    void TearDown() override {
        for (size_t i = 0; i < Variables.size(); ++i)
            Put(Variables[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    // Null means unset; any other value, the empty string included, replaces what was there.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::array<std::optional<std::string>, Variables.size()> saved;
};

TEST_F(PrefsPathTest, TheFirstPlaceGivenWins) {
    struct Case {
        const char* explicitPath;
        const char* save;
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // Null leaves a variable unset and "" sets it empty; both pass the choice on to the next
    // place. A relative RINGMERGE_SAVE is taken as it stands, while the relative XDG_DATA_HOME
    // "data" is skipped in favour of HOME.
    const Case cases[] = {
        {"/given/p.db", "/env/p.db", "/data", "/home/u", "/given/p.db"},
        {"", "/env/p.db", "/data", "/home/u", "/env/p.db"},
        {"", "relative/p.db", "/data", "/home/u", "relative/p.db"},
        {"", nullptr, "/data", "/home/u", "/data/ringmerge/prefs.sqlite3"},
        {"", "", "/data", "/home/u", "/data/ringmerge/prefs.sqlite3"},
        {"", nullptr, nullptr, "/home/u", "/home/u/.local/share/ringmerge/prefs.sqlite3"},
        {"", nullptr, "", "/home/u", "/home/u/.local/share/ringmerge/prefs.sqlite3"},
        {"", nullptr, "data", "/home/u", "/home/u/.local/share/ringmerge/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        // Each row sets or unsets all three variables, so nothing carries over from the row
        // before.
        Put("RINGMERGE_SAVE", c.save);
        Put("XDG_DATA_HOME", c.dataHome);
        Put("HOME", c.home);
        EXPECT_EQ(ResolvePrefsPath(c.explicitPath), std::filesystem::path(c.expected))
            << "explicit \"" << c.explicitPath << "\", RINGMERGE_SAVE " << (c.save ? c.save : "unset")
            << ", XDG_DATA_HOME " << (c.dataHome ? c.dataHome : "unset");
    }
}

// The three variables fail in three ways: one is unset, one is relative and one is empty. With no
// explicit path either, the resolver throws instead of making up a folder.
TEST_F(PrefsPathTest, NoPlaceAtAllIsAnError) {
    Put("RINGMERGE_SAVE", nullptr);
    Put("XDG_DATA_HOME", "relative");
    Put("HOME", "");
    EXPECT_THROW(ResolvePrefsPath(), PrefsError);
}

}  // namespace
}  // namespace engine
