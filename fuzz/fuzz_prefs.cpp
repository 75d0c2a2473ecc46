// The preference store opening any file, and every key of it read through each typed storage and the owners' ranges,
// then closed (which writes the rejected rows).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/Sqlite.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"
#include "game/types/StoredRange.h"
#include "game/world/UnlockWithTimeData.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // A memory file system where there is one: syncs cost nothing there.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const auto made = base / ("ringmerge-fuzz-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

// The keys as SQLite sees them, before the store moves or repairs anything; none when it cannot read the file.
std::vector<std::string> Keys(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    try {
        engine::SqliteDatabase db(file, engine::SqliteDatabase::Mode::ReadOnly);
        engine::SqliteStatement rows(db, "SELECT key FROM prefs LIMIT 1000");
        while (rows.Step())
            keys.emplace_back(rows.ColumnText(0));
    } catch (const engine::SqliteError&) {
    }
    return keys;
}

void ReadEverything(const std::vector<std::string>& keys) {
    ringmerge::StorageIntData ints;
    ringmerge::StorageBoolData bools;
    ringmerge::StorageDoubleData doubles;
    ringmerge::StorageFloatData floats;
    ringmerge::StorageLongData longs;
    ringmerge::StorageStringData strings;
    ringmerge::StorageEnumData enums;
    for (const std::string& key : keys) {
        ints.GetLocalValue(key, 1);
        ringmerge::ReadInRange(ints, key, 1, ringmerge::StoredRange<int>{0, 9});
        bools.GetLocalValue(key, true);
        ringmerge::ReadInRange(doubles, key, 0.0, ringmerge::StoredAmount);
        ringmerge::ReadInRange(floats, key, 0.0f, ringmerge::StoredRange<float>{0.0f, 1e30f});
        ringmerge::ReadInRange(longs, key, int64_t{0}, ringmerge::StoredTicks);
        strings.GetLocalValue(key, "default");
        enums.GetLocalValue(key, ringmerge::UnlockProgressType::Lock);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / "save.sqlite3";
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::vector<std::string> keys = Keys(file);
    try {
        engine::Prefs::Open(file);
        ReadEverything(keys);
        engine::Prefs::Store().SetInt("written", 1);
        engine::Prefs::Store().Commit();
    } catch (const engine::PrefsError&) {
    }
    engine::Prefs::Close();
    return 0;
}
