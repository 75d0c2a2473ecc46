// Building the layers and windows, and keeping each layer's backdrop directly beneath its topmost blocking window.
#include "game/ui/UI.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/resources/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigManager.h"
#include "game/config/WindowConfigs.h"
#include "game/core/MessageHost.h"
#include "game/ui/UIMessage.h"

namespace ringmerge {
namespace {

// Builds the UI camera and a canvas with a backdrop for each layer, then creates windows from
// templates and shows or closes them by class name. UIDict holds the registered windows;
// showUIList holds those on show and decides which one CloseTopForm picks and where a backdrop
// goes. Init must come before registration, which needs the staging node and the layers, and a
// window must be registered before it can be shown.
constexpr WindowType kLayers[] = {WindowType::Normal,       WindowType::Modal, WindowType::Coins,
                                  WindowType::ModalUpCoins, WindowType::Tips,  WindowType::System};

const char* LayerName(WindowType type) {
    switch (type) {
        case WindowType::Normal:
            return "Normal";
        case WindowType::Modal:
            return "Modal";
        case WindowType::Coins:
            return "Coins";
        case WindowType::ModalUpCoins:
            return "ModalUpCoins";
        case WindowType::Tips:
            return "Tips";
        case WindowType::System:
            return "System";
    }
    return "Normal";
}

// The sibling index just beneath `form`, never below the first.
int BeneathIndex(const BaseUI& form) {
    // A window at index 3 gives 2, and one at 0 gives 0.
    return std::max(0, form.GetNode().GetSiblingIndex() - 1);
}

const WindowInfo& InfoOf(const BaseUI& form) {
    // Dereferenced unchecked: RegisterTemplates gives each window it files a WindowInfo, so a form
    // passed to AddShowingForm or RemoveShowingForm must carry one too.
    return *form.GetNode().GetComponent<WindowInfo>();
}

}  // namespace

void UI::Init() {
    engine::Node& self = GetNode();
    // Only a root node is kept here; a node with a parent is left to that parent.
    if (!self.Parent()) GetScene().KeepAcrossLoads(self);
    self.SetPosition({});

    engine::Node& cameraNode = GetScene().CreateNode("UICamera", &self);
    cameraNode.SetLocalPosition({1000.0f, 1000.0f, 1000.0f});
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    // Clearing depth alone leaves what earlier cameras drew visible behind the UI.
    camera.clearFlags = engine::CameraClear::Depth;
    camera.orthographic = true;
    camera.farClipPlane = cameraFarPlanes;
    camera.depth = 1.0f;
    // Set before the layers are made, because CreateLayer hands this camera to each canvas.
    uiCamera = &camera;

    for (WindowType type : kLayers)
        CreateLayer(type);

    engine::Node& stagingNode = GetScene().CreateNode("Registering", &self);
    stagingNode.SetActive(false);
    staging = &stagingNode;
}

bool UI::CloseTopForm() {
    for (auto shown = showUIList.rbegin(); shown != showUIList.rend(); ++shown) {
        if (!InfoOf(**shown).mBlockCtrl) continue;
        (*shown)->CloseForm(false);
        // Returns straight after the close, which may alter showUIList and so invalidate the
        // iterator.
        return true;
    }
    return false;
}

void UI::CreateLayer(WindowType type) {
    const int value = static_cast<int>(type);
    engine::Node& layer = GetScene().CreateNode(LayerName(type), &GetNode());
    layer.SetLayer(engine::Layers::NameToLayer("UI"));
    engine::Canvas& canvas = layer.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = uiCamera.Get();
    canvas.sortingOrder = value + 1;
    // A higher type value sorts later and sits nearer the camera: value 2 gets order 3 and
    // distance 200. The distance stays positive only for values below 6.
    canvas.planeDistance = 300.0f - 50.0f * static_cast<float>(value);
    engine::CanvasScaler& scaler = layer.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {static_cast<float>(UIWIDTH), static_cast<float>(UIHEIGHT)};
    layer.AddComponent<engine::Raycaster>();
    hieraarchyDict[type] = &layer;

    engine::Node* backdrop = nullptr;
    if (copyBg) {
        backdrop = &engine::Instantiate(*copyBg, &layer);
    } else {
        backdrop = &CreateEmptyObj("bg", layer);
        backdrop->AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.78f});
    }
    backdrop->SetAsFirstSibling();
    // Hidden until AddShowingForm lists a blocking window on this layer.
    backdrop->SetActive(false);
    hieraarchyBgDict[type] = backdrop;
}

engine::Node& UI::CreateEmptyObj(std::string name, engine::Node& parent) {
    engine::Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    engine::RectTransform& rect = node.AddComponent<engine::RectTransform>();
    // Anchors on the parent's corners with a zero size delta make the rectangle follow the
    // parent's size.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    node.SetLocalPosition({});
    node.SetLocalScale(engine::Vector3::One());
    return node;
}

void UI::InitLauchUI() {
    if (const LauchConfig* config = ConfigManager::Instance().GetConfig<LauchConfig>())
        RegisterTemplates(config->LauchUIList, false);
}

void UI::InitAllUI() {
    if (const UIConfig* config = ConfigManager::Instance().GetConfig<UIConfig>())
        RegisterTemplates(config->UIWinList, true);
}

// The key is the window's dynamic class name, known only from an instance, so a template is built
// even when it then turns out to be registered and is destroyed again. A missing template is
// logged and the rest still load.
void UI::RegisterTemplates(const std::vector<std::string>& paths, bool skipRegistered) {
    for (const std::string& path : paths) {
        engine::Node* instance = engine::Instantiate(path, staging.Get());
        if (!instance) {
            LogTool::ErrLog(this, "window template missing: " + path);
            continue;
        }
        // A template without a window class becomes a plain BaseUI, and one without a WindowInfo
        // gets a default one, whose type then picks the layer.
        BaseUI& form = instance->GetOrAddComponent<BaseUI>();
        const WindowInfo& info = instance->GetOrAddComponent<WindowInfo>();
        const std::string& key = DynamicTypeName(form);
        if (skipRegistered && UIDict.contains(key)) {
            GetScene().Destroy(*instance);
            continue;
        }
        // Switched off before it leaves the inactive staging node; otherwise moving it under an
        // active layer would activate it and run its creation step.
        instance->SetActive(false);
        instance->SetParent(hieraarchyDict[info.windowType].Get(), false);
        UIDict[key] = &form;
    }
    // Tried after each batch, as the message window may come from either list.
    ClaimMessageHost();
}

void UI::ClaimMessageHost() {
    if (!Registered(TypeName<UIMessage>())) return;
    MessageHost::SetShower([](std::string_view text) {
        // Looked up when a message arrives instead of capturing this object, so the callback does
        // not depend on its lifetime; with no UI the text goes to the log.
        UI* ui = UI::Existing();
        if (ui && ui->Registered(TypeName<UIMessage>())) {
            const MessageUIParmaeter parameter{std::string(text)};
            // The parameter is a local, so its pointer holds only for the duration of this call.
            ui->ShowForm<UIMessage>(&parameter);
            return;
        }
        engine::Log::Info(LogTool::LogMessage(text, TypeName<MessageHost>()));
    });
}

BaseUI* UI::Registered(std::string_view key) const {
    const auto found = UIDict.find(key);
    return found == UIDict.end() ? nullptr : found->second.Get();
}

BaseUI* UI::ShowRegistered(std::string_view key, const IUIPassParameter* parameter) {
    BaseUI* form = Registered(key);
    if (!form) {
        LogTool::ErrLog(this, "not find ui name:" + std::string(key));
        return nullptr;
    }
    form->GetNode().SetActive(true);
    // Raised before it is listed, because AddShowingForm derives the backdrop's place from the
    // window's sibling index.
    form->GetNode().SetAsLastSibling();
    // Listed before its OnShow runs, so that a window closing itself there leaves the list and its backdrop.
    AddShowingForm(*form);
    form->ShowForm(parameter);
    return form;
}

// An unknown key is ignored without an error, unlike in ShowRegistered. The window leaves the list
// first, so its backdrop is already settled when its closing code runs.
void UI::CloseRegistered(std::string_view key) {
    BaseUI* form = Registered(key);
    if (!form) return;
    RemoveShowingForm(*form);
    form->CloseForm(false);
}

void UI::CloseAllForm() {
    // Runs from the back, so removing entry i leaves the entries still to visit in place.
    for (size_t i = showUIList.size(); i-- > 0;) {
        if (i >= showUIList.size()) continue;  // an OnClose closed windows of its own
        BaseUI* form = showUIList[i];
        const WindowType type = InfoOf(*form).windowType;
        if (type == WindowType::Tips || type == WindowType::System) continue;
        RemoveShowingForm(*form);
        form->CloseForm(true);
    }
}

void UI::AddShowingForm(BaseUI& form) {
    // Showing a window again must not list it twice, or the count of shown windows would be wrong.
    if (std::find(showUIList.begin(), showUIList.end(), &form) != showUIList.end()) return;
    const WindowInfo& info = InfoOf(form);
    if (info.mBlockCtrl) {
        engine::Node& backdrop = *hieraarchyBgDict[info.windowType];
        backdrop.SetActive(true);
        backdrop.SetSiblingIndex(BeneathIndex(form));
    }
    showUIList.push_back(&form);
}

void UI::RemoveShowingForm(BaseUI& form) {
    // Erased before the search, which would otherwise find the closing window itself. With
    // blocking A, non-blocking B and blocking C shown on one layer, closing C puts the backdrop
    // beneath A; closing A as well hides it.
    std::erase(showUIList, &form);
    const WindowType layer = InfoOf(form).windowType;
    engine::Node& backdrop = *hieraarchyBgDict[layer];
    for (auto it = showUIList.rbegin(); it != showUIList.rend(); ++it) {
        const WindowInfo& info = InfoOf(**it);
        if (info.windowType == layer && info.mBlockCtrl) {
            backdrop.SetSiblingIndex(BeneathIndex(**it));
            return;
        }
    }
    backdrop.SetActive(false);
}

engine::Canvas& UI::GenerateWorldCanvas(engine::Node& parent, bool needTouch) {
    engine::Node& node = GetScene().CreateNode("Canvas", &parent);
    node.SetLayer(engine::Layers::NameToLayer("UI"));
    node.SetLocalPosition({});
    node.SetLocalRotation({});
    engine::Canvas& canvas = node.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    if (needTouch) node.AddComponent<engine::Raycaster>();
    return canvas;
}

void UI::HideCameraRenderer() {
    // An empty mask stops the camera drawing while the windows stay active and listed.
    if (engine::Camera* camera = uiCamera.Get()) camera->cullingMask = 0;
}

void UI::ShowCameraRenderer() {
    // The same layer name that CreateLayer gives its nodes; the two must match for the windows to
    // reappear.
    if (engine::Camera* camera = uiCamera.Get()) camera->cullingMask = engine::Layers::GetMask({"UI"});
}

}  // namespace ringmerge
