// A house build site that grows in stages: finished stages stand solid, the stage under construction stands in the
// transparent material, later stages are hidden; each completed stage plays a 1.5 s construction effect, and the
// last one opens the new-floor window.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/world/IShowUnlockInfo.h"
#include "game/world/IBuildActionInterface.h"

namespace ringmerge {

class HouseComponent : public engine::Component, public IBuildActionInterface, public IShowUnlockInfo {
public:
    static constexpr float BuildEffectTime = 1.5f;

    HouseComponent() = default;
    // A copy carries the authored parts; its renderers' materials are captured anew at its creation.
    HouseComponent(const HouseComponent& other);
    ENGINE_COPYABLE(HouseComponent)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

    int id = 0;
    std::vector<engine::Ref<engine::Node>> BuildNodeList;  // construction stages, in build order
    engine::Ref<engine::Node> BuildEndNode;
    engine::Ref<engine::Node> BuildEffect;
    engine::Ref<engine::Node> zhuangshi;
    engine::Ref<engine::Node> kuang;
    float currentProgress = 0.0f;
    bool isBuildingEffect = false;

    int GetBuildID() const override { return id; }
    void ShowBuildState(BuildHouseState buildHouseState, float progress) override;
    engine::Node& GetBuildMaterialTransform() override { return GetNode(); }
    engine::Node& GetBuildProgressTransform() override { return GetNode(); }
    engine::Node& GetBuildTrnasform() override { return GetNode(); }
    void ShowProgress(float progress, bool showAnimation) override;
    void ShowBuilding() override {}

    // The finished look, leaving the progress and the node's own activity alone (the new-floor window's copy).
    void ShowUnlockInfo() override;

private:
    struct CapturedRenderer {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<engine::MaterialRef> materials;  // as authored
    };

    void ShowFinished();
    void SetStageSolid(size_t stage);
    void SetStageTransparent(size_t stage);
    void OnStageFinished();

    // The authored materials of every mesh renderer under every stage; stage i owns the range
    // [stageStart[i], stageStart[i + 1]).
    std::vector<CapturedRenderer> initMeshRendererDict;
    std::vector<size_t> stageStart;
    // The general table's transparent material, shared by every renderer of the stage under construction.
    engine::MaterialRef transparent;
    engine::Sequence stageEffect;
};

}  // namespace ringmerge
