// The side list of parked offers: an entry arrives for each parked offer, slides from the middle of the canvas into
// its slot, counts down, slides out to the right in its last moments and goes back to the pool when it expires. An
// entry jumps up at once when an entry above it leaves.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/ControlViewComponent.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/flygold/WaitMainFlyComponent_Child.h"

namespace ringmerge::FlyGold {

class WaitMainFlyComponent : public ControlViewComponent {
public:
    static constexpr float RemoveTime = 0.2f;  // seconds of the slide-out before expiry
    static constexpr float MoveTime = 0.7f;    // seconds of the slide into the slot
    static constexpr float SlotHeight = 120.0f;
    static constexpr int DefaultPoolCount = 3;

    engine::Ref<engine::Node> copyChild;  // the entry template
    engine::Ref<BufferPool::BasePoolComponent> pool;
    // In order of arrival; the first stands in the top slot.
    std::vector<engine::Ref<WaitMainFlyComponent_Child>> flyNodeList;

    void ReadFields(const engine::FieldReader& fields) override;
    // Builds the pool of entries under the list's own node.
    void Awake() override;
    // Listens for parked offers while the node is enabled.
    void OnEnable() override;
    void Update() override;

private:
    void OnAdd(const AddWaitMainFlyGoldEvent& e);
};

}  // namespace ringmerge::FlyGold
