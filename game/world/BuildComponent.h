// A scaffold build site: shown only while it is under construction, with a worker who works for half a second after
// each delivery.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/world/IBuildActionInterface.h"

namespace ringmerge {

class BuildComponent : public engine::Component, public IBuildActionInterface {
public:
    static constexpr float WorkTime = 0.5f;
    static constexpr const char* WorkParameter = "isClose";

    ENGINE_COPYABLE(BuildComponent)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;

    int id = 0;
    engine::Ref<engine::Node> BuildPos;       // where materials land; the site's own node when not authored
    engine::Ref<engine::Animator> animatior;  // the first animator under the site, found at creation
    float currentTime = 0.0f;

    int GetBuildID() const override { return id; }
    void ShowBuildState(BuildHouseState buildHouseState, float progress) override;
    engine::Node& GetBuildMaterialTransform() override { return BuildPos ? *BuildPos : GetNode(); }
    engine::Node& GetBuildProgressTransform() override { return GetNode(); }
    engine::Node& GetBuildTrnasform() override { return GetNode(); }
    void ShowProgress(float, bool) override {}
    void ShowBuilding() override;
};

}  // namespace ringmerge
