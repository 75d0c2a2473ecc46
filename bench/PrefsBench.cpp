// The preference store's steady frame: ten existing keys change, then one commit writes them to the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

void BM_PrefsWriteFrame(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "ringmerge-prefs-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        engine::PreferenceStore store(std::filesystem::path(folder) / "prefs.sqlite3");
        std::array<std::string, 10> keys;
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = "P195_Item" + std::to_string(i) + "_Count";
        int32_t value = 0;
        for (const std::string& key : keys)
            store.SetInt(key, ++value);
        store.Commit();
        {
            AllocationScope scope(state);
            for (auto _ : state) {
                for (const std::string& key : keys)
                    store.SetInt(key, ++value);
                if (!store.Commit()) state.SkipWithError("the commit failed");
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsWriteFrame);

}  // namespace
