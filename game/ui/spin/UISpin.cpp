// The wheel window's layout, buttons, turn and payment, and its hosting of the tutorial's finger.
#include "game/ui/spin/UISpin.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/core/UnRegisterEx.h"
#include "game/economy/BigNumber.h"
#include "game/features/guide/GuideRefreshView.h"
#include "game/features/spin/SpinSystem.h"
#include "game/services/AdvertisingSystem.h"
#include "game/storage/SystemData.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"

namespace ringmerge {
namespace {

// Segments are laid out and aimed at in steps of 360 div their count, in whole degrees.
int StepAngle(int segments) {
    // Integer division drops the remainder: 8 segments give 45, while 7 give 51 and leave 3
    // degrees over after the last one. Zero stands for an empty wheel, and SegmentUnderPointer
    // tests for it before dividing.
    return segments > 0 ? 360 / segments : 0;
}

int SpinRowCount() {
    const SpinConfig* table = ConfigManager::Instance().GetConfig<SpinConfig>();
    // A missing table counts as no rows, which makes the step angle 0.
    return table ? static_cast<int>(table->tableList.size()) : 0;
}

// The screen point of a UI node through the UI camera (z = 0); screen pixels are world units without one.
engine::Vector3 ScreenPointOf(const engine::Node& node) {
    const engine::Vector3 world = node.Position();
    const UI* ui = UI::Existing();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return {screen.x, screen.y, 0.0f};
}

}  // namespace

void UISpin::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Get("actionTarget", actionTarget);
    // The fields read with Optional may be absent from the layout, so each use of these references
    // tests for null first.
    fields.Optional("btnHire", btnHire, engine::Ref<engine::Button>{});
    fields.Optional("btnFree", btnFree, engine::Ref<engine::Button>{});
    fields.Optional("lb_adCount", lb_adCount, engine::Ref<engine::Text>{});
    fields.Optional("initAngle", initAngle, 0.0f);
}

void UISpin::Awake() {
    BaseUI::Awake();
    spinModule = GetModel<SpinModule>();
    spinGuideModule = GetModel<SpinGuideModule>();
    SpinGuideSystem& guideSystem = *GetSystem<SpinSystem>()->guideSystem;
    // Registers this window as the one that answers GetStartPos and CanShowGuide for the StartTurn
    // step.
    guideSystem.SetGuideInterface(SpinGuideType::StartTurn, this);
    if (rectNode) guideView = std::make_unique<GuideView<SpinGuideType>>(rectNode, *spinGuideModule, guideSystem);
}

void UISpin::OnEnable() {
    engine::Node& node = GetNode();
    // The three subscriptions are tied to the node's disabling, so enabling the window again does
    // not stack a second set.
    UnRegisterWhenGameObjectDisable(
        RegisterEvent<SpinResult>([this](const SpinResult& result) { StartSpin(result.roleID); }), node);
    UnRegisterWhenGameObjectDisable(spinModule->AdPlayCountData.Register([this](int) { RefreshOffer(); }), node);
    UnRegisterWhenGameObjectDisable(spinGuideModule->GuideType.Register([this](SpinGuideType) { RefreshOffer(); }),
                                    node);
}

void UISpin::OnShow(const IUIPassParameter*) {
    LayoutSegments();
    RefreshOffer();
    StartRoutine(RefreshGuideLater());
}

// A turn still running is finished at once, so its reward is paid before the window is gone.
void UISpin::OnClose() {
    if (tweener.IsActive()) tweener.Kill(true);
    SendGuideRefresh();
}

void UISpin::OnClick(const std::string& name) {
    if (name == "btnHire") {
        if (IsTurning()) return;
        // The start command travels as a callback of the advert command, so the click itself does
        // not turn the wheel. Its first argument is false here and true for the free spin.
        SendCommand(PlayRewardADCommand([this] { SendParameterCommand<SpinStartPlayCommand>(false, true); }));
    } else if (name == "btnFree") {
        if (IsTurning()) return;
        SendParameterCommand<SpinStartPlayCommand>(true, true);
        SendParameterCommand<CompleteSpinGuideCommand>(
            SpinGuideStruc{SpinGuideType::StartTurn, *GetSystem<SpinSystem>()->guideSystem}, true);
    } else if (name == "btnClose") {
        // A close during the turn only skips ahead to 2.9 of the 3 seconds. The window stays open
        // while the last tenth plays out and pays, and closing it takes another click afterwards.
        if (IsTurning())
            tweener.Goto(SkipToTime);
        else
            CloseForm(false);
    } else {
        BaseUI::OnClick(name);
    }
}

void UISpin::OnUpdate() {
    if (!IsTurning()) return;
    const int segment = SegmentUnderPointer();
    // Only a change of segment ticks, so several borders crossed within one frame still give a
    // single sound.
    if (segment == tickSegment) return;
    tickSegment = segment;
    SendCommand(PlaySoundCommand(SoundEffect::Tick));
}

// Whole steps of the wheel's turn past the pointer, so that one passes a segment border.
int UISpin::SegmentUnderPointer() const {
    const engine::Node* wheel = actionTarget.Get();
    const int step = StepAngle(SpinRowCount());
    if (!wheel || step == 0) return 0;
    // Adding 0.5 before the floor puts the borders halfway between segment centres. With a step of
    // 45 and initAngle 0, 22 degrees gives 0 and 23 gives 1. The result is compared with
    // tickSegment and is not a row number.
    return static_cast<int>(std::floor((wheel->LocalEulerAngles().z + initAngle) / static_cast<float>(step) + 0.5f));
}

bool UISpin::TapSpin() {
    if (IsTurning()) return false;
    engine::Button* button = InTutorial() ? btnFree.Get() : btnHire.Get();
    return button && button->Press();
}

engine::Vector3 UISpin::GetStartPos(SpinGuideType) {
    const engine::Button* button = btnFree.Get();
    return button ? ScreenPointOf(button->GetNode()) : engine::Vector3{};
}

bool UISpin::CanShowGuide(SpinGuideType) {
    const UI* ui = UI::Existing();
    return ui && ui->GetShowForm<UISpin>() != nullptr;
}

void UISpin::LayoutSegments() {
    engine::Node* wheel = actionTarget.Get();
    if (!wheel) return;
    // The step comes from the child count here but from the table's row count in StartSpin and
    // SegmentUnderPointer, so the wheel needs one child per row for drawing and aiming to agree.
    const int step = StepAngle(static_cast<int>(wheel->ChildCount()));
    for (size_t i = 0; i < wheel->ChildCount(); ++i) {
        engine::Node& segment = *wheel->GetChild(i);
        // Children go round in the negative direction, so a positive turn of the wheel brings them
        // to the pointer: with 8 children, child 2 sits at -90 and a turn of +90 lines it up.
        segment.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-step * static_cast<int>(i))});
        const PrizeStruct reward = SendQueryFromPool<Query_SpinReward>(static_cast<int>(i) + 1);
        const char* imageName = nullptr;
        engine::Text* text = segment.GetComponentInChildren<engine::Text>(true);
        if (reward.prize == PrizeType::Gold) {
            imageName = "Gold";
            if (text) text->SetText(BigNumber(reward.changeValue).ToString());
        } else if (reward.prize == PrizeType::Diamond) {
            imageName = "Diamond";
            if (text) text->SetText(engine::FormatInt64(static_cast<int64_t>(reward.changeValue)));
        }
        // Other prize types keep the text and picture the layout gave them.
        if (!imageName) continue;
        if (engine::Node* image = segment.Find("Image"))
            if (engine::Image* picture = image->GetComponent<engine::Image>()) SetImage(*picture, imageName, false);
    }
}

bool UISpin::InTutorial() const {
    return spinGuideModule->GuideType.Value() == SpinGuideType::StartTurn;
}

void UISpin::RefreshCount() {
    engine::Text* label = lb_adCount.Get();
    if (!label) return;
    label->GetNode().SetActive(!InTutorial());
    const LanguageConfig* language = ConfigManager::Instance().GetConfig<LanguageConfig>();
    if (!language) return;
    const std::array<std::string, 2> counts{engine::FormatInt64(spinModule->AdPlayCountData.Value()),
                                            engine::FormatInt64(SpinModule::maxCount)};
    label->SetText(language->GetStringContent("SpinADCount", counts));
}

// Changes visibility and text only. Whether the buttons react is left to StartSpin and PayReward,
// so a refresh in mid-turn does not enable them again.
void UISpin::RefreshOffer() {
    RefreshCount();
    RefreshButtons();
}

void UISpin::RefreshButtons() {
    const bool tutorial = InTutorial();
    if (engine::Button* hire = btnHire.Get()) hire->GetNode().SetActive(!tutorial);
    if (engine::Button* free = btnFree.Get()) free->GetNode().SetActive(tutorial);
}

void UISpin::StartSpin(int roleID) {
    engine::Node* wheel = actionTarget.Get();
    if (!wheel) return;
    // Must come before rollID is overwritten and the buttons are disabled: finishing the old turn
    // runs PayReward, which pays the row in rollID and enables the buttons.
    if (tweener.IsActive()) tweener.Kill(true);
    if (engine::Button* hire = btnHire.Get()) hire->SetInteractable(false);
    if (engine::Button* free = btnFree.Get()) free->SetInteractable(false);
    const float step = static_cast<float>(StepAngle(SpinRowCount()));
    // Keeps the stop off dead centre yet inside the segment: with a step of 45 the offset is at
    // most 15 degrees, and the border lies at 22.5.
    const float jitter = engine::Random::Range(-step / 3.0f, step / 3.0f);
    rollID = roleID;
    // Rows count from 1. Row 3 with a step of 45 and initAngle 0 gives 90 plus the jitter, which
    // cancels the -90 that LayoutSegments gave child 2.
    endAngle = static_cast<float>(roleID - 1) * step - initAngle + jitter;
    // The tween is relative, so the present angle is taken off: from 300 to 90 the turn is 90 -
    // 300 + 1080 = 870 degrees, ending at 1170, which is 90 after three whole turns.
    const float turn = endAngle - wheel->LocalEulerAngles().z + ExtraTurns;
    tweener = engine::Tweens::Of(*wheel).RotateBy(*wheel, {0.0f, 0.0f, turn}, SpinTime);
    // Starts from the present segment, so the first update does not tick before a border has
    // passed.
    tickSegment = SegmentUnderPointer();
    tweener.OnComplete([this] { PayReward(); });
}

void UISpin::PayReward() {
    // Dropping the finished tween first makes IsTurning false for whatever the payment below sets
    // off.
    tweener = {};
    if (engine::Button* hire = btnHire.Get()) hire->SetInteractable(spinModule->AdPlayCountData.Value() > 0);
    if (engine::Button* free = btnFree.Get()) free->SetInteractable(true);
    const PrizeStruct reward = SendQueryFromPool<Query_SpinReward>(rollID);
    // Paid before the early returns below, so a missing picture, counter or effect form costs only
    // the animation and not the reward.
    SendParameterCommand<PaySpinRewardCommand>(rollID, true);
    if (reward.prize != PrizeType::Gold && reward.prize != PrizeType::Diamond) return;

    UI* ui = UI::Existing();
    IEffectInterface* counters = ui ? ui->EffectInterface() : nullptr;
    engine::Node* wheel = actionTarget.Get();
    // Row rollID is shown by child rollID - 1, the reverse of the i + 1 in LayoutSegments.
    engine::Node* segment = wheel ? wheel->GetChild(static_cast<size_t>(rollID - 1)) : nullptr;
    engine::Node* image = segment ? segment->Find("Image") : nullptr;
    // Counters can be non-null only when ui is, which the next line relies on.
    if (!counters || !image) return;
    UIEffect* effect = ui->GetForm<UIEffect>();
    if (!effect) return;
    if (reward.prize == PrizeType::Gold)
        effect->ShowGoldEffect(ScreenPointOf(*image), counters->GoldEffectScreenPoint());
    else
        effect->ShowDiamondEffect(ScreenPointOf(*image), counters->DiamondEffectScreenPoint());
}

engine::Routine UISpin::RefreshGuideLater() {
    co_await engine::WaitSeconds{GuideRefreshDelay};
    SendGuideRefresh();
}

// Sent after the delay when the window is shown and at once when it closes, so the finger is
// reconsidered both times.
void UISpin::SendGuideRefresh() {
    GetArchitecture()->SendEvent(GuideRefreshView{spinGuideModule->key});
}

}  // namespace ringmerge
