// One unit of the convoy: it holds a pooled unit model on its slot of the track, glides to a slot that changed,
// fires at the producers when its model's shot animation says so, and plays the drop-in, merge pop and absorbed
// effects.
#pragma once

#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/ControlView.h"
#include "game/util/IAnimationInter.h"
#include "game/world/ItemComponent.h"

namespace ringmerge {

class WorldView;

class MoveItemView : public ControlView, public IAnimationInter {
public:
    // Smoothing time of the catch-up, seconds.
    static constexpr float addSpeedTime = 0.2f;
    // Within this many track units of its slot an item leaves catch-up mode.
    static constexpr float CatchUpDistance = 0.1f;
    static constexpr float DropHeight = 2.0f;
    static constexpr float DropTime = 0.2f;
    static constexpr float PopDelay = 0.2f;
    static constexpr float PopTime = 0.4f;
    static constexpr float PopScale = 1.4f;
    static constexpr float BeCompoundTime = 0.2f;

    // Takes a model of level `itemID` under `parent` and places it on slot `index`.
    MoveItemView(int itemID, engine::Node* parent, WorldView& worldView, int index);

    int ItemID = 0;
    // Catch-up mode: the item glides towards a slot that changed.
    bool isAddSpeed = false;
    // Track distance where the item is drawn.
    float currentPosition = 0.0f;
    engine::Ref<ItemComponent> component;
    WorldView* worldView = nullptr;
    // The running part of the merge effect, if any.
    engine::RoutineHandle moveRoutine;
    // Time since the last shot was triggered.
    float currentFireTime = 0.0f;
    // Extra height above the track (drop-in effect).
    float upPosY = 0.0f;
    // Velocity state of the catch-up smoothing.
    float currentSpeed = 0.0f;

    int Index() const { return _index; }
    // A different slot turns catch-up mode on.
    void SetIndex(int value);

    // What a frame's step gives each item, read once by the convoy's step for all of them: the fire interval
    // (Query_AttackInterval), the frame's time, and the track's length and speed.
    struct TrackStep {
        float attackInterval = 0.0f;
        float deltaTime = 0.0f;
        float trackLength = 0.0f;
        float speed = 0.0f;
    };

    // The per-frame step: fire timer against `attackInterval`, then the slot.
    void OnUpdate(float attackInterval);
    // The step in its two halves, for the convoy that asks the track for all its items' poses at once in between.
    // First the fire timer and the track distance to be drawn at (currentPosition); false for a view that has left
    // the world, which is not drawn. Nothing in it reads where any model stands.
    bool StepTrackDistance(const TrackStep& step);
    // Then the model at the track's pose there: `trackPosition` and `heading`, the rotation along the tangent.
    void PlaceModel(engine::Vector3 trackPosition, engine::Quaternion heading);
    void SetItemPosition(float p);
    // Bought or granted: drops in from above.
    void ShowAddEffect();
    // Made by a merge: hidden for a moment, then pops up.
    void ShowCompoundEffect();
    // Consumed by a merge (already out of the convoy): glides into slot `index` and is destroyed after a moment.
    void ShowBeCompoundEffect(int index);
    // Shot release on the event "Send".
    void OnModelAnimationEvent(engine::Node& animation, std::string_view arg) override;
    void OnDestroy() override;

private:
    engine::Routine CompoundPop();
    engine::Routine BeCompound();
    struct Shot;
    void Fire(engine::Node& muzzle, Shot& shot) const;

    int _index = 0;
    engine::RoutineHandle beCompoundRoutine;
    engine::Tween dropTween;
};

}  // namespace ringmerge
