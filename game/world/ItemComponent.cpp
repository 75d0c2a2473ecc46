// The unit model's shot trigger, event relay and return to its pool.
#include "game/world/ItemComponent.h"

#include <vector>

#include "engine/resources/FieldReader.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/config/EffectConfigPool.h"
#include "game/util/AnimationEvent.h"

namespace ringmerge {

// Connects a pooled unit model to its current holder: Awake routes the model's animation events to
// this component, which forwards them to sendTarget, and RecycleNode cuts that link and returns
// leftover effects.
void ItemComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("Length", Length, 0.0f);
    fields.Optional("SendBulletPos", SendBulletPos, engine::Ref<engine::Node>());
}

void ItemComponent::Awake() {
    animatior = GetNode().GetComponentInChildren<engine::Animator>(true);
    if (AnimationEvent* relay = GetNode().GetComponentInChildren<AnimationEvent>(true)) relay->sendTarget = this;
}

void ItemComponent::ShowBullet() {
    if (animatior) animatior->SetTrigger("IsSend");
}

void ItemComponent::OnModelAnimationEvent(engine::Node& node, std::string_view arg) {
    // Events that arrive while nobody holds the model are dropped.
    if (sendTarget) sendTarget->OnModelAnimationEvent(node, arg);
}

void ItemComponent::RecycleNode() {
    // Cleared ahead of the early returns below, so the holder is forgotten even when there are no
    // effects to return.
    sendTarget = nullptr;
    static std::vector<BufferPool::EffectConfigPool*> effects;
    effects.clear();
    for (size_t i = 0; i < GetNode().ChildCount(); ++i)
        GetNode().GetChild(i)->GetComponentsInChildren(effects, true);
    if (effects.empty()) return;
    EffectConfig* table = ConfigManager::Instance().GetConfig<EffectConfig>();
    if (!table) return;
    // All effects are gathered before the first is recycled, so moving a node cannot disturb the
    // walk over the children.
    for (BufferPool::EffectConfigPool* effect : effects)
        table->RecycleNode(effect->GetNode());
}

}  // namespace ringmerge
