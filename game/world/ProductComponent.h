// The pooled model of a producer on a ring: a node of the ProductConfig table with its hit-effect anchor and its
// damage-state children "1" (full health) to "N" (the last N-th), linked to the producer that holds it.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class ProduceView;

class ProductComponent : public BufferPool::BaseConfigPool<ProductConfigInfo> {
public:
    static constexpr int GoldProduceID = 7;

    // Where hit effects are placed.
    engine::Ref<engine::Node> boomParent;
    // Kind; GoldProduceID marks the gold producer's model.
    int ID = 0;
    // Owner while handed out.
    ProduceView* produceView = nullptr;
    // Holds the damage-state children; none for a model without them.
    engine::Ref<engine::Node> stateParent;
    // Mirror of the owner's hit points.
    float currentHp = 0.0f;

    ProductComponent() = default;
    // A copy carries the authored parts and belongs to no producer.
    ProductComponent(const ProductComponent& other)
        : BaseConfigPool(other), boomParent(other.boomParent), ID(other.ID), stateParent(other.stateParent) {}
    ENGINE_COPYABLE(ProductComponent)
    void ReadFields(const engine::FieldReader& fields) override;

    void ShowBeAttackEffect(engine::Vector3 attackPos);
    // Shows the damage-state child k of N for the share of health left: (N - k) / N < percent <= (N - k + 1) / N.
    void ShowCurrentState(float percent);
    void RecycleNode() override { produceView = nullptr; }
};

}  // namespace ringmerge
