// The pooled model of a unit on the track: a node of the ItemConfig table holding its row, its muzzle and its
// animator. The model's animation-event relay sends to this component, which passes the events on to the track item
// that holds the model.
#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"
#include "game/util/IAnimationInter.h"

namespace ringmerge {

class ItemComponent : public BufferPool::BaseConfigPool<ItemConfigInfo>, public IAnimationInter {
public:
    float Length = 0.0f;  // authored, not read
    // Muzzle; each of its children, when it has any, is a muzzle of its own. A model without one never fires.
    engine::Ref<engine::Node> SendBulletPos;
    // The first animator under the model, found at creation.
    engine::Ref<engine::Animator> animatior;
    // Hears the model's animation events while the model is handed out; cleared when it goes back to its pool.
    IAnimationInter* sendTarget = nullptr;

    ItemComponent() = default;
    // A copy carries the authored parts; it is handed out to no one.
    ItemComponent(const ItemComponent& other)
        : BaseConfigPool(other), Length(other.Length), SendBulletPos(other.SendBulletPos) {}
    ENGINE_COPYABLE(ItemComponent)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;

    // Plays the shot: the animator's "IsSend" trigger.
    void ShowBullet();
    void OnModelAnimationEvent(engine::Node& node, std::string_view arg) override;
    // Sends the pooled effects left under the model back to the effect pool.
    void RecycleNode() override;
};

}  // namespace ringmerge
