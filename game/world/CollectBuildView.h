// The collection and building controller of a world: the pile of carried materials, the build station placed by the
// current build site, and the unloading that, while the convoy stands at the station, sends one batch of materials
// every 0.02 s into the site, pays their gold 0.6 s later and advances the site.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/ControlView.h"
#include "game/core/LoopTimeInfo.h"
#include "game/world/TouchBuildMaterialComponent.h"

namespace ringmerge {

class BuildView;
class CompoundModule;
class MaterialView;
class WorldView;

class CollectBuildView : public ControlView {
public:
    static constexpr float CollectIntervalTime = 0.02f;
    static constexpr int lie = 3;   // columns of the pile
    static constexpr int line = 4;  // rows of the pile; a layer holds lie × line materials
    static constexpr float PileSpacing = 0.2f;
    static constexpr int MaterialsPerBatchStep = 25;  // every 25 carried materials add one to a batch
    static constexpr float StationDistance = 4.0f;    // beyond the track radius
    static constexpr float PaymentRange = 1.0f;       // the payment shows this far off the landing point, per axis

    CollectBuildView(WorldView& worldView, engine::Node* collectParent,
                     TouchBuildMaterialComponent* touchBuildMaterialComponent);

    // Picks a material up into the pile, unless it is carried already or the load is at its limit.
    void CollectMaterial(MaterialView& materialView);
    // The collector entered (true) or left (false) the station.
    void SetBuildStart(bool isStart);
    // The per-frame step, from the world.
    void OnUpdate();
    // The first build view of the world whose index is the expansion level; null when there is none.
    BuildView* GetCurrentBuildView() const;

    bool IsBuilding() const { return isBuilding; }
    // The pile, in pick-up order.
    const std::vector<MaterialView*>& CollectMaterialViewList() const { return collectMaterialViewList; }
    // Materials per unload batch, fixed when the collector enters the station.
    int EvertCount() const { return evertCount; }

    void OnDestroy() override;

    // Where the pile slot `slot` lies under the pile parent.
    static engine::Vector3 PileSlotPosition(int slot);

private:
    struct PendingPayment {
        double gold = 0.0;
        engine::Vector3 endPos{};
        bool busy = false;
    };

    void BuildHosueView();
    void SetCollectPos();
    void ShowStationProgress(float progress);
    void SchedulePayment(double gold, engine::Vector3 endPos);
    void Pay(uint32_t slot);

    WorldView* worldView = nullptr;
    CompoundModule* module = nullptr;
    engine::Ref<engine::Node> collectParent;
    engine::Ref<TouchBuildMaterialComponent> component;
    LoopTimeInfo buildHouseViewTimeInfo;
    std::vector<MaterialView*> collectMaterialViewList;
    // Payments waiting out their delay; slots are reused so that unloading allocates nothing once warmed up.
    std::vector<PendingPayment> payments;
    bool isBuilding = false;
    int evertCount = 1;
};

}  // namespace ringmerge
