// One producer on a ring: its hit points for the expansion level, the materials it drops as they fall (or the gold
// it pays per hit, for the gold producer), and its return at full health 45 s after it was destroyed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/ControlView.h"
#include "game/util/TransformInfo.h"
#include "game/world/ProduceState.h"
#include "game/world/ProductComponent.h"

namespace ringmerge {

class WorldView;

class ProduceView : public ControlView {
public:
    // Spacing of the producer rings and of the producers on a ring.
    static constexpr float ProduceWidth = 1.5f;
    // Materials a normal producer drops over one life.
    static constexpr int ProduceMaterialCount = 3;

    ProduceView(engine::Node* parent, int id, const TransformInfo& transformInfo, float radius, WorldView& worldView);

    float Radius = 0.0f;
    // Kind 1..7; 7 is the gold producer. Also the key of its model and of its materials.
    int ID = 0;
    float CurrentHp = 0.0f;
    engine::Vector3 Position{};
    TransformInfo transformInfo;
    // The model while standing; none while reviving.
    engine::Ref<ProductComponent> component;
    // Full hit points for the current expansion level.
    float allHp = 0.0f;
    WorldView* worldView = nullptr;
    // Materials still to drop in this life.
    int outMaterialCount = 0;
    engine::Ref<engine::Node> parent;
    ProduceState produceState = ProduceState::Init;
    // Seconds until a destroyed producer comes back, read when it is destroyed. The time spent reviving is counted
    // by the world (WorldView::StartReviving), with the revival timers of all producers together.
    float reviveTime = 45.0f;
    // Place among the world's producers, which are all made at once: the order of their frame steps.
    size_t order = 0;

    // Takes a model and stands at full health, when there is no model.
    void InitComponent();
    // The expansion level changed: the same share of health of the new full hit points.
    void AllHpChange();
    void BeAttack(float attack, engine::Vector3 attackPos);
    // The revival time is up: stands again at full health for the current level.
    void Revive();
    // Pays r × gold at once and floats the amount up from `endPos`.
    void ShowGoldEffect(double gold, engine::Vector3 endPos);
    void OnDestroy() override;

private:
    void RecycleComponent();
};

}  // namespace ringmerge
