// The effect table's nodes playing and coming back.
#include "game/config/EffectConfigPool.h"

#include "engine/scene/Node.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"

namespace ringmerge::BufferPool {

// Plays the particle system found below the node on each enable, and hands the node back to the
// effect table from the emitter's stop callback.
void EffectConfigPool::Awake() {
    effect = GetNode().GetComponentInChildren<engine::ParticleSystem>(true);
    if (!effect) {
        LogTool::ErrLog(this, "no particle emitter under " + GetNode().Name());
        return;
    }
    // OnEnable starts the emitter, so its own start on awake is switched off.
    effect->playOnAwake = false;
    effect->SetStopAction([this] {
        if (EffectConfig* table = ConfigManager::Instance().GetConfig<EffectConfig>()) table->RecycleNode(GetNode());
    });
}

void EffectConfigPool::OnEnable() {
    if (effect) effect->Play();
}

}  // namespace ringmerge::BufferPool
