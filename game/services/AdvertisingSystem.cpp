// Advert requests, the reset they share, and the per-frame trigger checks.
#include "game/services/AdvertisingSystem.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdvertService.h"
#include "engine/time/Time.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/core/ButtonPressEvent.h"
#include "game/core/GameManager.h"
#include "game/core/MessageHost.h"

namespace ringmerge {
namespace {

// Turns reward requests, interstitial requests and three automatic triggers into calls on the
// advert service. Button events travel through PressButtonCommand into the model's counter, whose
// change callback checks the press trigger, while OnUpdate steps the two timers. Both kinds of
// request first run ResetCounters, so an advert asked for by the player also pushes back the
// automatic ones. OnInit has to run before the rest, because adModule is null until then.
std::string NoAdvertReadyText() {
    constexpr std::string_view key = "Message_NoReadyAD";
    const LanguageConfig* language = ConfigManager::Instance().GetConfig<LanguageConfig>();
    return language ? language->GetStringContent(key) : std::string(key);
}

}  // namespace

void AdvertisingSystem::OnInit() {
    adModule = GetModel<AdvertisingData>();
    // ResetCounters sets this same property to 0; that value is not above PRESSMAXCOUNT, so a
    // reset cannot request another advert through this callback.
    adModule->PressButtonCount.Register([this](int value) { AddPressButtonCount(value); });
    RegisterEvent<ButtonPressEvent>(
        [this](const ButtonPressEvent&) { GetArchitecture()->SendCommandFromPool<PressButtonCommand>(); });
    // Leaving here skips only the timer steps; the press trigger registered above stays active.
    if (!engine::Scene::Current()) {
        engine::Log::Warning("[AdvertisingSystem]:no scene is running, so the advert triggers are not stepped");
        return;
    }
    GameManager::Instance().ICanUpdateList.push_back(this);
}

void AdvertisingSystem::ResetCounters() {
    adModule->PressButtonCount.SetValue(0);
    adModule->CurrentNoTouchTime = 0.0f;
    adModule->CurrentNoInterstitialADTime = 0.0f;
}

void AdvertisingSystem::AddPressButtonCount(int value) {
    // The comparison is strict: with a limit of 20, the 21st press requests the advert. While the
    // gate is closed the count goes on growing, so the first press after it opens may trigger at
    // once.
    if (value > AdvertisingData::PRESSMAXCOUNT && needPressAdvertising) ShowInterstitialAD();
}

void AdvertisingSystem::OnUpdate() {
    const float delta = engine::Time::DeltaTime();
    // A request made here zeroes the second timer before it is tested below, so with its 60-second
    // limit one update does not ask twice.
    if (adModule->CurrentNoTouchTime >= AdvertisingData::NOTOUCHSEC && needTouchAdvertising)
        ShowInterstitialAD();
    else
        adModule->CurrentNoTouchTime += delta;
    if (adModule->CurrentNoInterstitialADTime >= AdvertisingData::DurationTimePlayAD && IsStartADIntervalTimeFun())
        ShowInterstitialAD();
    else
        adModule->CurrentNoInterstitialADTime += delta;
}

bool AdvertisingSystem::IsRewardADReady() {
    return engine::AdvertService::Shared().IsRewardedReady();
}

void AdvertisingSystem::ShowRewardAD(std::function<void()> callBack, std::string_view adType) {
    // The reset comes before the readiness test, so a request that finds no advert restarts the
    // counters too.
    ResetCounters();
    if (!IsRewardADReady()) {
        MessageHost::ShowMessage(NoAdvertReadyText());
        return;
    }
    engine::AdvertService::Shared().ShowRewarded(
        adType,
        [reward = std::move(callBack)] {
            // PlayRewardADCommand can be built without a reward, and calling an empty
            // std::function would throw.
            if (reward) reward();
        },
        [this] { SendEvent<PlayVoiceFailEvent>(); });
}

void AdvertisingSystem::ShowInterstitialAD() {
    ResetCounters();
    engine::AdvertService::Shared().ShowInterstitial();
}

void PlayRewardADCommand::OnExecute() {
    GetSystem<AdvertisingSystem>()->ShowRewardAD(callBack, adType);
}

void PlayInterstitialADCommand::OnExecute() {
    GetSystem<AdvertisingSystem>()->ShowInterstitialAD();
}

void PressButtonCommand::OnExecute() {
    AddToProperty(GetModel<AdvertisingData>()->PressButtonCount, 1);
}

void TouchScreenCommand::OnExecute() {
    GetModel<AdvertisingData>()->CurrentNoTouchTime = 0.0f;
}

}  // namespace ringmerge
