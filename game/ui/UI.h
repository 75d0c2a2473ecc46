// The UI manager: the UI camera, one screen canvas and one dimming backdrop per window layer, every window built
// once from its template and kept by its full class name, and the windows shown, in the order they were shown.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/text/StringMap.h"
#include "engine/ui/Canvas.h"
#include "game/core/LogTool.h"
#include "game/core/SingletonComponent.h"
#include "game/core/TypeName.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UIInterfaces.h"
#include "game/ui/WindowInfo.h"

namespace ringmerge {

class UI : public SingletonComponent<UI> {
public:
    static constexpr int UIWIDTH = 750;
    static constexpr int UIHEIGHT = 1334;
    static constexpr float cameraFarPlanes = 300.0f;

    std::map<WindowType, engine::Ref<engine::Node>> hieraarchyDict;
    std::map<WindowType, engine::Ref<engine::Node>> hieraarchyBgDict;
    // The window instances, by their class's full name; never destroyed.
    engine::StringMap<engine::Ref<BaseUI>> UIDict;
    std::vector<BaseUI*> showUIList;
    // A backdrop to copy into each layer instead of the generated one.
    engine::Ref<engine::Node> copyBg;

    engine::Camera* UICamera() const { return uiCamera.Get(); }
    IEffectInterface* EffectInterface() const { return effectInterface; }
    void SetEffectInterface(IEffectInterface* value) { effectInterface = value; }

    void Init() override;

    // Registers the windows that must exist before the tables load.
    void InitLauchUI();
    // Registers every other window; one already registered is skipped.
    void InitAllUI();

    template <typename T>
    T* ShowForm(const IUIPassParameter* parameter = nullptr);
    // Shows a registered window by its full class name; null, with an error logged, when none is registered so.
    BaseUI* ShowForm(std::string_view fullName, const IUIPassParameter* parameter = nullptr) {
        return ShowRegistered(fullName, parameter);
    }
    template <typename T>
    void CloseForm();
    // Closes at once every shown window outside the Tips and System layers.
    void CloseAllForm();
    // Closes the window shown last among those that pop up over the game (those with a backdrop beneath them), as a
    // back key does; false when none is shown.
    bool CloseTopForm();
    template <typename T>
    T* GetForm();
    // The first shown window whose class is exactly T.
    template <typename T>
    T* GetShowForm() const;
    int GetShowFormCount() const { return static_cast<int>(showUIList.size()); }

    void AddShowingForm(BaseUI& form);
    void RemoveShowingForm(BaseUI& form);

    // A world-space canvas node under `parent`, tappable when `needTouch`; its raycasts go through the main camera.
    engine::Canvas& GenerateWorldCanvas(engine::Node& parent, bool needTouch);

    void HideCameraRenderer();
    void ShowCameraRenderer();
    // A rectangle node stretched over the whole of `parent`.
    static engine::Node& CreateEmptyObj(std::string name, engine::Node& parent);

private:
    BaseUI* Registered(std::string_view key) const;
    BaseUI* ShowRegistered(std::string_view key, const IUIPassParameter* parameter);
    void CloseRegistered(std::string_view key);
    void RegisterTemplates(const std::vector<std::string>& paths, bool skipRegistered);
    // Once the message window exists, the game rules' messages open it.
    void ClaimMessageHost();
    void CreateLayer(WindowType type);

    engine::Ref<engine::Camera> uiCamera;
    IEffectInterface* effectInterface = nullptr;
    // Templates are built under this inactive node, so that no window runs its creation step before its first showing.
    engine::Ref<engine::Node> staging;
};

template <typename T>
T* UI::ShowForm(const IUIPassParameter* parameter) {
    return dynamic_cast<T*>(ShowRegistered(TypeName<T>(), parameter));
}

template <typename T>
void UI::CloseForm() {
    CloseRegistered(TypeName<T>());
}

template <typename T>
T* UI::GetForm() {
    BaseUI* form = Registered(TypeName<T>());
    if (!form) LogTool::ErrLog(this, "界面还没有初始化:" + std::string(TypeName<T>()));
    return dynamic_cast<T*>(form);
}

template <typename T>
T* UI::GetShowForm() const {
    for (BaseUI* form : showUIList)
        if (typeid(*form) == typeid(T)) return static_cast<T*>(form);
    return nullptr;
}

}  // namespace ringmerge
