// The world root's authored fields.
#include "game/world/WorldComponent.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Loads the scene nodes and convoy spacing that WorldView works with, then checks that the two
// convoy lists fit together.
void WorldComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("BuildParent", BuildParent, engine::Ref<engine::Node>());
    fields.Get("MoveParent", MoveParent);
    fields.Get("CollectMaterailParent", CollectMaterailParent);
    fields.Get("GeneratMaterialParent", GeneratMaterialParent);
    fields.Get("ProduceParent", ProduceParent);
    fields.Get("MaxNode", MaxNode);
    fields.Get("FollowNode", FollowNode);
    fields.Get("ExpandParent", ExpandParent);
    fields.Get("GreenTransform", GreenTransform);
    fields.Optional("reduceRadius", reduceRadius, 4.5f);
    fields.Get("FirstItemList", FirstItemList);
    fields.Get("itemLengthList", itemLengthList);
    // Four head nodes need at least three lengths, because WorldView::SetFirstItemPosition reads
    // entry i - 1 for head i without a check of its own. Further entries are accepted and widen
    // the gap to the first item.
    if (!FirstItemList.empty() && itemLengthList.size() + 1 < FirstItemList.size())
        fields.Field("itemLengthList").Error("needs an entry for every head node after the first");
}

}  // namespace ringmerge
