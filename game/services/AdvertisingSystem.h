// The one way to adverts: rewarded adverts that pay their reward only when watched to the end, interstitials, and
// the three automatic interstitial triggers (presses, time without touch, time since the last advert), each behind
// its own gate. Every request restarts all three counters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/ICanUpdate.h"
#include "game/core/ICommand.h"
#include "game/core/ISystem.h"
#include "game/services/AdvertisingData.h"

namespace ringmerge {

// Sent when a rewarded advert fails.
struct PlayVoiceFailEvent {};

class AdvertisingSystem : public AbstractSystem, public ICanUpdate {
public:
    std::function<bool()> IsStartADIntervalTimeFun = [] { return false; };
    bool needTouchAdvertising = false;
    bool needPressAdvertising = false;

    void AddPressButtonCount(int value);
    void OnUpdate() override;
    bool IsRewardADReady();
    // With no advert ready the player is told so and `callBack` never runs.
    void ShowRewardAD(std::function<void()> callBack, std::string_view adType);
    void ShowInterstitialAD();

protected:
    void OnInit() override;

private:
    void ResetCounters();
    AdvertisingData* adModule = nullptr;
};

// Commands of the advert rules. The rewarded request is built with its reward (or none) and sent as a new instance.
class PlayRewardADCommand : public AbstractCommand {
public:
    PlayRewardADCommand() = default;
    explicit PlayRewardADCommand(std::function<void()> reward) : callBack(std::move(reward)) {}
    std::function<void()> callBack;
    std::string adType = "ad";

protected:
    void OnExecute() override;
};

class PlayInterstitialADCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

// A button press, counted for the press trigger; sent from the pool for every ButtonPressEvent.
class PressButtonCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

// The screen was touched; sent from the pool by the touch input.
class TouchScreenCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace ringmerge
