// A convoy unit's frame step, its shots and its three effects.
#include "game/world/MoveItemView.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/world/PoolTables.h"
#include "game/core/CoDelegator.h"
#include "game/util/ActionTool.h"
#include "game/world/BoardQueries.h"
#include "game/world/BulletComponent.h"
#include "game/world/PathComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {

// Moves one unit round the track and fires its shots. Each step advances a fire timer and
// currentPosition, a distance along the track, which SetItemPosition turns into a pose through the
// spline. The timer only triggers the shot animation; bullets leave when the model's "Send" event
// comes back through sendTarget. Merge and drop effects run as routines and a tween bound to this
// view, so their handles are kept for OnDestroy to stop.
MoveItemView::MoveItemView(int itemID, engine::Node* parent, WorldView& world, int index)
    : ItemID(itemID), worldView(&world), _index(index) {
    currentPosition = world.GetMovePosition(index);
    if (ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>())
        component = items->GetNode(parent, itemID);
    if (!component) return;
    component->sendTarget = this;
    SetItemPosition(currentPosition);
}

void MoveItemView::SetIndex(int value) {
    // A new index means a new target distance; the flag makes the following steps glide there
    // instead of jumping.
    if (value != _index) isAddSpeed = true;
    _index = value;
}

void MoveItemView::OnUpdate(float attackInterval) {
    if (!worldView) return;
    const TrackStep step{attackInterval, engine::Time::DeltaTime(), worldView->TrackLength(), worldView->Speed};
    if (StepTrackDistance(step)) SetItemPosition(currentPosition);
}

// Advances only the timer and the distance and leaves placing the model to the caller. False means
// there is no world and nothing changed.
bool MoveItemView::StepTrackDistance(const TrackStep& step) {
    if (!worldView) return false;
    const float dt = step.deltaTime;
    currentFireTime += dt;
    if (step.attackInterval <= currentFireTime) {
        if (component) component->ShowBullet();
        // The timer restarts from zero and drops the remainder, so a step fires at most once: with
        // an interval of 0.5 and steps of 0.2, shots come every 0.6.
        currentFireTime = 0.0f;
    }
    const float length = step.trackLength;
    float target = worldView->GetMovePosition(Index(), length);
    if (!isAddSpeed) {
        currentPosition = target;
        return true;
    }
    currentPosition = engine::Mathf::Fmod(currentPosition + step.speed * dt, length);
    float d = std::fabs(target - currentPosition);
    // A gap above half the track means the shorter way crosses the seam. On a length of 100,
    // position 98 and target 2 give d = 96, which becomes 4, and the target moves to 102 so that
    // the unit runs forward over the seam.
    if (d > length / 2.0f) {
        d = length - d;
        if (target > currentPosition)
            currentPosition += length;
        else
            target += length;
    }
    // Once the gap is within CatchUpDistance the flag drops, and the next step takes the target
    // outright. The position may end this step beyond length after a seam crossing; the next step
    // wraps or replaces it.
    if (d > CatchUpDistance)
        currentPosition = engine::Mathf::SmoothDampAngle(currentPosition, target, currentSpeed, addSpeedTime, dt);
    else
        isAddSpeed = false;
    return true;
}

void MoveItemView::SetItemPosition(float p) {
    if (!component || !worldView) return;
    engine::Vector3 position;
    engine::Vector3 tangent;
    worldView->pathComponent->spline->PoseAt(p, position, tangent);
    PlaceModel(position, engine::Quaternion::LookRotationUnit(tangent, engine::Vector3::Up()));
}

void MoveItemView::PlaceModel(engine::Vector3 trackPosition, engine::Quaternion heading) {
    ItemComponent* model = component.Get();
    if (!model || !worldView) return;
    // The drop height is added only here, so the tween and the movement along the track never
    // overwrite each other.
    model->GetNode().SetPositionAndRotation(trackPosition + engine::Vector3{0.0f, upPosY, 0.0f}, heading);
}

void MoveItemView::ShowAddEffect() {
    if (!component) return;
    // Set at once, so that a placement made before the tween's first update already shows the unit
    // raised.
    upPosY = DropHeight;
    dropTween.Kill();
    dropTween = engine::Tweens::Attach(component->GetScene()).Value(DropHeight, 0.0f, DropTime, [this](float y) {
        upPosY = y;
    });
}

void MoveItemView::ShowCompoundEffect() {
    if (!component) return;
    moveRoutine = CoDelegator::StartRoutine(CompoundPop());
}

engine::Routine MoveItemView::CompoundPop() {
    engine::Node& model = component->GetNode();
    // Only the model is hidden; the unit's distance and fire timer can still advance during the
    // delay.
    model.SetActive(false);
    co_await engine::WaitSeconds{PopDelay};
    model.SetActive(true);
    // The pop is what runs from here on, so that an absorbed effect can stop it.
    moveRoutine = CoDelegator::StartRoutine(ActionTool::ShowScaleOnesAction(model, PopTime, PopScale));
}

void MoveItemView::ShowBeCompoundEffect(int index) {
    // The pop may be cut off while the model is hidden or partly scaled, so both its activity and
    // its scale are put back.
    if (moveRoutine) {
        CoDelegator::StopRoutine(moveRoutine);
        moveRoutine = {};
        if (component) {
            component->GetNode().SetActive(true);
            component->GetNode().SetLocalScale(engine::Vector3::One());
        }
    }
    SetIndex(index);
    beCompoundRoutine = CoDelegator::StartRoutine(BeCompound());
}

engine::Routine MoveItemView::BeCompound() {
    float t = 0.0f;
    // The routine steps the unit itself and counts time after each step, so at least one step
    // runs. If BeCompoundTime were 0.3, frames of 0.125 would give three steps.
    do {
        co_await engine::NextFrame{};
        OnUpdate(SendQueryFromPool<Query_AttackInterval>());
        t += engine::Time::DeltaTime();
    } while (t < BeCompoundTime);
    // Destroys this view: nothing of it may be touched after.
    if (worldView) worldView->FinishBeCompound(*this);
}

// What every muzzle of one shot shares: the bullet's row key and the two tables, each looked up when first needed and
// kept once found (a loaded table stays), so a missing one is still asked for, and warned about, at every muzzle.
struct MoveItemView::Shot {
    float attack = 0.0f;
    float range = 0.0f;
    engine::Vector3 right;
    std::string bulletKey;
    BulletConfig* bullets = nullptr;
    EffectConfig* effects = nullptr;

    BulletConfig* Bullets() {
        if (!bullets) bullets = ConfigManager::Instance().GetConfig<BulletConfig>();
        return bullets;
    }
    EffectConfig* Effects() {
        if (!effects) effects = ConfigManager::Instance().GetConfig<EffectConfig>();
        return effects;
    }
};

void MoveItemView::OnModelAnimationEvent(engine::Node&, std::string_view arg) {
    if (arg != "Send" || !worldView || !component) return;
    engine::Node* muzzle = component->SendBulletPos.Get();
    if (!muzzle) return;
    Shot shot{.attack = SendQueryFromPool<Query_ItemAttackValue>(ItemID),
              .range = worldView->GetBulletRange(),
              .right = component->GetNode().Right(),
              .bulletKey = std::to_string(ItemID)};
    const size_t n = muzzle->ChildCount();
    if (n == 0) {
        Fire(*muzzle, shot);
        return;
    }
    // The muzzles share one shot's attack: 9 over three muzzles gives 3 each, so adding muzzles
    // does not raise the total.
    shot.attack /= static_cast<float>(n);
    for (size_t i = 0; i < n; ++i)
        Fire(*muzzle->GetChild(i), shot);
}

void MoveItemView::Fire(engine::Node& muzzle, Shot& shot) const {
    BulletConfig* bullets = shot.Bullets();
    BulletComponent* bullet = bullets ? bullets->GetNode(nullptr, std::string_view(shot.bulletKey)) : nullptr;
    if (!bullet) return;
    const engine::Vector3 at = muzzle.Position();
    bullet->GetNode().SetPosition(at);
    // The aim point lies opposite the model's right axis, which is read once per shot, so every
    // muzzle fires in parallel whatever its own rotation.
    bullet->StartFire(at - shot.right, shot.attack, shot.range);
    if (EffectConfig* effects = shot.Effects()) effects->ShowEffect(muzzle, "FireEffect", false);
}

void MoveItemView::OnDestroy() {
    if (component) {
        // Cleared before the model returns to its pool, so that its later animation events cannot
        // reach this view.
        component->sendTarget = nullptr;
        if (ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>())
            items->RecycleNode(component->GetNode());
    }
    component.Reset();
    worldView = nullptr;
    if (moveRoutine) CoDelegator::StopRoutine(moveRoutine);
    // The absorbed routine may itself have led here through FinishBeCompound, which is why it
    // touches nothing of the view afterwards.
    if (beCompoundRoutine) CoDelegator::StopRoutine(beCompoundRoutine);
    moveRoutine = {};
    beCompoundRoutine = {};
    // The tween's callback writes upPosY through this view and must not outlive it.
    dropTween.Kill();
    currentFireTime = 0.0f;
    ControlView::OnDestroy();
}

}  // namespace ringmerge
