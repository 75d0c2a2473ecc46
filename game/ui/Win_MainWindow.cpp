// The main window's refreshes. Each listener refreshes only what its source changes; a price or gauge text is
// formatted again only when the number it shows changes, so a gold change in steady play allocates nothing.
#include "game/ui/Win_MainWindow.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/core/UnRegisterEx.h"
#include "game/economy/BigNumber.h"
#include "game/economy/BuffModule.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PlayerSystem.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/storage/SystemData.h"
#include "game/ui/UI.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/spin/UISpin.h"
#include "game/world/BoardCommands.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {
namespace {

// Keeps the main window's price buttons, load gauge, spin and sound buttons and buff timers in
// step with the game's data. OnShow fetches the systems and models, then registers the listeners,
// then refreshes once, in that order because listeners and refreshes read the fetched pointers.
// From then on a changed value or an event calls the refreshes tied to it, while clicks send
// commands or open windows. The numbers last shown are remembered beside the texts and decide
// whether a text is written again. The buff timers have no listener here and depend on being
// called repeatedly.
constexpr std::string_view kMax = "Max";
// What a text showing "Max" is remembered as; prices are never negative.
constexpr double kMaxShown = -1.0;

// The remembered number changes only together with a label, so a missing label leaves it as it
// was. `formatted` must be the text of `price`, since only the number is compared.
void WriteIfChanged(engine::Text* label, double& shown, double price, std::string_view formatted) {
    if (!label || shown == price) return;
    shown = price;
    label->SetText(formatted);
}

}  // namespace

void Win_MainWindow::ReadFields(const engine::FieldReader& fields) {
    UIBindArt::ReadFields(fields);
    fields.Optional("lb_capacity", lb_capacity, engine::Ref<engine::Text>{});
    fields.Optional("img_progres", img_progres, engine::Ref<engine::Image>{});
    fields.Optional("btnSpin", btnSpin, engine::Ref<engine::Button>{});
    fields.Optional("imgMuted", imgMuted, engine::Ref<engine::Node>{});
}

void Win_MainWindow::OnShow(const IUIPassParameter*) {
    if (GetSystem<Offline::OfflineTimeSystem>()->CheckOfflineInfo()) UI::Instance().ShowForm<Offline::UIOffline2>();
    system = GetSystem<CompoundSystem>();
    module = GetModel<CompoundModule>();
    goldModule = GetModel<PlayerInfo::GoldModule>();
    playerSystem = GetSystem<PlayerInfo::PlayerSystem>();
    buffModule = GetModel<Buff::BuffModule>();
    flyInterface = GetSystem<FlyGold::FlyGoldSystem>()->FlyInterface;
    RegisterListeners();
    RefreshIncomeButton();
    RefreshAddButton();
    RefreshMergeButton();
    RefreshCapacityButton();
    RefreshLoadGauge();
    RefreshSpinButton();
    RefreshSoundButton();
}

void Win_MainWindow::RegisterListeners() {
    // Releasing first keeps a repeated showing from leaving two sets of listeners, which would run
    // every refresh twice.
    ReleaseListeners();
    // Each handle is tied to the closing of this window, because most callbacks capture `this` and
    // refresh its nodes.
    const auto keep = [this](const UnRegisterHandle& handle) { UnRegisterWhenCloseForm(handle, *this); };
    keep(module->IncomeCountData.Register([this](int) { RefreshIncomeButton(); }));
    keep(module->GeneratorCountData.Register([this](int) { RefreshAddButton(); }));
    keep(module->CompoundCountData.Register([this](int) { RefreshMergeButton(); }));
    keep(module->CurrentCapacityData.Register([this](int) {
        RefreshCapacityButton();
        RefreshLoadGauge();
        RefreshAddButton();
    }));
    keep(module->MaxCompoundID.Register([](int level) {
        // `info` lives on the stack of this callback, so its pointer is good only for the duration
        // of the ShowForm call.
        const UnlockInfo info{level};
        UI::Instance().ShowForm<Win_NewFloorGetMoreWindow>(&info);
    }));
    keep(module->CurrentLoadMaterialCountData.Register([this](int) { RefreshLoadGauge(); }));
    // Gold decides whether a price is covered, so all four price buttons follow it. The prices
    // themselves usually stay the same, and then only the offers are switched.
    keep(goldModule->Gold.Register([this](double) {
        RefreshIncomeButton();
        RefreshAddButton();
        RefreshMergeButton();
        RefreshCapacityButton();
    }));
    keep(RegisterEvent<AddItemStuct>([this](const AddItemStuct&) {
        RefreshMergeButton();
        RefreshAddButton();
    }));
    keep(RegisterEvent<CompoundStuct>([this](const CompoundStuct&) { RefreshAddButton(); }));
    keep(GetModel<SpinModule>()->AdPlayCountData.Register([this](int) { RefreshSpinButton(); }));
    keep(GetModel<SpinGuideModule>()->GuideType.Register([this](SpinGuideType) { RefreshSpinButton(); }));
    keep(GetModel<SystemData>()->isSound.Register([this](bool) { RefreshSoundButton(); }));
}

// Buttons are told apart by name, and a name without a branch goes on to the base window. A new
// button needs its branch before that last else.
void Win_MainWindow::OnClick(const std::string& name) {
    if (name == "btnMerge")
        SendCommandFromPool<Command_MergeItem>();
    else if (name == "btnLayout")
        SendCommandFromPool<Command_CapacityUp>();
    else if (name == "btnIncome")
        SendCommandFromPool<Command_IncomeUp>();
    else if (name == "btnRunner")
        SendCommandFromPool<Command_AddItem>();
    else if (name == "btnSpin")
        UI::Instance().ShowForm<UISpin>();
    else if (name == "btnSound")
        SendCommand(SetBuiltSystem_SoundCommand());
    else
        UIBindArt::OnClick(name);
}

bool Win_MainWindow::Covers(double price) const {
    return playerSystem->CheckEnoughCount(PrizeType::Gold, price, false);
}

void Win_MainWindow::ShowPrice(FreeBtnArtView& view, PriceTexts& shown, double price) {
    // Both numbers must match, because the two texts can differ after a "Max" written to the cost
    // alone. With cost at -1, adDesc at 500 and a price of 500, the text is formatted again but
    // only the cost label is written.
    if (shown.cost == price && shown.adDesc == price) return;
    const std::string text = BigNumber(price).ToString();
    WriteIfChanged(view.txtCost.Get(), shown.cost, price, text);
    WriteIfChanged(view.txtAdDesc.Get(), shown.adDesc, price, text);
}

// With `costOnly` the other text and its remembered number keep the last price; the caller hides
// the offer at the limit.
void Win_MainWindow::ShowMax(FreeBtnArtView& view, PriceTexts& shown, bool costOnly) {
    WriteIfChanged(view.txtCost.Get(), shown.cost, kMaxShown, kMax);
    if (!costOnly) WriteIfChanged(view.txtAdDesc.Get(), shown.adDesc, kMaxShown, kMax);
}

void Win_MainWindow::ShowOffer(FreeBtnArtView& view, bool shown) {
    if (engine::Node* offer = view.goADInfo.Get()) offer->SetActive(shown);
}

// Shared by the buttons that have an upper limit. At the limit the button is disabled, reads "Max"
// and hides its offer, and the price query is not sent at all. Below it the button stays
// interactable even when gold falls short; the offer then appears beside it.
template <typename TQuery>
void Win_MainWindow::RefreshLimitedButton(FreeBtnArtView* view, PriceTexts& shown, bool belowLimit,
                                          bool maxInCostOnly) {
    if (!view) return;
    if (engine::Button* button = view->btnMain.Get()) button->SetInteractable(belowLimit);
    if (!belowLimit) {
        ShowMax(*view, shown, maxInCostOnly);
        ShowOffer(*view, false);
        return;
    }
    const double price = SendQueryFromPool<TQuery>();
    ShowPrice(*view, shown, price);
    ShowOffer(*view, !Covers(price));
}

void Win_MainWindow::RefreshAddButton() {
    RefreshLimitedButton<Query_GeneraItemCost>(UIart->mFreeRunner.Get(), runnerShown,
                                               module->ItemCount() < system->GetItemMaxCount(), false);
}

void Win_MainWindow::RefreshMergeButton() {
    FreeBtnArtView* view = UIart->mFreeMerge.Get();
    if (!view) return;
    // Merging does not take the shared path: with nothing to merge the button is disabled and its
    // offer hidden, but it still shows a price, not "Max".
    const bool canMerge = system->CompoundItemID() > 0;
    if (engine::Button* button = view->btnMain.Get()) button->SetInteractable(canMerge);
    const double price = SendQueryFromPool<Query_CompoundCost>();
    ShowPrice(*view, mergeShown, price);
    ShowOffer(*view, canMerge && !Covers(price));
}

void Win_MainWindow::RefreshCapacityButton() {
    // The last argument limits "Max" to the cost text, unlike the add button, where both texts
    // change.
    RefreshLimitedButton<Query_AddCapacityCost>(UIart->mFreeLayout.Get(), layoutShown,
                                                system->CanRaiseCapacity(), true);
}

// Income has no limit here, so the button's interactable state is left alone. The price and the
// ratio are remembered separately, since either can change without the other.
void Win_MainWindow::RefreshIncomeButton() {
    FreeBtnArtView* view = UIart->mFreeIncome.Get();
    if (!view) return;
    const double price = SendQueryFromPool<Query_IncomeCost>();
    ShowPrice(*view, incomeShown, price);
    ShowOffer(*view, !Covers(price));
    const float ratio = SendQueryFromPool<Query_IncomeRatio>();
    engine::Text* subDesc = view->txtSubDesc.Get();
    if (!subDesc || ratio == ratioShown) return;
    ratioShown = ratio;
    // Seven significant digits, the precision a float shows: level 407's ratio reads "×41.6", not "×41.600002".
    const engine::FormatArg args[] = {engine::FormatArg::Rounded(ratio, 7)};
    // `scratch` is shared by the ratio, gauge and timer texts, so each use clears it before
    // formatting.
    scratch.clear();
    engine::FormatTo(scratch, "×{0}", args, 1);
    subDesc->SetText(scratch);
}

void Win_MainWindow::RefreshLoadGauge() {
    const int cap = SendQueryFromPool<Query_CapacityMaxValue>();
    const int load = module->CurrentLoadMaterialCountData.Value();
    // Either number changing redraws both text and bar. A load of 3 with a capacity of 12 reads
    // "3/ 12" and fills 0.25; the casts matter, as integer division would give 0. The capacity
    // must be above zero.
    if (load == loadShown && cap == capShown) return;
    loadShown = load;
    capShown = cap;
    if (engine::Text* label = lb_capacity.Get()) {
        const engine::FormatArg args[] = {load, cap};
        scratch.clear();
        engine::FormatTo(scratch, "<rotate=-90>{0}/ {1}", args, 2);
        label->SetText(scratch);
    }
    if (engine::Image* gauge = img_progres.Get())
        gauge->SetFillAmount(static_cast<float>(load) / static_cast<float>(cap));
}

void Win_MainWindow::RefreshSpinButton() {
    engine::Button* button = btnSpin.Get();
    if (!button) return;
    // The guide's StartTurn step shows the button even when no ad plays are left.
    const bool freeSpin = GetModel<SpinGuideModule>()->GuideType.Value() == SpinGuideType::StartTurn;
    button->GetNode().SetActive(freeSpin || GetModel<SpinModule>()->AdPlayCountData.Value() > 0);
}

void Win_MainWindow::RefreshSoundButton() {
    if (engine::Node* muted = imgMuted.Get()) muted->SetActive(!GetModel<SystemData>()->isSound.Value());
}

void Win_MainWindow::RefreshBuffTimers() {
    // The module is fetched in OnShow, so a call before the first showing does nothing.
    if (!buffModule) return;
    // One reading of the clock serves all three timers, so they count down together. Each view is
    // paired with its timer by index, so the order of `timers` must stay profit, speed, auto.
    const int64_t now = engine::WallClock::Now();
    RefreshBuffTimer(UIart->mProfitTopBuffView.Get(), timers[0], now);
    RefreshBuffTimer(UIart->mSpeedTopBuffView.Get(), timers[1], now);
    RefreshBuffTimer(UIart->mAutoTopBuffView.Get(), timers[2], now);
}

void Win_MainWindow::RefreshBuffTimer(TimeProgressArtView* view, BuffTimer& timer, int64_t now) {
    if (!view) return;
    const Buff::BuffModuleInfo* info = buffModule->GetBuffInfoByType(timer.buff);
    // A buff without info gets an end of 0 and so counts as over, which hides its view. The end
    // moment itself is also over, since the comparison is strict.
    const int64_t end = info ? info->BuffEndTime() : 0;
    const bool running = now < end;
    view->GetNode().SetActive(running);
    if (!running) return;
    const int64_t left = end - now;
    // Ticks are cut down to whole seconds: 125.9 seconds left read "2m5s", and the last
    // part-second reads "0m0s".
    const int64_t wholeSeconds = left / engine::DateTime::TicksPerSecond;
    const int minutes = static_cast<int>(wholeSeconds / 60 % 60);
    const int seconds = static_cast<int>(wholeSeconds % 60);
    if (engine::Text* label = view->txtLeftTime.Get();
        label && (minutes != timer.minutes || seconds != timer.seconds)) {
        timer.minutes = minutes;
        timer.seconds = seconds;
        const engine::FormatArg args[] = {minutes, seconds};
        scratch.clear();
        engine::FormatTo(scratch, "{0}m{1}s", args, 2);
        label->SetText(scratch);
    }
    // The bar is set on every call, outside the text's check, because it also moves within a
    // second. With 30 seconds left of a full time of 120 it fills 0.25.
    if (engine::Image* fill = view->imgProgress.Get()) {
        const double full = static_cast<double>(flyInterface->GetFlyBuffTime(timer.flyType));
        fill->SetFillAmount(static_cast<float>(engine::DateTime::TicksToSeconds(left) / full));
    }
}

}  // namespace ringmerge
