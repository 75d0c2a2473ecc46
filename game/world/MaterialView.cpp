// A material's model from its pool, and its three jumps: onto the track, into the pile, into a build site.
#include "game/world/MaterialView.h"

#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/world/PathComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {
namespace {

// Carries one material through its jumps. Take borrows a model from the material table and starts
// the drop, MoveCollectPos sends it into the pile, and MoveBuildPos flies it to a site and then
// hands the view to the world's RecycleMaterial. OnDestroy gives the model back, after which Reuse
// can start the view again. The steps share component, null when no model was obtained, and
// droppedScale, the world size that RestoreScale returns to.
MaterialConfig* Materials() {
    return ConfigManager::Instance().GetConfig<MaterialConfig>();
}

}  // namespace

MaterialView::MaterialView(int id, WorldView& worldView, engine::Vector3 initPos, engine::Node* parent, double gold)
    : worldView(&worldView), MaterialID(id), Gold(gold) {
    Take(initPos, parent);
}

void MaterialView::Reuse(int id, WorldView& world, engine::Vector3 initPos, engine::Node* parent, double gold) {
    Destoryed = false;
    worldView = &world;
    MaterialID = id;
    Gold = gold;
    // Take leaves early when it gets no model, so the scale of the previous material has to be
    // cleared here.
    droppedScale = engine::Vector3::One();
    Take(initPos, parent);
}

void MaterialView::Take(engine::Vector3 initPos, engine::Node* parent) {
    MaterialConfig* materials = Materials();
    component = materials ? materials->GetNode(parent, MaterialID) : nullptr;
    if (!component) return;
    component->materialView = this;
    engine::Node& model = component->GetNode();
    model.SetPosition(initPos);
    model.SetLocalRotation(engine::Quaternion::Identity());
    droppedScale = model.LossyScale();
    StartDrop();
}

void MaterialView::StartDrop() {
    component->isMove = true;
    engine::Node& model = component->GetNode();
    const engine::Vector3 p = model.Position();
    const float r = worldView->pathComponent ? worldView->pathComponent->radius : 0.0f;
    const float j = engine::Random::Range(-DropSpread, DropSpread);
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(engine::Random::Range(-DropTurnDegrees, DropTurnDegrees), engine::Vector3::Up());
    // Height is dropped before normalizing, so the target lies at height 0 and its distance from
    // the origin is exactly r + j: a radius of 10 with j = -0.5 lands at 9.5.
    const engine::Vector3 dir = engine::Vector3{p.x, 0.0f, p.z}.Normalized();
    const engine::Vector3 target = turn * dir * (r + j);
    engine::Tweens::Of(model)
        .Jump(model, target, DropJumpHeight, 1, DropJumpTime, engine::Space::World)
        .OnComplete([this] { component->isMove = false; });
}

void MaterialView::MoveCollectPos(engine::Vector3 endPos, engine::Node* parent) {
    if (!component) return;
    component->isCollect = true;
    component->SetTouchable(false);
    engine::Node& model = component->GetNode();
    model.SetParent(parent);
    model.SetLocalRotation(engine::Quaternion::Identity());
    model.SetLocalScale(engine::Vector3::One() * PileScale);
    engine::Tweens::Of(model).Jump(model, endPos, DropJumpHeight, 1, DropJumpTime, engine::Space::Local);
}

void MaterialView::MoveBuildPos(engine::Node* parent, const TransformInfo& transformInfo) {
    if (!component) {
        // Nothing to fly: it has arrived.
        worldView->RecycleMaterial(*this);
        return;
    }
    engine::Node& model = component->GetNode();
    model.SetParent(parent);
    component->isMove = true;
    model.SetLocalRotation(engine::Quaternion::Identity());
    // Must follow SetParent, because the local scale is worked out from the new parent.
    RestoreScale();
    engine::Tweens::Of(model)
        .Jump(model, transformInfo.position, BuildJumpHeight, 1, JumpTime, engine::Space::Local)
        .OnComplete([this] { worldView->RecycleMaterial(*this); });
}

void MaterialView::RestoreScale() {
    engine::Node& model = component->GetNode();
    const engine::Node* parent = model.Parent();
    const engine::Vector3 above = parent ? parent->LossyScale() : engine::Vector3::One();
    // Dividing by the parent's world scale cancels it: a dropped size of 1 under a parent scaled
    // 0.5 needs a local scale of 2. The parent's scale must not be zero on any axis.
    model.SetLocalScale({droppedScale.x / above.x, droppedScale.y / above.y, droppedScale.z / above.z});
}

void MaterialView::OnDestroy() {
    if (component) {
        engine::Node& model = component->GetNode();
        // The jump's completion callback holds this view, so the tween has to end before the model
        // and the view are given up.
        engine::Tweens::Of(model).Kill(model);
        RestoreScale();
        if (MaterialConfig* materials = Materials()) materials->RecycleNode(model);
    }
    component = nullptr;
    worldView = nullptr;
    ControlView::OnDestroy();
}

}  // namespace ringmerge
