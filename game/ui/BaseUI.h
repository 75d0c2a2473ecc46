// The base of every window: its show and close life cycle as the UI manager drives it, the listeners released at
// each close, and the stepped opening and closing animations its WindowInfo picks.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseViewComponent.h"
#include "game/core/UnRegisterHandle.h"
#include "game/ui/UIInterfaces.h"
#include "game/ui/WindowInfo.h"
#include "game/util/EaseCurve.h"

namespace ringmerge {

class BaseUI : public BaseViewComponent {
public:
    // Each of these buttons closes the window, with its animation.
    std::vector<engine::Ref<engine::Button>> addCloseBtnListenerList;
    WindowInfo* windowInfo = nullptr;
    float initScale = 0.4f;  // where the scale opening starts and the scale closing ends
    engine::RectTransform* rectNode = nullptr;
    engine::Vector3 initPos{};  // the resting local position inside the layer
    engine::CanvasGroup* canvasGroup = nullptr;
    // Released at the next close.
    std::vector<UnRegisterHandle> registerList;

    // Set at the first showing and kept afterwards.
    bool IsOpen() const { return isOpen; }

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override {
        if (isOpen) OnUpdate();
    }

    virtual void OnUpdate() {}
    virtual void OnShow(const IUIPassParameter*) {}
    virtual void OnClose() {}

    // Called by the UI manager, which has activated the window.
    void ShowForm(const IUIPassParameter* parameter);
    // At once with `rightNow`, otherwise through the closing animation.
    void CloseForm(bool rightNow);
    void AddUnRegister(const UnRegisterHandle& handle) { registerList.push_back(handle); }

protected:
    // Releases every listener registered since the last close; a window that registers on each show calls it first,
    // so that showing it again while shown does not register twice.
    void ReleaseListeners();

private:
    enum class Step { Opening, Closing };

    void ShowFormAction();
    void CloseFormAction();
    void OnCloseFormFinish();
    // Half the layer's size plus half the window's: a window moved by it lies just outside the layer.
    engine::Vector2 OffscreenOffset() const;
    void StartFade(Step step);
    void StartScale(Step step);
    void StartSlide(Step step, engine::Vector3 edgeOffset);
    template <typename Apply>
    engine::Routine Animate(EaseCurve curve, Step step, Apply apply);

    bool isOpen = false;
};

}  // namespace ringmerge
