// The controller's creation step, its start-up states and its per-frame list.
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Haptics.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/config/ConfigManager.h"
#include "game/wiring/StartupPools.h"
#include "game/core/CoDelegator.h"
#include "game/core/EnumName.h"
#include "game/ui/ResolutionManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UILoading.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/WorldCanvas.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/util/FollowCamera.h"
#include "game/world/LoadComponent.h"
#include "game/world/TouchScreen.h"

namespace ringmerge {

namespace {

// Tweens running at once in a busy battle: drop-ins, jumps of materials and floating texts.
constexpr size_t kTweenCapacity = 400;

}  // namespace

// An entry takes itself off the per-frame list when it dies, so Update does not call a destroyed
// object. std::erase drops every occurrence, and an entry that outlives the controller has nothing
// to do.
ICanUpdate::~ICanUpdate() {
    if (GameManager* controller = GameManager::Existing()) std::erase(controller->ICanUpdateList, this);
}

// Number texts are culture-invariant throughout ("." as the decimal separator), so there is no culture to set.
void GameManager::Init() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::Haptics::Init();
    GetNode().GetOrAddComponent<CoDelegator>();
    // The controller, its CoDelegator and the TouchScreen added later share this node, so they
    // survive scene loads together.
    GetScene().KeepAcrossLoads(GetNode());
}

void GameManager::Start() {
    // A controller created on demand does not begin the start-up chain by itself.
    if (!CreatedOnDemand()) SwitchState(GameState::Loading);
}

void GameManager::Update() {
    // The count is read anew at every step, so an entry appended during the loop runs this frame too.
    for (size_t i = 0; i < ICanUpdateList.size(); ++i)
        ICanUpdateList[i]->OnUpdate();
}

// Enters a state and runs its handler. Most start-up handlers end in NextState, so the calls nest:
// once the wait in Loading is over, the following states run one inside another without a pause
// until Battle, which does not advance.
void GameManager::SwitchState(GameState state) {
    if (state == curState)
        LogTool::Log(this, engine::Format("当前游戏状态state:{0}已经是这个状态不需要替换", EnumName(state)));
    // Stored before the handler runs, because NextState inside it counts on from curState; stored
    // afterwards, the outer calls would overwrite the newer state as they return.
    curState = state;
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            LoadConfig();
            break;
        case GameState::InitManger:
            InitManager();
            break;
        case GameState::LoadAsset:
            LoadAsset();
            break;
        case GameState::Login:
            LoginScene();
            break;
        case GameState::Main:
            MainScene();
            break;
        case GameState::LoadBattle:
            LogTool::Log(this, "LoadBattleScene");
            NextState();
            break;
        case GameState::Battle:
            StartBattle();
            break;
        // NextState does not check its sum, so a value with no case ends up here, is logged and
        // stops the chain.
        default:
            LogTool::ErrLog(this, engine::Format("位置状态:{0} 没有被使用", EnumName(state)));
            break;
    }
}

// The order of start-up is the numeric order of GameState, so inserting or moving an enumerator
// changes which step follows which.
void GameManager::NextState() {
    SwitchState(static_cast<GameState>(static_cast<int>(curState) + 1));
}

void GameManager::LoadConfig() {
    LogTool::Log(this, "LoadConfig");
    CoDelegator::StartRoutine(LoadConfigSteps());
}

// Runs as a routine, so the state stays Loading until the last line moves it on. CreateUI comes
// first because it adds the UI component that the next line fetches.
engine::Routine GameManager::LoadConfigSteps() {
    CreateUI();
    UI& ui = UI::Instance();
    ui.InitLauchUI();
    ui.ShowForm<UILoading>();
    // Lets frames pass so that the loading window can show before the tables are read in one go.
    co_await engine::WaitSeconds{0.1f};
    ConfigManager::Instance().LoadConfig();
    ui.InitAllUI();
    NextState();
}

// The UI manager with the input event system, the world canvas and the camera that draws it, and the layers the
// scene cameras see.
void GameManager::CreateUI() {
    engine::Scene& scene = GetScene();
    const int uiLayer = engine::Layers::NameToLayer("UI");
    engine::Node& uiNode = scene.CreateNode("----------UI---------");
    uiNode.AddComponent<UI>();
    scene.CreateNode("EventSystem", &uiNode).AddComponent<engine::EventSystem>();

    // Looked up before the second camera is created; it may be null, and then that camera has no
    // parent.
    engine::Camera* mainCamera = engine::Camera::Main();
    engine::Node& canvasNode = scene.CreateNode("worldCanvas");
    canvasNode.SetLayer(uiLayer);
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    // Its floating texts draw over the HUD (the windows of the normal layer) and under every window above it.
    canvas.sortingOrder = static_cast<int>(WindowType::Modal) + 1;
    engine::Node& cameraNode = scene.CreateNode("uiWorldCamera", mainCamera ? &mainCamera->GetNode() : nullptr);
    engine::Camera& uiWorldCamera = cameraNode.AddComponent<engine::Camera>();
    // Clears depth only, so the picture the main camera has drawn stays behind the world canvas.
    uiWorldCamera.clearFlags = engine::CameraClear::Depth;
    uiWorldCamera.cullingMask = engine::Layers::MaskOf(uiLayer);
    uiWorldCamera.depth = 0.0f;
    // Added after the Camera, since FollowCamera drives the camera on its own node to match the
    // main one.
    cameraNode.AddComponent<FollowCamera>();
    canvas.worldCamera = &uiWorldCamera;
    canvasNode.AddComponent<WorldCanvas>();

    if (!mainCamera) return;
    // The main camera gives up the UI layer that uiWorldCamera draws, so the canvas is not drawn
    // by both.
    mainCamera->cullingMask = engine::Layers::Everything & ~engine::Layers::MaskOf(uiLayer);
    // Searches the main camera's node and its children, where the node made above hangs; the
    // follower found may also be an authored one, and its camera is held to the UI layer too.
    if (FollowCamera* follow = mainCamera->GetNode().GetComponentInChildren<FollowCamera>())
        if (engine::Camera* own = follow->selfCamera.Get()) own->cullingMask = engine::Layers::MaskOf(uiLayer);
}

void GameManager::InitManager() {
    LogTool::Log(this, "InitManager");
    GetNode().GetOrAddComponent<TouchScreen>();
    const int bullet = engine::Layers::NameToLayer("Bullet");
    // The same layer on both sides: bullets pass through each other but still meet other layers as
    // before.
    engine::Physics::IgnoreLayerCollision(bullet, bullet);
    NextState();
}

void GameManager::LoadAsset() {
    LogTool::Log(this, "LoadAsset");
    // Comes after the Loading state, so the tables are already loaded when the pools are filled.
    FillStartupPools();
    engine::Tweens::Attach(GetScene()).Reserve(kTweenCapacity);
    NextState();
}

void GameManager::LoginScene() {
    LogTool::Log(this, "LoadLoginScene");
    UI::Instance().ShowForm<UILoading>();
    NextState();
}

void GameManager::MainScene() {
    LogTool::Log(this, "LoadMainScene");
    UI::Instance().CloseForm<UILoading>();
    NextState();
    // Reached only after the nested NextState returns, so the states it ran through, with the
    // windows they open, come before the resolution check is switched on.
    ResolutionManager::Instance().isStartCheck = true;
}

void GameManager::StartBattle() {
    UI& ui = UI::Instance();
    // Clears whatever start-up left open, so the battle begins with just the forms shown below.
    ui.CloseAllForm();
    ui.ShowForm<UIEffect>();
    ui.ShowForm<Win_CoinWindow>();
    ui.ShowForm<FlyGold::UIFlyGoldGif>();
    ui.ShowForm<Win_MainWindow>();
    ui.ShowForm<Win_FlashTxtWindow>();
    // The load comes last, once the windows are up; a scene without a LoadComponent skips it.
    if (LoadComponent* load = GetScene().FindComponent<LoadComponent>()) load->LoadData();
}

}  // namespace ringmerge
