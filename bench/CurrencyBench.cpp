// A currency display on a started game taking a stream of small payouts: most leave the shown text as it is, some
// move it on ("1.23K" to "1.24K"); neither should allocate.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/ui/CurrencyComponent.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

void BM_CurrencyDisplayPayouts(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    PlayerInfo::GoldModule& gold = *App::Instance().GetModel<PlayerInfo::GoldModule>();
    engine::Node& node = scene.CreateNode("currency");
    node.SetActive(false);
    CurrencyComponent& currency = node.AddComponent<CurrencyComponent>();
    currency.lb_gold = &scene.CreateNode("lbGold", &node).AddComponent<engine::Text>();
    currency.lb_diamond = &scene.CreateNode("lbDiamond", &node).AddComponent<engine::Text>();
    node.SetActive(true);
    gold.Gold.SetValue(1000.0);
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            gold.Gold.SetValue(gold.Gold.Value() + 0.37);
            benchmark::DoNotOptimize(currency.lb_gold->GetText().data());
        }
    }
    App::Reset();
}
BENCHMARK(BM_CurrencyDisplayPayouts);

}  // namespace
}  // namespace ringmerge
