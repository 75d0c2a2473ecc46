// The counters and timers behind the automatic interstitial triggers. Nothing here is persisted: every start begins
// at zero.
#pragma once

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"

namespace ringmerge {

class AdvertisingData : public AbstractModel {
public:
    static inline int PRESSMAXCOUNT = 20;
    static constexpr float NOTOUCHSEC = 120.0f;
    static inline float DurationTimePlayAD = 60.0f;

    // Button presses since the last advert request.
    BindableProperty<int> PressButtonCount{0};
    // Seconds since the screen was last touched or an advert was requested.
    float CurrentNoTouchTime = 0.0f;
    // Seconds since the last advert request of either kind.
    float CurrentNoInterstitialADTime = 0.0f;

protected:
    void OnInit() override { PressButtonCount.SetValueWithoutEvent(0); }
};

}  // namespace ringmerge
