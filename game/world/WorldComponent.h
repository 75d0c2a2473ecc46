// The world's root component: the scene nodes the world controller parents its pieces under and places, and the
// head nodes of the convoy with their spacing. Authored in the main scene.
#pragma once

#include <vector>

#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class WorldComponent : public AutoBindComponent {
public:
    engine::Ref<engine::Node> BuildParent;  // authored, not read
    engine::Ref<engine::Node> MoveParent;
    engine::Ref<engine::Node> CollectMaterailParent;
    engine::Ref<engine::Node> GeneratMaterialParent;
    engine::Ref<engine::Node> ProduceParent;
    engine::Ref<engine::Node> MaxNode;
    engine::Ref<engine::Node> FollowNode;
    engine::Ref<engine::Node> ExpandParent;
    // The ground disc; its x and z scale are the track radius / 25.
    engine::Ref<engine::Node> GreenTransform;
    float reduceRadius = 4.5f;  // authored, not read
    // The head nodes of the convoy, front first.
    std::vector<engine::Ref<engine::Node>> FirstItemList;
    // Head node i (i >= 1) runs itemLengthList[i - 1] behind head node 0; the sum is the gap to the first item.
    std::vector<float> itemLengthList;

    ENGINE_COPYABLE(WorldComponent)
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
