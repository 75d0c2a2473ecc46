// Building the world from the board, the convoy's frame step and the reactions to new items, merges, touches and
// expansions.
#include "game/world/WorldView.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/util/ComTool.h"
#include "game/world/BoardQueries.h"
#include "game/world/BuildView.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"
#include "game/world/IBuildActionInterface.h"
#include "game/world/IWorldWindows.h"
#include "game/world/MaterialView.h"
#include "game/world/MoveItemView.h"
#include "game/world/PathComponent.h"
#include "game/world/ProduceView.h"
#include "game/world/TouchBuildMaterialComponent.h"
#include "game/world/TouchCollectMaterialComponent.h"
#include "game/world/TouchScreen.h"
#include "game/world/WorldComponent.h"

namespace ringmerge {

namespace {

// Builds the ring world from the board and then drives it frame by frame. The constructor finds
// the track, registers for events and fills the per-type child lists; without a usable track it
// stops early and OnUpdate does nothing. OnUpdate advances one distance, firstMovePosition,
// derives the head nodes and the item slots from it, and then runs the revival timers. The event
// handlers edit the same child lists, keeping the items sorted by level from high to low.
// OnDestroy kills the tweens first and clears the shared pointers last.
constexpr float kGroundRadius = 25.0f;
constexpr float kFirstRingGap = 3.0f;
constexpr int kExtraRings = 4;
constexpr float kProduceSector = 51.0f;
constexpr int kProduceKinds = 7;
// Bullets reach 7 - 1.8 = 5.2 past the outermost ring, but just 3 - 1.8 = 1.2 past the next ring
// while there still is one.
constexpr float kLastRingReach = 7.0f;
constexpr float kNextRingReach = 3.0f;
constexpr float kBulletMargin = 1.8f;
constexpr float kBuildHintSlowdown = 0.3f;
constexpr float kMaxNodeLift = 1.5f;
constexpr float kWidenDelay = 1.5f;
constexpr float kWidenTime = 1.0f;

// The ground disc at radius r.
engine::Vector3 GroundScale(const engine::Node& ground, float r) {
    // A radius of 30 gives 1.2 on x and z; the disc keeps its own height scale.
    return {r / kGroundRadius, ground.LocalScale().y, r / kGroundRadius};
}

}  // namespace

WorldView::WorldView(WorldComponent& worldComponent) {
    Module = GetModel<CompoundModule>();
    component = &worldComponent;
    engine::Scene& scene = worldComponent.GetScene();
    pathComponent = scene.FindComponent<PathComponent>();
    if (!pathComponent || pathComponent->sizeUpRadius.empty()) {
        LogTool::ErrLog(this, "the scene has no PathComponent with ring radii; the world stays empty");
        pathComponent = nullptr;
        // Nothing has been registered or built at this point, and the null pathComponent is what
        // OnUpdate tests to stay idle.
        return;
    }

    AddUnRegister(RegisterEvent<AddItemStuct>([this](const AddItemStuct& added) { OnAddItem(added); }));
    AddUnRegister(RegisterEvent<CompoundStuct>([this](const CompoundStuct& compound) { OnCompound(compound); }));
    AddUnRegister(RegisterEvent<TouchEvent>([this](const TouchEvent& touch) { OnTouch(touch); }));
    AddUnRegister(Module->ExpandLevelData.Register([this](const int& level) { OnExpand(level); }));

    firstMovePosition = 0.0f;
    if (IWorldWindows* windows = IWorldWindows::Current())
        if (engine::Component* window = windows->FindBuildHint()) {
            buildHintWindow = window;
            buildHintView = dynamic_cast<IBuildHint*>(window);
        }
    camera = scene.FindComponent<engine::VirtualCamera>();
    if (camera) camera->Follow = component->FollowNode;

    // The map comes first because it sets pathComponent->radius, from which InitProduces measures
    // its rings.
    InitMap();
    InitItems();
    InitProduces();
    InitBuilds();
}

// Defined here, where the view classes are complete: the header only forward-declares them, and
// the unique_ptr members need the full types to delete what they own.
WorldView::~WorldView() = default;

// Two clamps keep the lookup in range: the level to the entries of radiusList, then the ring index
// to the rings authored on the path. Level 4 maps to ring 2; on a path with two radii it falls
// back to ring 1. The constructor has already ruled out an empty radius list.
float WorldView::RingRadius(int expandLevel) const {
    const std::vector<float>& rings = pathComponent->sizeUpRadius;
    const int level = std::clamp(expandLevel, 0, static_cast<int>(radiusList.size()) - 1);
    const auto ring = std::min(static_cast<size_t>(radiusList[static_cast<size_t>(level)]), rings.size() - 1);
    return rings[ring];
}

void WorldView::InitMap() {
    const float r = RingRadius(Module->ExpandLevelData.Value());
    pathComponent->radius = r;
    pathComponent->ShowPath(r);
    if (engine::Node* ground = component->GreenTransform.Get()) ground->SetLocalScale(GroundScale(*ground, r));
}

void WorldView::InitItems() {
    engine::Node* parent = component->MoveParent.Get();
    int index = 0;
    // Counting down from the highest level creates the convoy already sorted, which InsertPosition
    // relies on later. The running index gives each item the slot that matches its place in the
    // list.
    for (int level = CompoundModule::ItemMaxLevel; level >= 1; --level)
        for (int i = 0; i < Module->Item(level).Value(); ++i)
            AddControlView(std::make_unique<MoveItemView>(level, parent, *this, index++));
    FirstItemWidth = 0.0f;
    for (const float length : component->itemLengthList)
        FirstItemWidth += length;
    touchCollectMaterialComponent = component->GetNode().GetComponentInChildren<TouchCollectMaterialComponent>();
    if (touchCollectMaterialComponent) touchCollectMaterialComponent->worldView = this;
}

// Fills concentric rings from just outside the present track to beyond the widest one, so that
// producers are still standing after the track has widened. Each ring gets as many producers as
// fit its circumference at ProduceWidth spacing, and at least one.
void WorldView::InitProduces() {
    const float r0 = pathComponent->radius;
    const int rings =
        static_cast<int>(std::floor((pathComponent->sizeUpRadius.back() - r0) / ProduceView::ProduceWidth)) +
        kExtraRings;
    engine::Node* parent = component->ProduceParent.Get();
    for (int c = 0; c < rings; ++c) {
        const float rc = r0 + kFirstRingGap + ProduceView::ProduceWidth * static_cast<float>(c);
        // A fresh starting kind for each ring, so neighbouring rings need not line their kinds up.
        const int e = engine::Random::Range(0, kProduceKinds);
        const int n = std::max(1, static_cast<int>(std::floor(rc * 3.1415927f * 2.0f / ProduceView::ProduceWidth)));
        for (int i = 0; i < n; ++i) {
            const float g = 360.0f / static_cast<float>(n) * static_cast<float>(i);
            const float radians = g * engine::Mathf::Deg2Rad;
            // The angle is measured from the z axis towards x: 0 degrees lies on +z and 90 degrees
            // on +x. The same angle is used as the yaw.
            const TransformInfo placement({rc * std::sin(radians), 0.0f, rc * std::cos(radians)},
                                          engine::Vector3::One(), {0.0f, g, 0.0f});
            // Producers in the same 51-degree sector share a kind. With e = 5 and g = 120 the
            // sector is 2, and (5 + 2) % 7 + 1 gives kind 1. The modulo also folds the sliver from
            // 357 degrees up, sector 7, back onto the kind of sector 0.
            const int kind = (e + static_cast<int>(std::floor(g / kProduceSector))) % kProduceKinds + 1;
            // Read before the view is added, so it equals the view's index at creation. Later
            // removals shift indexes but not these numbers, which therefore still sort producers
            // in list order.
            const size_t order = ProduceCount();
            AddControlView(std::make_unique<ProduceView>(parent, kind, placement, rc, *this)).order = order;
        }
    }
    // Room for all producers at once, so StartReviving does not reallocate during play as long as
    // a producer is listed at most once.
    revivingTimes.reserve(ProduceCount());
    revivingNeeds.reserve(ProduceCount());
    revivingProduces.reserve(ProduceCount());
}

void WorldView::InitBuilds() {
    engine::Node& world = component->GetNode();
    std::vector<IBuildActionInterface*> sites;
    world.GetComponentsInChildren(sites, true);
    const int expandLevel = Module->ExpandLevelData.Value();
    for (IBuildActionInterface* site : sites) {
        const int id = site->GetBuildID();
        const int need = SendQueryFromPool<Query_ExpandNeedCount>(id);
        // Sites below the expansion level are finished, the site at that level holds the current
        // count, and later ones hold nothing. At level 3, site 2 starts full, site 3 partly filled
        // and site 4 empty.
        const int delivered = id < expandLevel ? need : (id == expandLevel ? Module->CurrentBuildCountData.Value() : 0);
        AddControlView(std::make_unique<BuildView>(id, *site, need, delivered));
    }
    // The class needs its namespace here because the member CollectBuildView hides the plain name.
    // The unique_ptr owns the object; the public pointer is a view of it and is cleared in
    // OnDestroy.
    collectBuildView = std::make_unique<ringmerge::CollectBuildView>(
        *this, component->CollectMaterailParent.Get(), world.GetComponentInChildren<TouchBuildMaterialComponent>(true));
    CollectBuildView = collectBuildView.get();
}

float WorldView::TrackLength() const {
    return pathComponent->spline->Length();
}

float WorldView::GetMovePosition(int index) const {
    return GetMovePosition(index, TrackLength());
}

float WorldView::GetMovePosition(int index, float length) const {
    // One track length is added so that slots behind the start wrap to the end. With the head at
    // 2, slot 3, a head gap of 2.5 and a length of 100, 2 - 3.6 - 2.5 + 100 gives 95.9. The sum
    // stays non-negative as long as the slot is no more than one lap behind the start.
    return engine::Mathf::Fmod(firstMovePosition - ItemWidth * static_cast<float>(index) - FirstItemWidth + length,
                               length);
}

float WorldView::GetBulletRange() const {
    const std::vector<float>& rings = pathComponent->sizeUpRadius;
    const int level = std::clamp(Module->ExpandLevelData.Value(), 0, static_cast<int>(radiusList.size()) - 1);
    const auto k = static_cast<size_t>(radiusList[static_cast<size_t>(level)]);
    // On the outermost ring there is no next radius to read, so the range is measured from the
    // last ring instead.
    if (k + 1 >= rings.size()) return rings.back() + kLastRingReach - kBulletMargin;
    return rings[k + 1] + kNextRingReach - kBulletMargin;
}

void WorldView::GeneratMaterial(int key, engine::Vector3 initPos, double gold) {
    if (MaterialCount() >= MaxMaterialCount) return;
    engine::Node* parent = component->GeneratMaterialParent.Get();
    if (spareMaterials.empty()) {
        AddControlView(std::make_unique<MaterialView>(key, *this, initPos, parent, gold));
        return;
    }
    // The view leaves the spare list before it is set up again, so it is never both spare and in
    // use. It joins the children once Reuse has run.
    std::unique_ptr<MaterialView> reused = std::move(spareMaterials.back());
    spareMaterials.pop_back();
    reused->Reuse(key, *this, initPos, parent, gold);
    AddControlView(std::move(reused));
}

void WorldView::RecycleMaterial(MaterialView& material) {
    std::unique_ptr<MaterialView> done = RemoveControlView(material);
    // A view that is no longer among the children is left alone, so a second recycle cannot store
    // it twice.
    if (!done) return;
    done->OnDestroy();
    // The object is kept rather than deleted, so the caller's reference still points to a live,
    // though spare, view.
    spareMaterials.push_back(std::move(done));
}

// Head i takes its distance from head 0 through itemLengthList[i - 1], which must hold at least
// one entry fewer than there are heads. With p = 1, a spacing of 1.5 and a length of 100, the node
// wraps to 99.5. This overwrites the shared pose buffers, so earlier results in them are lost.
void WorldView::SetFirstItemPosition(float p) {
    const float length = TrackLength();
    const std::vector<engine::Ref<engine::Node>>& heads = component->FirstItemList;
    poses.distances.clear();
    for (size_t i = 0; i < heads.size(); ++i)
        poses.distances.push_back(i == 0 ? p
                                         : engine::Mathf::Fmod(p - component->itemLengthList[i - 1] + length, length));
    ResolvePoses();
    // An empty head reference is skipped here but still has a distance, so that i means the same
    // head in all the lists.
    for (size_t i = 0; i < heads.size(); ++i)
        if (engine::Node* head = heads[i].Get()) head->SetPositionAndRotation(poses.positions[i], poses.headings[i]);
}

void WorldView::ResolvePoses() {
    const size_t n = poses.distances.size();
    // The answer lists must match the distances in size before the batch calls fill them.
    // Shrinking keeps their capacity, so the head and item batches can take turns without new
    // allocations.
    poses.positions.resize(n);
    poses.tangents.resize(n);
    poses.headings.resize(n);
    pathComponent->spline->PosesAt(poses.distances, poses.positions, poses.tangents);
    engine::Quaternion::LookRotationsUnit(poses.tangents, poses.headings);
}

void WorldView::OnUpdate() {
    if (!pathComponent) return;
    Speed = IsTouch ? 0.0f : SendQueryFromPool<Query_MoveSpeed>();
    const bool buildHint = !Module->IsBuilded.Value() && CollectBuildView && CollectBuildView->IsBuilding() &&
                           !CollectBuildView->CollectMaterialViewList().empty();
    // The slowdown scales what is already there: a speed of 5 becomes 1.5, while a held touch
    // keeps it at 0.
    if (buildHint) Speed *= kBuildHintSlowdown;
    IsBuildHint = buildHint;
    // buildHintView points to the same object as buildHintWindow, so it is called just while that
    // reference still yields the window.
    if (buildHintWindow.Get()) buildHintView->SetBuildGuide(buildHint);

    // The distance moves on before anything is placed, so heads and items are laid out from the
    // same value within the frame.
    firstMovePosition = engine::Mathf::Fmod(firstMovePosition + Speed * engine::Time::DeltaTime(), TrackLength());
    SetFirstItemPosition(firstMovePosition);
    ShowMaxNode();
    if (CollectBuildView) CollectBuildView->OnUpdate();
    // Stepping the items changes neither the convoy, nor the board, nor the buffs: one look-up of the list and one
    // fire interval serve them all. No item's distance depends on where a model stands, so every item steps first,
    // the track is asked for all their poses at once, and then every model is placed.
    const MoveItemView::TrackStep step{SendQueryFromPool<Query_AttackInterval>(), engine::Time::DeltaTime(),
                                       TrackLength(), Speed};
    const std::span<const Owned> items = ControlViewsOf<MoveItemView>();
    poses.distances.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        auto& item = static_cast<MoveItemView&>(*items[i]);
        // Slots are handed out again each frame, because an insertion or removal shifts the items
        // behind it.
        item.SetIndex(static_cast<int>(i));
        item.StepTrackDistance(step);
        poses.distances.push_back(item.currentPosition);
    }
    ResolvePoses();
    // Pose i belongs to item i, so the item list must not change between the two loops.
    for (size_t i = 0; i < items.size(); ++i)
        static_cast<MoveItemView&>(*items[i]).PlaceModel(poses.positions[i], poses.headings[i]);
    const float dt = step.deltaTime;
    bool anyDone = false;
    for (size_t i = 0; i < revivingTimes.size(); ++i) {
        revivingTimes[i] += dt;
        // This must stay the same test as in the loop below, which then finds at least one entry
        // to remove. A timer at 2.9 of 3 seconds with a step of 0.2 reaches 3.1 and is due.
        anyDone |= !(revivingTimes[i] < revivingNeeds[i]);
    }
    // Most work ends here; a step added below this line would run just in frames where a revival
    // falls due.
    if (!anyDone) return;
    for (size_t i = 0; i < revivingTimes.size();) {
        if (revivingTimes[i] < revivingNeeds[i]) {
            ++i;
            continue;
        }
        // The producer is fetched before the erase, which slides the next entry into slot i; that
        // is also why i does not advance. Revive runs once the three lists agree again.
        ProduceView& produce = *revivingProduces[i].produce;
        EraseReviving(i);
        produce.Revive();
    }
}

void WorldView::StartReviving(ProduceView& produce) {
    // Finds the place that keeps the lists in producer order: with orders 2, 5 and 9 waiting,
    // order 7 goes to index 2. The iterator stays valid because its own list is changed last,
    // after the index has been used on the other two.
    const auto at = std::upper_bound(revivingProduces.begin(), revivingProduces.end(), produce.order,
                                     [](size_t order, const RevivingProduce& r) { return order < r.order; });
    const std::ptrdiff_t index = at - revivingProduces.begin();
    revivingTimes.insert(revivingTimes.begin() + index, 0.0f);
    revivingNeeds.insert(revivingNeeds.begin() + index, produce.reviveTime);
    revivingProduces.insert(at, RevivingProduce{&produce, produce.order});
}

void WorldView::StopReviving(ProduceView& produce) {
    // Walks backwards so that an erase moves only entries already checked. A producer that is not
    // waiting changes nothing.
    for (size_t i = revivingProduces.size(); i > 0; --i)
        if (revivingProduces[i - 1].produce == &produce) EraseReviving(i - 1);
}

void WorldView::EraseReviving(size_t index) {
    const auto at = static_cast<std::ptrdiff_t>(index);
    revivingTimes.erase(revivingTimes.begin() + at);
    revivingNeeds.erase(revivingNeeds.begin() + at);
    revivingProduces.erase(revivingProduces.begin() + at);
}

void WorldView::ShowMaxNode() {
    engine::Node* maxNode = component->MaxNode.Get();
    if (!maxNode) return;
    const int limit = SendQueryFromPool<Query_CapacityMaxValue>();
    if (Module->CurrentLoadMaterialCountData.Value() < limit) {
        maxNode->SetActive(false);
        return;
    }
    const float h =
        ComTool::GetNodeInBox(limit, CollectBuildView::lie, CollectBuildView::line, CollectBuildView::PileSpacing,
                              CollectBuildView::PileSpacing, CollectBuildView::PileSpacing)
            .y;
    const engine::Vector3 at = maxNode->LocalPosition();
    maxNode->SetLocalPosition({at.x, h + kMaxNodeLift, at.z});
    maxNode->SetActive(true);
}

// Other touch types leave the flag as it is, so a press that begins on the UI does not stop the
// convoy.
void WorldView::OnTouch(const TouchEvent& touch) {
    if (touch.type == ScreenTouchType::TouchStartWithOutUI)
        IsTouch = true;
    else if (touch.type == ScreenTouchType::TouchEnd)
        IsTouch = false;
}

size_t WorldView::InsertPosition(int level) const {
    // Searching from the back puts a new item behind its equals. In a convoy of levels 5, 3, 3, 1
    // a level 3 goes to index 3, and a level 6 finds no match and goes to 0.
    for (size_t i = MoveItemCount(); i > 0; --i)
        if (MoveItemAt(i - 1).ItemID >= level) return i;
    return 0;
}

void WorldView::OnAddItem(const AddItemStuct& added) {
    const size_t position = InsertPosition(added.addItemID);
    auto item =
        std::make_unique<MoveItemView>(added.addItemID, &component->GetNode(), *this, static_cast<int>(position));
    item->ShowAddEffect();
    InsertControlView(position, std::move(item));
}

void WorldView::OnCompound(const CompoundStuct& compound) {
    // The consumed items, found in the list as it stood before the new item joined.
    std::array<MoveItemView*, CompoundModule::CompoundCount> consumed{};
    size_t found = 0;
    for (size_t i = 0; i < MoveItemCount() && found < consumed.size(); ++i)
        if (MoveItemAt(i).ItemID == compound.beCompoundID) consumed[found++] = &MoveItemAt(i);

    // The consumed items are still in the list here. If the merged level is higher than theirs,
    // the new item stands ahead of them and its index survives their removal: with 4, 2, 2 and
    // both 2s consumed, a 3 goes to index 1 and stays there.
    const size_t position = InsertPosition(compound.compoundID);
    auto item =
        std::make_unique<MoveItemView>(compound.compoundID, &component->GetNode(), *this, static_cast<int>(position));
    item->ShowCompoundEffect();
    InsertControlView(position, std::move(item));

    for (size_t i = 0; i < found; ++i) {
        std::unique_ptr<MoveItemView> leaving = RemoveControlView(*consumed[i]);
        MoveItemView& absorbed = *leaving;
        // The item is stored before its effect starts, so FinishBeCompound can find it however
        // soon the glide ends. The reference outlives the move because just the ownership changes
        // hands.
        beCompoundItems.push_back(std::move(leaving));
        absorbed.ShowBeCompoundEffect(static_cast<int>(position));
    }
}

void WorldView::FinishBeCompound(MoveItemView& item) {
    const auto it = std::find_if(beCompoundItems.begin(), beCompoundItems.end(),
                                 [&](const std::unique_ptr<MoveItemView>& v) { return v.get() == &item; });
    if (it == beCompoundItems.end()) return;
    // Ownership moves to a local before the entry is erased, which keeps the view alive through
    // its destroy step. It is deleted on return, so the caller must not use the item afterwards.
    std::unique_ptr<MoveItemView> done = std::move(*it);
    beCompoundItems.erase(it);
    done->OnDestroy();
}

void WorldView::OnExpand(int expandLevel) {
    if (!pathComponent) return;
    const float target = RingRadius(expandLevel);
    // Levels that share a ring end here, as from 1 to 2, with no effect and nothing cleared.
    if (pathComponent->radius == target) return;
    // The logical radius jumps to the target at once, while the drawn one, CurrentRadius, follows
    // after the delay.
    pathComponent->radius = target;
    if (EffectConfig* effects = ConfigManager::Instance().GetConfig<EffectConfig>())
        if (engine::Node* at = component->ExpandParent.Get()) effects->ShowEffect(*at, "ExpandEffect", false);

    engine::Tweens& tweens = engine::Tweens::Attach(component->GetScene());
    widenTween.Kill();
    // Starting from the drawn radius lets an expansion that interrupts another go on from where
    // the track is, without a jump.
    widenTween =
        tweens.Value(pathComponent->CurrentRadius, target, kWidenTime, [this](float r) { pathComponent->ShowPath(r); })
            .SetDelay(kWidenDelay);
    if (engine::Node* ground = component->GreenTransform.Get()) {
        groundTween.Kill();
        groundTween = tweens.Scale(*ground, GroundScale(*ground, target), kWidenTime).SetDelay(kWidenDelay);
    }

    // Clears the rings closer than 3 units to the new track, the same gap InitProduces leaves:
    // with a target of 15, rings below 18 go. Both loops run backwards because removal shifts the
    // later indexes.
    for (size_t i = ProduceCount(); i > 0; --i)
        if (ProduceView& produce = ProduceAt(i - 1); produce.Radius < target + kFirstRingGap)
            DestroyControlView(produce);
    for (size_t i = MaterialCount(); i > 0; --i)
        if (MaterialView& material = MaterialAt(i - 1); !material.isBeCollect()) RecycleMaterial(material);
}

void WorldView::OnDestroy() {
    // The widening callback uses pathComponent, so it has to be stopped before that pointer is
    // cleared.
    widenTween.Kill();
    groundTween.Kill();
    // The base step runs while the board, track and component are still set and the revival lists
    // still exist, so a waiting producer can still call StopReviving.
    ControlView::OnDestroy();
    revivingTimes.clear();
    revivingNeeds.clear();
    revivingProduces.clear();
    // Merged-away items have left the child lists, so their destroy step is run here. The spare
    // materials had theirs when they were recycled and are simply dropped.
    for (std::unique_ptr<MoveItemView>& item : beCompoundItems)
        item->OnDestroy();
    beCompoundItems.clear();
    spareMaterials.clear();
    if (collectBuildView) collectBuildView->OnDestroy();
    collectBuildView.reset();
    CollectBuildView = nullptr;
    // The touch component belongs to the scene, not to this controller, so its pointer back here
    // is cleared.
    if (touchCollectMaterialComponent) touchCollectMaterialComponent->worldView = nullptr;
    touchCollectMaterialComponent = nullptr;
    buildHintWindow.Reset();
    buildHintView = nullptr;
    if (camera) camera->Follow.Reset();
    camera.Reset();
    Module = nullptr;
    pathComponent = nullptr;
    component = nullptr;
}

size_t WorldView::MoveItemCount() const {
    return ControlViewCount<MoveItemView>();
}
MoveItemView& WorldView::MoveItemAt(size_t index) const {
    return ControlViewAt<MoveItemView>(index);
}
size_t WorldView::ProduceCount() const {
    return ControlViewCount<ProduceView>();
}
ProduceView& WorldView::ProduceAt(size_t index) const {
    return ControlViewAt<ProduceView>(index);
}
size_t WorldView::MaterialCount() const {
    return ControlViewCount<MaterialView>();
}
MaterialView& WorldView::MaterialAt(size_t index) const {
    return ControlViewAt<MaterialView>(index);
}
size_t WorldView::BuildCount() const {
    return ControlViewCount<BuildView>();
}
BuildView& WorldView::BuildAt(size_t index) const {
    return ControlViewAt<BuildView>(index);
}

}  // namespace ringmerge
