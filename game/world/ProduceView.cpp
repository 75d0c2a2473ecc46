// A producer's hit points, drops, gold and revival.
#include "game/world/ProduceView.h"

#include <cmath>

#include "game/config/ConfigManager.h"
#include "game/economy/GoldSource.h"
#include "game/world/PoolTables.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/WorldGoldEffect.h"
#include "game/world/WorldView.h"

namespace ringmerge {

// Runs a producer through its life. InitComponent takes a pooled model and fills the hit points,
// BeAttack lowers them and pays gold or drops materials, and at zero the producer enters the
// world's revival timers and gives its model back. Revive closes the circle by calling
// InitComponent again. CurrentHp is the value the code reckons with, and the model gets a copy to
// show. allHp must be queried before InitComponent, which fills CurrentHp from it.
ProduceView::ProduceView(engine::Node* parentNode, int id, const TransformInfo& placement, float radius,
                         WorldView& world)
    : Radius(radius),
      ID(id),
      Position(placement.position),
      transformInfo(placement),
      worldView(&world),
      parent(parentNode) {
    reviveTime = 45.0f;
    produceState = ProduceState::Init;
    allHp = SendQueryFromPool<Query_ProduceHpValue>();
    InitComponent();
    AddUnRegister(GetModel<CompoundModule>()->ExpandLevelData.Register([this](const int&) { AllHpChange(); }));
}

void ProduceView::InitComponent() {
    // A producer that still has its model keeps its hit points too; only an empty reference leads
    // to a refill.
    if (component) return;
    ProductConfig* products = ConfigManager::Instance().GetConfig<ProductConfig>();
    ProductComponent* model = products ? products->GetNode(parent.Get(), ID) : nullptr;
    if (model) {
        model->GetNode().SetPosition(transformInfo.position);
        model->GetNode().SetEulerAngles(transformInfo.eulerAngles);
        model->produceView = this;
        model->currentHp = allHp;
        model->ShowCurrentState(1.0f);
    }
    component = model;
    CurrentHp = allHp;
    outMaterialCount = ProduceMaterialCount;
}

void ProduceView::AllHpChange() {
    const float next = SendQueryFromPool<Query_ProduceHpValue>();
    // The old maximum must still be in allHp here: 30 of 100 becomes 60 when the new maximum is
    // 200.
    CurrentHp = CurrentHp / allHp * next;
    allHp = next;
}

void ProduceView::BeAttack(float attack, engine::Vector3 attackPos) {
    if (component) component->ShowBeAttackEffect(attackPos);
    const float hp = CurrentHp - attack;
    CurrentHp = hp;
    if (ID == ProductComponent::GoldProduceID) {
        // Pays for the whole hit, even beyond the hit points left; an attack of 12.9 passes 12.
        ShowGoldEffect(std::floor(attack), component ? component->GetNode().Position() : Position);
    } else if (outMaterialCount != 0) {
        // With allHp 90 a share is 30. A hit from 90 to 50 gives floor(50 / 30) = 1, so the count
        // falls from 3 to 1 and two materials drop. Once the count is 0, further hits drop none.
        const float share = allHp / static_cast<float>(ProduceMaterialCount);
        // Overkill drops a material per further share, but the world holds at most MaxMaterialCount of them: the
        // count is held there, so that a huge hit (or a share of zero) neither loops for ever nor converts a float
        // beyond an int.
        const float shares = std::floor(hp / share);
        const int fewest = outMaterialCount - static_cast<int>(WorldView::MaxMaterialCount);
        int b = fewest;  // NaN and minus infinity too
        if (shares >= static_cast<float>(fewest))
            b = shares < static_cast<float>(ProduceMaterialCount) ? static_cast<int>(shares) : ProduceMaterialCount;
        for (int i = b; i < outMaterialCount; ++i)
            worldView->GeneratMaterial(ID, Position, share);
        outMaterialCount = b;
    }
    if (hp > 0.0f) {
        if (component) {
            component->currentHp = hp;
            component->ShowCurrentState(hp / allHp);
        }
        return;
    }
    // The state is tested before it is set, so a hit that lands during the revival does not start
    // the timer again.
    if (produceState != ProduceState::Reviving && worldView) worldView->StartReviving(*this);
    produceState = ProduceState::Reviving;
    RecycleComponent();
}

void ProduceView::Revive() {
    produceState = ProduceState::Init;
    InitComponent();
}

void ProduceView::ShowGoldEffect(double gold, engine::Vector3 endPos) {
    // The scope is a named object so that it lives until the function ends and covers the payment
    // below.
    const GoldSourceScope board(GoldSource::Board);
    WorldGoldEffect::ShowGoldEffect(gold, endPos);
}

void ProduceView::RecycleComponent() {
    if (ProductComponent* model = component.Get()) {
        // The link is cut before the node goes back, so a pooled model does not point at its
        // former producer.
        model->produceView = nullptr;
        if (ProductConfig* products = ConfigManager::Instance().GetConfig<ProductConfig>())
            products->RecycleNode(model->GetNode());
    }
    // InitComponent takes a new model only when this reference is empty.
    component.Reset();
}

void ProduceView::OnDestroy() {
    // Must come before worldView is cleared, since leaving the revival timers goes through it.
    if (produceState == ProduceState::Reviving && worldView) worldView->StopReviving(*this);
    RecycleComponent();
    worldView = nullptr;
    ControlView::OnDestroy();
}

}  // namespace ringmerge
