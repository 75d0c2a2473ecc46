// Showing effects.
#include "game/config/EffectConfig.h"

#include "engine/render/Drawn.h"

namespace ringmerge {

// Takes a node from the pool of the effect's key, then places it from a parent node or a given
// placement. Both forms return before touching a pool when nothing draws, and pass on null when no
// node comes back.
BufferPool::EffectConfigPool* EffectConfig::ShowEffect(engine::Node& parent, std::string_view key, bool bindParent) {
    if (!engine::Drawn::Any()) return nullptr;
    BufferPool::EffectConfigPool* effect = GetNode(bindParent ? &parent : nullptr, key);
    if (!effect) return nullptr;
    engine::Node& node = effect->GetNode();
    node.SetPosition(parent.Position());
    // A bound effect inherits the parent's scale; copying it too would turn a scale of 2 into 4.
    node.SetLocalScale(bindParent ? engine::Vector3::One() : parent.LocalScale());
    return effect;
}

BufferPool::EffectConfigPool* EffectConfig::ShowEffect(const TransformInfoStr& info, std::string_view key) {
    if (!engine::Drawn::Any()) return nullptr;
    BufferPool::EffectConfigPool* effect = GetNode(nullptr, key);
    if (!effect) return nullptr;
    engine::Node& node = effect->GetNode();
    node.SetPosition(info.worldPosition);
    node.SetLocalScale(info.scale);
    node.SetEulerAngles(info.worldAngle);
    return effect;
}

}  // namespace ringmerge
