// The house's stages, its construction effect and its finished look.
#include "game/world/HouseComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "game/config/ConfigManager.h"
#include "game/config/General.h"
#include "game/world/IWorldWindows.h"

namespace ringmerge {
namespace {

// Turns a progress from 0 to 1 into the look of a staged building. Awake records the authored
// materials of each stage; ShowProgress then makes stages solid, transparent or hidden by swapping
// materials and switching nodes. When an animated call crosses a stage's threshold,
// isBuildingEffect freezes the look while a timed sequence runs, and OnStageFinished releases it
// and draws the latest progress. Authored parts may be absent, so nodes are checked for null
// before use.
void Show(const engine::Ref<engine::Node>& node, bool value) {
    if (node) node->SetActive(value);
}

}  // namespace

// The running effect, its flag and the captured renderers are left out because they belong to the
// source; Awake captures the copy's own renderers.
HouseComponent::HouseComponent(const HouseComponent& other)
    : Component(other),
      IBuildActionInterface(other),
      IShowUnlockInfo(other),
      id(other.id),
      BuildNodeList(other.BuildNodeList),
      BuildEndNode(other.BuildEndNode),
      BuildEffect(other.BuildEffect),
      zhuangshi(other.zhuangshi),
      kuang(other.kuang),
      currentProgress(other.currentProgress) {}

void HouseComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Get("id", id);
    fields.Optional("BuildNodeList", BuildNodeList, std::vector<engine::Ref<engine::Node>>{});
    fields.Optional("BuildEndNode", BuildEndNode, engine::Ref<engine::Node>{});
    fields.Optional("BuildEffect", BuildEffect, engine::Ref<engine::Node>{});
    fields.Optional("zhuangshi", zhuangshi, engine::Ref<engine::Node>{});
    fields.Optional("kuang", kuang, engine::Ref<engine::Node>{});
}

void HouseComponent::Awake() {
    if (const General* general = ConfigManager::Instance().general())
        transparent = std::make_shared<const engine::Material>(general->TransparentMaterial);
    std::vector<engine::MeshRenderer*> renderers;
    for (const engine::Ref<engine::Node>& stage : BuildNodeList) {
        // Each stage adds one entry, even a null one, and a closing entry follows the loop: stages
        // with 2, 0 and 3 renderers give 0, 2, 2, 5.
        stageStart.push_back(initMeshRendererDict.size());
        renderers.clear();
        if (stage) stage->GetComponentsInChildren(renderers, true);
        for (engine::MeshRenderer* renderer : renderers)
            initMeshRendererDict.push_back({renderer, renderer->SharedMaterials()});
    }
    stageStart.push_back(initMeshRendererDict.size());
}

void HouseComponent::OnDestroy() {
    // The sequence's callback captures this, so it must not outlive the component.
    stageEffect.Kill();
}

void HouseComponent::ShowBuildState(BuildHouseState buildHouseState, float progress) {
    if (isBuildingEffect) return;
    switch (buildHouseState) {
        case BuildHouseState::BuildEnd:
            currentProgress = 1.0f;
            GetNode().SetActive(true);
            ShowFinished();
            break;
        case BuildHouseState::BuildIng:
            // Activation comes first because ShowProgress returns at once on an inactive node.
            GetNode().SetActive(true);
            Show(kuang, true);
            Show(zhuangshi, false);
            Show(BuildEffect, false);
            Show(BuildEndNode, false);
            currentProgress = progress;
            ShowProgress(progress, false);
            break;
        case BuildHouseState::Init:
            currentProgress = 0.0f;
            GetNode().SetActive(false);
            break;
    }
}

void HouseComponent::ShowProgress(float progress, bool showAnimation) {
    if (!GetNode().ActiveSelf()) return;
    if (isBuildingEffect) {
        // Progress arriving during an effect is only stored; OnStageFinished draws it.
        currentProgress = progress;
        return;
    }
    if (progress >= 1.0f && !showAnimation) {
        currentProgress = progress;
        ShowBuildState(BuildHouseState::BuildEnd, progress);
        return;
    }
    const size_t stages = BuildNodeList.size();
    const float count = static_cast<float>(stages);
    for (size_t i = 0; i < stages; ++i) {
        engine::Node* stage = BuildNodeList[i].Get();
        // With four stages and progress 0.6, stages 0 and 1 (thresholds 0.25 and 0.5) are solid,
        // stage 2 is transparent because it starts at 0.5, and stage 3 is hidden.
        const float threshold = static_cast<float>(i + 1) / count;
        if (progress >= threshold) {
            if (stage) stage->SetActive(true);
            // An animated step from 0.4 to 0.6 crosses 0.5, so stage 1 plays the effect and the
            // loop stops; later stages wait for OnStageFinished. A jump over several thresholds
            // plays one effect, at the first one crossed.
            if (threshold > currentProgress && showAnimation) {
                if (BuildEffect) {
                    if (stage) BuildEffect->SetPosition(stage->Position());
                    BuildEffect->SetActive(true);
                }
                isBuildingEffect = true;
                currentProgress = progress;
                stageEffect = engine::Tweens::Of(GetNode()).NewSequence();
                stageEffect.AppendInterval(BuildEffectTime).AppendCallback([this] { OnStageFinished(); });
                stageEffect.SetTarget(GetNode());
                return;
            }
            SetStageSolid(i);
        } else if (progress >= static_cast<float>(i) / count) {
            if (stage) stage->SetActive(true);
            SetStageTransparent(i);
        } else if (stage) {
            stage->SetActive(false);
        }
    }
    currentProgress = progress;
}

void HouseComponent::ShowUnlockInfo() {
    ShowFinished();
}

void HouseComponent::ShowFinished() {
    Show(kuang, false);
    Show(zhuangshi, true);
    Show(BuildEndNode, true);
    Show(BuildEffect, false);
    for (const engine::Ref<engine::Node>& stage : BuildNodeList)
        Show(stage, false);
}

void HouseComponent::SetStageSolid(size_t stage) {
    if (stage + 1 >= stageStart.size()) return;  // not created yet: nothing captured
    for (size_t r = stageStart[stage]; r < stageStart[stage + 1]; ++r)
        if (CapturedRenderer& captured = initMeshRendererDict[r]; captured.renderer)
            captured.renderer->SetSharedMaterials(captured.materials);
}

void HouseComponent::SetStageTransparent(size_t stage) {
    // Without the general table there is no transparent material, and the stage keeps the
    // materials it has.
    if (!transparent || stage + 1 >= stageStart.size()) return;
    for (size_t r = stageStart[stage]; r < stageStart[stage + 1]; ++r)
        if (CapturedRenderer& captured = initMeshRendererDict[r]; captured.renderer)
            captured.renderer->FillSharedMaterials(transparent);
}

void HouseComponent::OnStageFinished() {
    // The flag is cleared before the redraw; otherwise ShowProgress would only store the value
    // again and the stage would never turn solid.
    isBuildingEffect = false;
    Show(BuildEffect, false);
    ShowProgress(currentProgress, false);
    // At full progress the redraw above has already switched to the finished look, so the window
    // receives the finished house. A house shown complete through ShowBuildState alone does not
    // reach this point and opens no window.
    if (currentProgress < 1.0f) return;
    if (IWorldWindows* windows = IWorldWindows::Current()) windows->ShowNewFloorWindow(GetNode());
}

}  // namespace ringmerge
