// The preference store's steady frames: ten existing keys (eight ints, two number texts as the game keeps its doubles)
// written then committed, or read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards, that already holds the frame's keys.
class BenchStore {
public:
    // mkdtemp replaces the XXXXXX in place, so the path is kept in a mutable string. On failure
    // the constructor returns with the store still empty.
    BenchStore() : folder((std::filesystem::temp_directory_path() / "ringmerge-prefs-bench-XXXXXX").string()) {
        if (!mkdtemp(folder.data())) return;
        store.emplace(std::filesystem::path(folder) / "prefs.sqlite3");
        for (size_t i = 0; i < ints.size(); ++i)
            ints[i] = "P195_Item" + std::to_string(i + 1) + "_Count";
        // Creates and commits the ten keys up front, so timed frames write or read keys that
        // already exist.
        WriteFrame();
        store->Commit();
    }
    ~BenchStore() {
        // The store is destroyed before the folder that holds its file is removed.
        store.reset();
        std::filesystem::remove_all(folder);
    }

    void WriteFrame() {
        // The value rises with each key, so no key is rewritten with what it held: the first frame
        // writes 1 to 8 and then "12" (8 * 1.5) twice, the next 9 to 16 and "24".
        for (const std::string& key : ints)
            store->SetInt(key, ++value);
        char text[32];
        for (const std::string& key : texts) {
            // to_chars adds no terminating zero, so the length comes from the returned end
            // pointer.
            const auto end = std::to_chars(text, text + sizeof text, value * 1.5).ptr;
            store->SetString(key, std::string_view(text, static_cast<size_t>(end - text)));
        }
    }
    void ReadFrame() const {
        for (const std::string& key : ints)
            benchmark::DoNotOptimize(store->GetInt(key));
        for (const std::string& key : texts)
            benchmark::DoNotOptimize(store->GetString(key));
    }

    // Empty if the folder could not be made; check it before calling WriteFrame or ReadFrame,
    // which dereference it unchecked.
    std::optional<engine::PreferenceStore> store;

private:
    std::string folder;
    std::array<std::string, 8> ints;
    std::array<std::string, 2> texts = {"Player_Gold_World_0", "Player_Diamond_World_0"};
    int32_t value = 0;
};

void BM_PrefsWriteFrame(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("cannot create a temporary folder");
    // Declared after the store, so its scope opens once set-up is done and closes before the store
    // is torn down.
    AllocationScope scope(state);
    for (auto _ : state) {
        bench.WriteFrame();
        if (!bench.store->Commit()) state.SkipWithError("the commit failed");
    }
}
BENCHMARK(BM_PrefsWriteFrame);

void BM_PrefsReadFrame(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("cannot create a temporary folder");
    AllocationScope scope(state);
    for (auto _ : state)
        bench.ReadFrame();
}
BENCHMARK(BM_PrefsReadFrame);

}  // namespace
