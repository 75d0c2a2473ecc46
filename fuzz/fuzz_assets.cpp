// The asset reader on any text: parsed as JSON, then read as every table and built (never activated) as a template,
// the way windows, world pieces and the scene are built.
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/wiring/GameTypes.h"
#include "game/config/EffectConfig.h"
#include "game/config/General.h"
#include "game/config/LanguageConfig.h"
#include "game/world/PoolTables.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/config/StoreConfig.h"
#include "game/config/WindowConfigs.h"

namespace {

// Feeds arbitrary bytes through the JSON parser, then through the table readers and the template
// check. Input that does not parse ends the run early. All runs in a process share one scene,
// while tables are made afresh for each input, and a table's dictionary is built only after its
// read succeeds.
template <typename... Tables>
void ReadAsTables(const engine::JsonAsset& asset) {
    (
        [&asset] {
            Tables table;
            if (engine::FieldReader(asset).Read(table)) table.InitDict();
        }(),
        ...);
}

// The first call silences the log, registers the types and makes the scene; later calls reuse it.
// The scene is never deleted, so no teardown runs at exit.
engine::Scene& Scratch() {
    static engine::Scene* scene = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        ringmerge::RegisterGameTypes();
        return new engine::Scene();
    }();
    return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Scene& scene = Scratch();
    // The size is passed explicitly because the bytes may contain zeros and carry no terminator.
    const auto asset = engine::JsonAsset::Parse("Fuzz/Input", "Fuzz/Input.json",
                                                std::string(reinterpret_cast<const char*>(data), size));
    if (!asset) return 0;
    ReadAsTables<ringmerge::General, ringmerge::LauchConfig, ringmerge::UIConfig, ringmerge::SpriteConfig,
                 ringmerge::LanguageConfig, ringmerge::SpinConfig, ringmerge::StoreConfig, ringmerge::ItemConfig,
                 ringmerge::ProductConfig, ringmerge::BulletConfig, ringmerge::MaterialConfig, ringmerge::EffectConfig>(
        *asset);
    engine::CheckTemplate(*asset, scene);
    // The scene outlives this input, so it is ticked once before the next.
    scene.Tick(0.0f);
    return 0;
}
