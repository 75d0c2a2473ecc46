// The pooled model of a material dropped on the track: a node of the MaterialConfig table, holding the row it was
// handed, the view that owns it and whether it has been picked up or is in a jump. Going back to its pool clears
// all three.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class MaterialView;

class MaterialComponent : public BufferPool::BaseConfigPool<MaterialConfigInfo> {
public:
    ENGINE_COPYABLE(MaterialComponent)

    MaterialView* materialView = nullptr;
    bool isCollect = false;
    bool isMove = false;

    void RecycleNode() override {
        materialView = nullptr;
        isCollect = false;
        isMove = false;
        SetTouchable(true);
    }
    // A picked-up material rides in the pile, where nothing needs to touch it: its trigger is switched off so that
    // the physics does not follow hundreds of carried materials every step.
    void SetTouchable(bool touchable) {
        if (engine::Collider* collider = GetNode().GetComponent<engine::Collider>()) collider->SetEnabled(touchable);
    }
};

}  // namespace ringmerge
