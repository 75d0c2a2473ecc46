// The controller of the circular world: it builds the track, the convoy's items, the producers on their rings and
// the build sites from the board, moves the convoy every frame, and reacts to new items, merges and expansions.
// Its children, in the controller's per-type lists: MoveItemView (in convoy order, highest level first),
// ProduceView, MaterialView (dropped and carried alike) and BuildView.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/ControlView.h"

namespace engine {
class Node;
class VirtualCamera;
}  // namespace engine

namespace ringmerge {

class CollectBuildView;
class CompoundModule;
class MaterialView;
class MoveItemView;
class PathComponent;
class ProduceView;
class BuildView;
class TouchCollectMaterialComponent;
class IBuildHint;
class WorldComponent;
struct AddItemStuct;
struct CompoundStuct;
struct TouchEvent;

class WorldView : public ControlView {
public:
    // Gap between head node 0 and the first item: the sum of the head nodes' spacing once the items are built.
    static inline float FirstItemWidth = 2.5f;
    // Ring index for each expansion level: the track widens at levels 1 and 4 only.
    static constexpr std::array<int, 10> radiusList{0, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    // Item slots are this far apart along the track.
    static constexpr float ItemWidth = 1.2f;
    // No material is dropped while the world holds this many material views.
    static constexpr size_t MaxMaterialCount = 600;

    CompoundModule* Module = nullptr;
    PathComponent* pathComponent = nullptr;
    ringmerge::CollectBuildView* CollectBuildView = nullptr;
    // Convoy speed in track units per second.
    float Speed = 0.0f;
    // A touch that started outside the UI is held.
    bool IsTouch = false;
    WorldComponent* component = nullptr;
    // Distance of head node 0 along the track, in [0, track length).
    float firstMovePosition = 0.0f;
    TouchCollectMaterialComponent* touchCollectMaterialComponent = nullptr;
    engine::Ref<engine::VirtualCamera> camera;
    // Before the first unloading ever: the convoy stands at the build station with a pile and slows down to invite
    // the player to hold. Written every frame; the flash-text window shows its hint from it.
    bool IsBuildHint = false;

    explicit WorldView(WorldComponent& worldComponent);
    ~WorldView() override;

    // Track distance of item slot `index`, on the track as it is or of `trackLength` (TrackLength(), read once).
    float GetMovePosition(int index) const;
    float GetMovePosition(int index, float trackLength) const;
    // Distance from the world centre beyond which bullets are dropped.
    float GetBulletRange() const;
    // Drops a material of material-table key `key` at `initPos` worth `gold`, unless the world holds
    // MaxMaterialCount material views.
    void GeneratMaterial(int key, engine::Vector3 initPos, double gold);
    // Runs a material's destroy step and keeps the view for the next drop.
    void RecycleMaterial(MaterialView& material);
    void OnUpdate();
    void OnDestroy() override;

    // Places head node 0 at track distance `p` and the others behind it.
    void SetFirstItemPosition(float p);
    float TrackLength() const;
    // Radius of the ring the track has at an expansion level.
    float RingRadius(int expandLevel) const;
    // An item consumed by a merge has glided into its slot: its view is destroyed.
    void FinishBeCompound(MoveItemView& item);
    // A producer was destroyed and waits to come back, or it leaves the world while waiting; only these take a
    // frame step, of their revival timer.
    void StartReviving(ProduceView& produce);
    void StopReviving(ProduceView& produce);

    // The children read in place, in list order.
    size_t MoveItemCount() const;
    MoveItemView& MoveItemAt(size_t index) const;
    size_t ProduceCount() const;
    ProduceView& ProduceAt(size_t index) const;
    size_t MaterialCount() const;
    MaterialView& MaterialAt(size_t index) const;
    size_t BuildCount() const;
    BuildView& BuildAt(size_t index) const;

private:
    void InitMap();
    void InitItems();
    void InitProduces();
    void InitBuilds();
    // Where an item of `level` joins the convoy: after the last item of a level at least as high.
    size_t InsertPosition(int level) const;
    void OnAddItem(const AddItemStuct& added);
    void OnCompound(const CompoundStuct& compound);
    void OnTouch(const TouchEvent& touch);
    void OnExpand(int expandLevel);
    void ShowMaxNode();
    // Asks the track for the poses at poses.distances, with the headings along them.
    void ResolvePoses();
    // Takes the reviving producer at `index` off the reviving lists.
    void EraseReviving(size_t index);

    std::unique_ptr<ringmerge::CollectBuildView> collectBuildView;
    // Items consumed by a merge, out of the convoy, until they have glided into the merged item.
    std::vector<std::unique_ptr<MoveItemView>> beCompoundItems;
    // Material views whose destroy step has run, reused by the next drops so that a late game makes none.
    std::vector<std::unique_ptr<MaterialView>> spareMaterials;
    // The reviving producers' timers, kept here rather than in the producers so that the frame step reads compact
    // lists instead of every waiting producer: the times spent reviving, on their own so that one pass adds the
    // frame's time to all of them side by side, the time each needs, and its producer. All three in the order
    // of the producer list, room for all of them taken when they are made.
    struct RevivingProduce {
        ProduceView* produce = nullptr;
        size_t order = 0;
    };
    std::vector<float> revivingTimes;
    std::vector<float> revivingNeeds;
    std::vector<RevivingProduce> revivingProduces;
    engine::Tween widenTween;
    engine::Tween groundTween;
    // Poses asked of the track a batch at a time (the head nodes', then the items'): the distances, then the
    // answers at the same index. Kept so that the frame step allocates nothing.
    struct TrackPoses {
        std::vector<float> distances;
        std::vector<engine::Vector3> positions;
        std::vector<engine::Vector3> tangents;
        std::vector<engine::Quaternion> headings;
    };
    TrackPoses poses;
    // The flash-text window, looked up once when the world is built (play opens it first).
    // The building hint's window, and the same object as the hint it is.
    engine::Ref<engine::Component> buildHintWindow;
    IBuildHint* buildHintView = nullptr;
};

}  // namespace ringmerge
