// The controller of one material: it takes a pooled model, drops it onto the track, and flies it into the pile and
// from there into a build site, after which the world destroys it and the model goes back to its pool.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/ControlView.h"
#include "game/util/TransformInfo.h"
#include "game/world/MaterialComponent.h"

namespace ringmerge {

class WorldView;

class MaterialView : public ControlView {
public:
    static constexpr float JumpTime = 0.6f;      // into a build site
    static constexpr float DropJumpTime = 0.4f;  // onto the track, and into the pile
    static constexpr float DropJumpHeight = 1.0f;
    static constexpr float BuildJumpHeight = 3.0f;
    static constexpr float DropSpread = 0.5f;       // metres off the track, either way
    static constexpr float DropTurnDegrees = 5.0f;  // off the producer's direction, either way
    // The model's local scale in the pile: a model 0.9 wide fills nine tenths of its slot, so that neighbours never
    // overlap (and never fight over the same depth); the pile's parent gives the slots their shape on the wagon.
    static constexpr float PileScale = 0.2f;

    // Takes a model of material-table key `id` under `parent`, places it at `initPos` and starts the drop jump.
    MaterialView(int id, WorldView& worldView, engine::Vector3 initPos, engine::Node* parent, double gold);
    // The same on a view whose destroy step has run, so that the world reuses views instead of making new ones.
    void Reuse(int id, WorldView& worldView, engine::Vector3 initPos, engine::Node* parent, double gold);

    engine::Ref<MaterialComponent> component;  // null when the material table had no pool for the key
    WorldView* worldView = nullptr;
    int MaterialID = 0;
    double Gold = 0.0;

    bool isBeCollect() const { return component && component->isCollect; }
    bool isMove() const { return component && component->isMove; }

    // Into the pile: re-parented to `parent`, taking the pile's scale and jumping to the local position `endPos`.
    void MoveCollectPos(engine::Vector3 endPos, engine::Node* parent);
    // Into a build site: re-parented to `parent` (the scene root when null), back at the size it was dropped with and
    // jumping to the placement's position; the world destroys the view when it lands (at once when it has no model).
    void MoveBuildPos(engine::Node* parent, const TransformInfo& transformInfo);

    void OnDestroy() override;

private:
    void Take(engine::Vector3 initPos, engine::Node* parent);
    void StartDrop();
    // Gives the model its dropped size in the world again, whatever its parent's scale.
    void RestoreScale();

    engine::Vector3 droppedScale = engine::Vector3::One();  // the model's scale in the world as it was dropped
};

}  // namespace ringmerge
