// The pile, the station and the unloading into the current build site.
#include "game/world/CollectBuildView.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/services/Haptics.h"
#include "game/core/TimeDelayEx.h"
#include "game/core/UnRegisterEx.h"
#include "game/economy/GoldSource.h"
#include "game/storage/SystemData.h"
#include "game/util/ComTool.h"
#include "game/world/BoardQueries.h"
#include "game/world/BuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/MaterialView.h"
#include "game/world/PathComponent.h"
#include "game/world/WorldGoldEffect.h"
#include "game/world/WorldView.h"

namespace ringmerge {

// Needs a world view whose Module is already set, because the listeners and the first progress
// reading go through it. The station is placed and its progress shown once here, since the
// listeners registered below only report later changes. Both depend on a build view whose Index
// equals the expansion level; without one the station stays as it is.
CollectBuildView::CollectBuildView(WorldView& worldView, engine::Node* collectParent,
                                   TouchBuildMaterialComponent* touchBuildMaterialComponent)
    : worldView(&worldView),
      module(worldView.Module),
      collectParent(collectParent),
      component(touchBuildMaterialComponent),
      buildHouseViewTimeInfo([] { return CollectIntervalTime; }, true, [this] { BuildHosueView(); }) {
    SetCollectPos();
    if (const BuildView* current = GetCurrentBuildView())
        ShowStationProgress(static_cast<float>(current->CurrentBuildCount) /
                            static_cast<float>(current->BuildAllCount));
    UnRegisterWhenControlViewDestory(module->ExpandLevelData.Register([this](int) { SetCollectPos(); }), *this);
    UnRegisterWhenControlViewDestory(module->CurrentBuildCountData.Register([this](int delivered) {
        // The need is looked up by level instead of from the build view, whose own count is raised
        // only at the end of a delivery.
        const int need = SendQueryFromPool<Query_ExpandNeedCount>(module->ExpandLevelData.Value());
        ShowStationProgress(static_cast<float>(delivered) / static_cast<float>(need));
    }),
                                     *this);
}

engine::Vector3 CollectBuildView::PileSlotPosition(int slot) {
    return ComTool::GetNodeInBox(slot, lie, line, PileSpacing, PileSpacing, PileSpacing);
}

// Slots count from 0, so the pile's size before the push is the new material's slot. The limit is
// checked against the stored load, not the pile, because the load can be larger than the number of
// materials in the list. At capacity level 0 a load of 50 turns the next material away without a
// log.
void CollectBuildView::CollectMaterial(MaterialView& materialView) {
    if (materialView.isBeCollect()) {
        LogTool::WarnLog(this, "materialView is isBeCollect");
        return;
    }
    const int slot = static_cast<int>(collectMaterialViewList.size());
    if (std::find(collectMaterialViewList.begin(), collectMaterialViewList.end(), &materialView) !=
        collectMaterialViewList.end()) {
        LogTool::WarnLog(this, "materialView is already in collectMaterialViewList");
        return;
    }
    if (module->CurrentLoadMaterialCountData.Value() >= SendQueryFromPool<Query_CapacityMaxValue>()) return;
    collectMaterialViewList.push_back(&materialView);
    materialView.MoveCollectPos(PileSlotPosition(slot), collectParent.Get());
    AddToProperty(module->CurrentLoadMaterialCountData, 1);
}

// The batch size is fixed when unloading begins, from the pile at that moment, and repeated starts
// leave it alone. A pile smaller than MaterialsPerBatchStep still gives batches of 1.
void CollectBuildView::SetBuildStart(bool isStart) {
    if (isStart && !isBuilding)
        evertCount = std::max(1, static_cast<int>(collectMaterialViewList.size()) / MaterialsPerBatchStep);
    isBuilding = isStart;
}

// Unloading advances only while the world stands exactly still; at any other speed the timer is
// not stepped.
void CollectBuildView::OnUpdate() {
    if (worldView && worldView->Speed == 0.0f) buildHouseViewTimeInfo.OnUpdate();
}

BuildView* CollectBuildView::GetCurrentBuildView() const {
    if (!worldView) return nullptr;
    const int level = module->ExpandLevelData.Value();
    return worldView->FindControlView<BuildView>([level](const BuildView& view) { return view.Index == level; });
}

// One timer tick delivers one batch. With 12 in the pile, a batch size of 3 and 2 still needed, n
// is 2: the count rises by 2, the load falls by 2 and 10 materials remain. With an empty pile but
// a load left, n is 1 and the tick moves only the counters, with no flight and no gold.
void CollectBuildView::BuildHosueView() {
    if (!isBuilding || module->CurrentLoadMaterialCountData.Value() == 0) return;
    BuildView* current = GetCurrentBuildView();
    if (!current) return;
    const int size = static_cast<int>(collectMaterialViewList.size());
    // A delivered count above the need (a damaged save) sends no negative batch.
    const int left = std::max(0, current->BuildAllCount - current->CurrentBuildCount);
    const int n = size >= 1 ? std::min({size, evertCount, left}) : 1;
    // The load still falls by n, but the site never counts more than its need: at the last site, whose need stays
    // met, the load left over once the pile is empty is worked off without raising the stored count past its range.
    const int delivered = std::min(n, left);
    AddToProperty(module->CurrentBuildCountData, delivered);
    AddToProperty(module->CurrentLoadMaterialCountData, -n);
    if (!collectMaterialViewList.empty()) {
        const engine::Vector3 target = current->GetBuildMaterialPos();
        const TransformInfo landing(target, engine::Vector3::One(), engine::Vector3{});
        double gold = 0.0;
        int sent = 0;
        // The body runs at least once, so with nothing left to deliver (n is 0) one material still
        // flies and pays while the load stays unchanged. Taking from the back keeps the remaining
        // slots gapless, so the next material collected lands on top.
        do {
            MaterialView* material = collectMaterialViewList.back();
            collectMaterialViewList.pop_back();
            gold += material->Gold;
            material->MoveBuildPos(nullptr, landing);
            ++sent;
        } while (sent < n && !collectMaterialViewList.empty());
        const engine::Vector3 offset{engine::Random::Range(-PaymentRange, PaymentRange),
                                     engine::Random::Range(-PaymentRange, PaymentRange),
                                     engine::Random::Range(-PaymentRange, PaymentRange)};
        SchedulePayment(gold, target + offset);
        module->IsBuilded.SetValue(true);
    }
    // Comes last because meeting the need can complete the expansion and change the level, while
    // the steps above still work with the current one.
    current->AddBuildMaterial(delivered);
}

// One payment covers the whole batch and waits for the jump to end. The delayed call keeps a slot
// index, which stays valid when the list grows. Two batches in flight use slots 0 and 1; once slot
// 0 has paid, the next batch reuses it.
void CollectBuildView::SchedulePayment(double gold, engine::Vector3 endPos) {
    auto free = std::find_if(payments.begin(), payments.end(), [](const PendingPayment& p) { return !p.busy; });
    if (free == payments.end()) free = payments.insert(payments.end(), PendingPayment{});
    *free = {gold, endPos, true};
    const auto slot = static_cast<uint32_t>(free - payments.begin());
    TimeDelayEx::AddDelay(*this, MaterialView::JumpTime, [this, slot] { Pay(slot); });
}

void CollectBuildView::Pay(uint32_t slot) {
    PendingPayment& payment = payments[slot];
    payment.busy = false;
    // Must stay alive across the gold effect: GameSounds plays the coin sound only for gold that
    // rises while the current source is Site.
    const GoldSourceScope site(GoldSource::Site);
    WorldGoldEffect::ShowGoldEffect(payment.gold, payment.endPos);
    SendCommand(PlayVibrateCommand(engine::HapticPreset::SoftImpact));
}

// The station goes on the line from the world's origin through the site, StationDistance beyond
// the path's radius, and is turned to face the origin. A found site also proves that worldView is
// set, since the lookup returns null without it.
void CollectBuildView::SetCollectPos() {
    const BuildView* current = GetCurrentBuildView();
    const engine::Node* site = current ? current->GetBuildPos() : nullptr;
    if (!site || !component || !worldView->pathComponent) return;
    const engine::Vector3 p = site->Position();
    // A site practically at the origin has no direction to normalise, so its forward axis is used.
    const engine::Vector3 direction = p.SqrMagnitude() < 1e-10f ? site->Forward() : p.Normalized();
    engine::Node& station = component->GetNode();
    const engine::Vector3 placed = direction * (worldView->pathComponent->radius + StationDistance);
    station.SetPosition(placed);
    station.SetRotation(engine::Quaternion::LookRotation(engine::Vector3{} - placed));
    if (component->BuildTag) component->BuildTag->SetPosition(current->GetBuildProgressPos());
}

void CollectBuildView::ShowStationProgress(float progress) {
    if (component) component->ShowPregrss(progress);
}

// Clearing worldView turns later updates and site lookups into no-ops. The list only refers to the
// materials, so emptying it destroys none of them.
void CollectBuildView::OnDestroy() {
    ControlView::OnDestroy();
    worldView = nullptr;
    buildHouseViewTimeInfo.StopCounting();
    collectMaterialViewList.clear();
    component = nullptr;
    collectParent = nullptr;
}

}  // namespace ringmerge
