// The offer window: one panel per reward kind, the decline that parks the offer in the side list, and the advert
// that pays it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/types/FlyRewardType.h"
#include "game/ui/BaseUI.h"
#include "game/ui/flygold/FlyInformation.h"

namespace ringmerge::FlyGold {

class UIFlyReward : public BaseUI {
public:
    FlyRewardType currentType = FlyRewardType::None;
    // One panel per kind; the last three may be absent.
    engine::Ref<FlyInformation> Speed;
    engine::Ref<FlyInformation> Coin;
    engine::Ref<FlyInformation> Boost;
    engine::Ref<FlyInformation> AutoCollect;
    engine::Ref<FlyInformation> AddItem;
    engine::Ref<FlyInformation> AddCapacity;
    // The unit model the AddItem panel shows.
    engine::Ref<engine::Node> ItemShow;
    // Declining parks the offer: not when one of its kind is parked already.
    bool addWaitMain = false;
    FlyGoldData* flyGoldData = nullptr;
    // The parked entry the window was opened from; null for the flying icon's offer.
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    // Needs a FlyGoldUIParameter.
    void OnShow(const IUIPassParameter* parameter) override;
    // "btnClose" declines; "btnAD" and "btnSubmit" ask for the advert that pays.
    void OnClick(const std::string& name) override;
    void OnClose() override;

    // What taking the shown offer pays: for Coin the gold fixed when it spawned.
    FlyRewardPayout Payout() const;

private:
    void Pay(FlyRewardPayout payout);
    void ShowGoldEffect();
    void RecycleItemShow();
};

}  // namespace ringmerge::FlyGold
