// The window life cycle and its animations: every animation is one routine that steps a curve over animTime, one
// step per frame, the first in the frame it starts.
#include "game/ui/BaseUI.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/ui/UI.h"
#include "game/util/BuiltInCurve.h"

namespace ringmerge {
namespace {

// Runs a window from show to close. ShowForm marks it open, starts the opening animation and calls
// OnShow; CloseForm releases the listeners, leaves the manager's list and then closes at once or
// through an animation. A finished close goes through OnCloseFormFinish, which restores the
// resting pose, calls OnClose and deactivates the node. Fade, scale and slide differ in the curve
// and the function they hand to Animate, which does the timing. Awake must run first, since it
// sets the pointers the rest relies on.
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Clamps e first, so a curve that leaves 0..1 cannot carry the result past either end.
engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float e) {
    return engine::Vector3::LerpUnclamped(from, to, Clamp01(e));
}

}  // namespace

void BaseUI::ReadFields(const engine::FieldReader& fields) {
    BaseViewComponent::ReadFields(fields);
    fields.Optional("addCloseBtnListenerList", addCloseBtnListenerList, {});
}

void BaseUI::Awake() {
    BaseViewComponent::Awake();
    for (const engine::Ref<engine::Button>& entry : addCloseBtnListenerList) {
        if (engine::Button* button = entry.Get())
            button->AddListener([this] { CloseForm(false); });
        else
            LogTool::ErrLog(this, "当前有按钮丢失 检测面板");
    }
    // rectNode may stay null, which OffscreenOffset allows for; the other two are added when
    // absent, so later code uses them unchecked.
    rectNode = GetNode().GetComponent<engine::RectTransform>();
    windowInfo = &GetNode().GetOrAddComponent<WindowInfo>();
    canvasGroup = &GetNode().GetOrAddComponent<engine::CanvasGroup>();
    initPos = {};
}

void BaseUI::ShowForm(const IUIPassParameter* parameter) {
    isOpen = true;
    ShowFormAction();
    OnShow(parameter);
}

void BaseUI::CloseForm(bool rightNow) {
    // isOpen stays true after a close, so this turns away only windows that were never shown.
    if (!isOpen) return;
    // Done before the animation, so a window on its way out no longer hears these events.
    ReleaseListeners();
    if (UI* ui = UI::Existing()) ui->RemoveShowingForm(*this);
    if (!rightNow) {
        CloseFormAction();
        return;
    }
    // A window already closed has had its OnClose; closing it again at once changes nothing.
    if (GetNode().ActiveInHierarchy()) OnCloseFormFinish();
}

void BaseUI::ReleaseListeners() {
    for (UnRegisterHandle& handle : registerList)
        handle.UnRegister();
    registerList.clear();
}

engine::Vector2 BaseUI::OffscreenOffset() const {
    engine::Vector2 layer{};
    if (const engine::Node* parent = GetNode().Parent())
        if (const auto* parentRect = parent->GetComponent<engine::RectTransform>()) layer = parentRect->Size();
    const engine::Vector2 own = rectNode ? rectNode->Size() : engine::Vector2{};
    // A 1000 x 800 layer and a 400 x 200 window give {700, 500}: a centred window moved 700
    // sideways has its near edge at 500, the layer's border.
    return {layer.x * 0.5f + own.x * 0.5f, layer.y * 0.5f + own.y * 0.5f};
}

void BaseUI::ShowFormAction() {
    // A closing animation still running would end in OnCloseFormFinish and hide the window just
    // reopened.
    StopAllRoutines();
    const engine::Vector2 offset = OffscreenOffset();
    switch (windowInfo->openAnimType) {
        case OpenAnimType::Scale:
            StartScale(Step::Opening);
            break;
        case OpenAnimType::Alpha:
            StartFade(Step::Opening);
            break;
        case OpenAnimType::ScaleAndAlpha:
            StartFade(Step::Opening);
            StartScale(Step::Opening);
            break;
        case OpenAnimType::FromTop:
            StartSlide(Step::Opening, {0.0f, offset.y, 0.0f});
            break;
        case OpenAnimType::FromBottom:
            StartSlide(Step::Opening, {0.0f, -offset.y, 0.0f});
            break;
        case OpenAnimType::FromLeft:
            StartSlide(Step::Opening, {-offset.x, 0.0f, 0.0f});
            break;
        case OpenAnimType::FromRight:
            StartSlide(Step::Opening, {offset.x, 0.0f, 0.0f});
            break;
        case OpenAnimType::None:
        case OpenAnimType::Position:
        case OpenAnimType::Custom:
            break;
    }
}

void BaseUI::CloseFormAction() {
    if (!GetNode().ActiveInHierarchy()) return;
    const engine::Vector2 offset = OffscreenOffset();
    switch (windowInfo->closeAnimType) {
        case OpenAnimType::Scale:
            StartScale(Step::Closing);
            break;
        case OpenAnimType::Alpha:
            StartFade(Step::Closing);
            break;
        case OpenAnimType::ScaleAndAlpha:
            StartFade(Step::Closing);
            StartScale(Step::Closing);
            break;
        case OpenAnimType::FromTop:
            StartSlide(Step::Closing, {0.0f, offset.y, 0.0f});
            break;
        case OpenAnimType::FromBottom:
            StartSlide(Step::Closing, {0.0f, -offset.y, 0.0f});
            break;
        case OpenAnimType::FromLeft:
            StartSlide(Step::Closing, {-offset.x, 0.0f, 0.0f});
            break;
        case OpenAnimType::FromRight:
            StartSlide(Step::Closing, {offset.x, 0.0f, 0.0f});
            break;
        case OpenAnimType::None:
        case OpenAnimType::Position:
        case OpenAnimType::Custom:
            // No routine runs for these types, so the close has to be finished here.
            OnCloseFormFinish();
            break;
    }
}

void BaseUI::OnCloseFormFinish() {
    StopAllRoutines();
    // Resets all three properties whatever the animation was, since the next opening may drive
    // only one of them.
    canvasGroup->alpha = 1.0f;
    GetNode().SetLocalPosition(initPos);
    GetNode().SetLocalScale(engine::Vector3::One());
    // Runs before SetActive, while the node is still active.
    OnClose();
    GetNode().SetActive(false);
}

template <typename Apply>
engine::Routine BaseUI::Animate(EaseCurve curve, Step step, Apply apply) {
    const ICurve& shape = BuiltInCurve::GetCurve(curve);
    const float duration = windowInfo->animTime;
    float t = 0.0f;
    while (true) {
        t += engine::Time::DeltaTime();
        // With animTime 0.5 and frames of 0.2 s, p goes 0.4, 0.8, 1. A zero animTime gives 1 at
        // once instead of a division by zero.
        const float p = duration > 0.0f ? Clamp01(t / duration) : 1.0f;
        apply(shape.Evaluate(p));
        co_await engine::NextFrame{};
        // Tested after the wait, so the pose at p = 1 lasts a frame before the close finishes.
        if (t >= duration) break;
    }
    // ScaleAndAlpha runs two closing routines; the first to get here stops the other, so OnClose
    // is called once.
    if (step == Step::Closing) OnCloseFormFinish();
}

void BaseUI::StartFade(Step step) {
    if (step == Step::Opening)
        StartRoutine(Animate(EaseCurve::Linear, step, [this](float e) { canvasGroup->alpha = e; }));
    else
        StartRoutine(Animate(EaseCurve::Linear, step, [this](float e) {
            // Starts from the current alpha, so a half-finished opening does not jump to full. The
            // steps compound: from 1, e = 0.25 leaves 0.75 and then e = 0.5 leaves 0.375.
            canvasGroup->alpha = canvasGroup->alpha + (0.0f - canvasGroup->alpha) * Clamp01(e);
        }));
}

void BaseUI::StartScale(Step step) {
    const engine::Vector3 small = engine::Vector3::One() * initScale;
    if (step == Step::Opening)
        StartRoutine(Animate(EaseCurve::OutBack, step, [this, small](float e) {
            // Unclamped so that the curve may overshoot: with initScale 0.4, e = 1.1 gives a scale
            // of 1.06.
            GetNode().SetLocalScale(engine::Vector3::LerpUnclamped(small, engine::Vector3::One(), e));
        }));
    else
        StartRoutine(Animate(EaseCurve::InBack, step, [this, small](float e) {
            // Clamped, unlike the opening: a negative e holds the scale at 1 instead of growing
            // the window first.
            GetNode().SetLocalScale(Lerp(engine::Vector3::One(), small, e));
        }));
}

void BaseUI::StartSlide(Step step, engine::Vector3 edgeOffset) {
    const engine::Vector3 edge = initPos + edgeOffset;
    // Closing starts from where the window is now, so interrupting an opening slide causes no
    // jump.
    const engine::Vector3 from = step == Step::Opening ? edge : GetNode().LocalPosition();
    const engine::Vector3 to = step == Step::Opening ? initPos : edge;
    StartRoutine(
        Animate(EaseCurve::Linear, step, [this, from, to](float e) { GetNode().SetLocalPosition(Lerp(from, to, e)); }));
}

}  // namespace ringmerge
