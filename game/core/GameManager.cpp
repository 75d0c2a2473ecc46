// The controller's creation step and its per-frame list.
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "game/core/CoDelegator.h"

namespace ringmerge {

ICanUpdate::~ICanUpdate() {
    if (GameManager* controller = GameManager::Existing()) std::erase(controller->ICanUpdateList, this);
}

void GameManager::Init() {
    engine::Haptics::Init();
    GetNode().GetOrAddComponent<CoDelegator>();
    GetScene().KeepAcrossLoads(GetNode());
}

void GameManager::Update() {
    // The count is read anew at every step, so an entry appended during the loop runs this frame too.
    for (size_t i = 0; i < ICanUpdateList.size(); ++i)
        ICanUpdateList[i]->OnUpdate();
}

}  // namespace ringmerge
