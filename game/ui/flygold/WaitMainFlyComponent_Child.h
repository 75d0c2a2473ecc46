// One entry of the side list of parked offers: the kind's name and picture (or unit model), the seconds left, and a
// tap that opens the offer window for the parked entry. A pooled node.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseViewComponent.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/pool/IPool.h"

namespace ringmerge::FlyGold {

class WaitMainFlyComponent_Child : public BaseViewComponent, public BufferPool::IPool {
public:
    engine::Ref<engine::Text> lb_leftTime;
    engine::Ref<engine::Text> lb_name;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Node> itemParent;
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;
    engine::Ref<engine::RectTransform> rectNode;
    // Where the entry stood when it arrived; it slides from here into its slot.
    engine::Vector2 initAnchoredPosition{};
    engine::Ref<engine::Node> ItemShow;

    WaitMainFlyComponent_Child() = default;
    // A copy carries the authored parts, not the entry it showed.
    WaitMainFlyComponent_Child(const WaitMainFlyComponent_Child& other)
        : BaseViewComponent(other),
          lb_leftTime(other.lb_leftTime),
          lb_name(other.lb_name),
          icon(other.icon),
          itemParent(other.itemParent) {}
    ENGINE_COPYABLE(WaitMainFlyComponent_Child)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void OnClick(const std::string& name) override;
    void RecycleNode() override;
    void ReuseNode() override {}

    void Init(std::shared_ptr<WaitMainFlyInfo> info);
    // Moves the entry to a world position, its anchored position following.
    void PlaceAt(engine::Vector3 worldPosition);
    // The button that taps the entry: the one on its own node.
    engine::Button* EntryButton() const { return button.Get(); }

private:
    engine::Ref<engine::Button> button;
    // The whole seconds lb_leftTime shows, so that it is written only when they change.
    int64_t shownSeconds = std::numeric_limits<int64_t>::min();
};

}  // namespace ringmerge::FlyGold
