// The main window: the four purchase buttons with their prices, grey states and advert offers, the load gauge of the
// collector, the three buff timers, the wheel's button (shown while a spin is on offer) and the sound switch, and the
// offline earnings offer when the game starts after time away.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/types/BuffType.h"
#include "game/types/FlyRewardType.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"

namespace ringmerge {

class CompoundModule;
class CompoundSystem;

namespace Buff {
class BuffModule;
}
namespace FlyGold {
class IFlyInterface;
}
namespace PlayerInfo {
class GoldModule;
class PlayerSystem;
}  // namespace PlayerInfo

class Win_MainWindow : public UIBindArt<MergeMainArtWin> {
public:
    engine::Ref<engine::Text> lb_capacity;
    engine::Ref<engine::Image> img_progres;
    // Opens the wheel; shown while the tutorial's free spin or one of today's advert spins waits.
    engine::Ref<engine::Button> btnSpin;
    // Drawn over the sound switch while sound is off.
    engine::Ref<engine::Node> imgMuted;
    CompoundModule* module = nullptr;
    CompoundSystem* system = nullptr;

    void ReadFields(const engine::FieldReader& fields) override;
    void OnShow(const IUIPassParameter* parameter) override;
    void OnClick(const std::string& name) override;
    // The buff timers follow the wall clock every frame while the window is active.
    void Update() override { RefreshBuffTimers(); }

    void RefreshAddButton();
    void RefreshMergeButton();
    void RefreshCapacityButton();
    void RefreshIncomeButton();
    void RefreshLoadGauge();
    void RefreshBuffTimers();
    void RefreshSpinButton();
    void RefreshSoundButton();

private:
    static constexpr double kNotShown = std::numeric_limits<double>::quiet_NaN();

    // What a button's texts show, so that a refresh formats only a changed price.
    struct PriceTexts {
        double cost = kNotShown;
        double adDesc = kNotShown;
    };
    struct BuffTimer {
        Buff::BuffType buff;
        FlyRewardType flyType;
        int minutes = -1;
        int seconds = -1;
    };

    bool Covers(double price) const;
    // Write the price, or "Max", into a button's texts, each only when it changes.
    static void ShowPrice(FreeBtnArtView& view, PriceTexts& shown, double price);
    static void ShowMax(FreeBtnArtView& view, PriceTexts& shown, bool costOnly);
    static void ShowOffer(FreeBtnArtView& view, bool shown);
    // A button that sells below a limit: its price and, when not covered, its offer; at the limit "Max" (in the
    // price text only when `maxInCostOnly`) and no offer.
    template <typename TQuery>
    void RefreshLimitedButton(FreeBtnArtView* view, PriceTexts& shown, bool belowLimit, bool maxInCostOnly);
    void RefreshBuffTimer(TimeProgressArtView* view, BuffTimer& timer, int64_t now);
    void RegisterListeners();

    PlayerInfo::GoldModule* goldModule = nullptr;
    PlayerInfo::PlayerSystem* playerSystem = nullptr;
    Buff::BuffModule* buffModule = nullptr;
    FlyGold::IFlyInterface* flyInterface = nullptr;

    PriceTexts runnerShown;
    PriceTexts mergeShown;
    PriceTexts layoutShown;
    PriceTexts incomeShown;
    float ratioShown = std::numeric_limits<float>::quiet_NaN();
    int loadShown = -1;
    int capShown = -1;
    std::array<BuffTimer, 3> timers{{{Buff::BuffType::Boost, FlyRewardType::Boost},
                                     {Buff::BuffType::Speed, FlyRewardType::Speed},
                                     {Buff::BuffType::AutoCollect, FlyRewardType::AutoCollect}}};
    // Reused for the composed texts, so that rewriting one allocates nothing once it has its room.
    std::string scratch;
};

}  // namespace ringmerge
