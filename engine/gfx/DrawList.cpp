// Following a scene's live drawn components in walk order, and placing each renderer's parts by its node's world
// matrix (worked out again only if it moved).
#include "engine/gfx/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {
namespace {

// Keeps two sequences of entries, one for meshes and one for the few other kinds, in the order a
// walk of the scene meets their components. Between gathers, the On... calls only note changes: a
// joining entry waits in pending, a leaving one leaves a null hole, a moved node is listed. The
// next Gather settles these notes, or walks the whole scene when it is a new one or many entries
// wait. An entry's slot stays the same while its component is followed; its index in the order may
// shift with each gather.
float LongestAxis(const Matrix4x4& m) {
    float longest = 0.0f;
    // The first three columns are the images of the axes. Their squared lengths are compared so
    // that one root is enough: columns of length 1, 3 and 2 give 9, and then 3.
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
    return std::sqrt(longest);
}

bool InSequence(const Component& component, bool mesh) {
    const DrawnKind kind = component.Drawn();
    return kind != DrawnKind::None && (kind == DrawnKind::Mesh) == mesh && component.IsActiveAndEnabled();
}

// The component must belong to the node, as the search has no other end.
size_t IndexAmong(const Node& node, const Component& component) {
    const auto& components = node.Components();
    size_t at = 0;
    while (components[at].get() != &component)
        ++at;
    return at;
}

// The parent's children, or the roots.
size_t SiblingCount(const Scene& scene, const Node* parent) {
    return parent ? parent->ChildCount() : scene.Roots().size();
}
const Node* Sibling(const Scene& scene, const Node* parent, size_t index) {
    return parent ? parent->GetChild(index) : scene.Roots()[index];
}

}  // namespace

// The scene holds a pointer to this list while followed, so it is told to drop it before the list
// goes.
DrawList::~DrawList() {
    if (followed) followed->WatchDraws(nullptr);
}

void DrawList::Gather(const Scene& scene) {
    if (followed != &scene) {
        if (followed) followed->WatchDraws(nullptr);
        scene.WatchDraws(this);
        followed = &scene;
        // Nothing is known of a scene not followed until now, so its first gather is a full walk.
        // It also gives the components their slots, which the later On... calls look entries up
        // by.
        Rebuild(scene, true);
    } else if (meshes.pending.size() + few.pending.size() > 64 + (meshes.order.size() + few.order.size()) / 4) {
        // Many joined at once (a scene loaded): one walk places them sooner than a search for each.
        Rebuild(scene, true);
    } else {
        // The size test above sends only small changes here: with 400 entries in the orders, holes
        // included, up to 64 + 100 = 164 may wait, and the 165th brings a full walk.
        Place(few);
        Place(meshes);
        for (Entry* entry : placedNow) {
            // Brings the node's matrix up to date from above first, because PlaceParts reads it on
            // the understanding that the parent's is already fresh.
            entry->node->WorldMatrix();
            PlaceParts(*entry);
        }
        placedNow.clear();
        // A listed node may have become null, inactive or without anything drawn below it since it
        // moved; such a one is passed over.
        for (const Node* node : moved)
            if (node && node->ActiveInHierarchy() && node->DrawnBelow()) {
                node->WorldMatrix();
                Refresh(*node);
            }
    }
    moved.clear();
    scene.NextDrawEpoch();
    GatherFew();
}

// Gathers without following: the slots stored in the components are left untouched, and every call
// walks the whole scene.
void DrawList::GatherByWalk(const Scene& scene) {
    if (followed) followed->WatchDraws(nullptr);
    Rebuild(scene, false);
    GatherFew();
}

void DrawList::Rebuild(const Scene& scene, bool follow) {
    // All entries go back to the free lists before the walk takes them out again, so a rebuild
    // reuses their slots and the room of their parts. The orders may hold null holes; pending does
    // not.
    for (Sequence* sequence : {&meshes, &few}) {
        for (Entry* entry : sequence->order)
            if (entry) Release(*entry);
        for (Entry* entry : sequence->pending)
            Release(*entry);
        sequence->order.clear();
        sequence->pending.clear();
        // The largest size_t stands for no hole, so that taking the minimum with an index works
        // without a special case.
        sequence->firstHole = ~size_t{0};
    }
    placedNow.clear();
    moved.clear();
    for (const Node* root : scene.Roots())
        if (root->ActiveSelf()) Visit(*root, follow);
}

void DrawList::Visit(const Node& node, bool follow) {
    // The world matrix is worked out only for a node that draws or has children to pass it to.
    bool draws = false;
    for (const auto& owned : node.Components())
        if (owned->Drawn() != DrawnKind::None && owned->IsActiveAndEnabled()) {
            draws = true;
            break;
        }
    if (!draws && node.ChildCount() == 0) return;
    // The walk goes from the roots down and skips only nodes without children, so the parent's
    // matrix has been worked out by now.
    node.WorldMatrixUnderFreshParent();
    if (draws)
        for (const auto& owned : node.Components()) {
            Component& component = *owned;
            if (component.Drawn() == DrawnKind::None || !component.IsActiveAndEnabled()) continue;
            Entry& entry = TakeEntry(component);
            if (follow) component.SetDrawnSlot(entry.slot);
            Sequence& sequence = SequenceOf(entry.kind);
            entry.index = static_cast<uint32_t>(sequence.order.size());
            sequence.order.push_back(&entry);
            if (entry.kind == DrawnKind::Mesh) PlaceParts(entry);
        }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->ActiveSelf()) Visit(*child, follow);
}

DrawList::Entry& DrawList::TakeEntry(const Component& component) {
    // Mesh entries keep the room of their parts for the next renderer; the few other kinds have none to keep.
    std::vector<uint32_t>& free = component.Drawn() == DrawnKind::Mesh ? freeMeshSlots : freeOtherSlots;
    // Blocks are never resized, so an Entry pointer held in an order or in pending stays valid as
    // the list grows.
    if (free.empty()) {
        // Entries come in blocks, so that a growing scene seldom allocates.
        constexpr size_t kBlock = 64;
        blocks.push_back(std::make_unique<Entry[]>(kBlock));
        // Slots are numbered from the old size of the slot table, so this loop must run before the
        // table grows below. Counting down leaves the lowest slot on top: after 64 entries, 127 is
        // pushed first and 64 is taken first.
        for (size_t i = kBlock; i-- > 0;) {
            Entry& entry = blocks.back()[i];
            entry.slot = static_cast<uint32_t>(slots.size() + i);
            free.push_back(entry.slot);
        }
        for (size_t i = 0; i < kBlock; ++i)
            slots.push_back(&blocks.back()[i]);
    }
    Entry& entry = *slots[free.back()];
    free.pop_back();
    entry.component = &component;
    entry.node = &component.GetNode();
    entry.kind = component.Drawn();
    entry.index = kUnplaced;
    // Clears what the slot's last component left, which PlaceParts would otherwise compare with
    // the new node's stamp.
    entry.stamp = 0;
    return entry;
}

// Clearing the parts keeps their capacity for the next user. The kind is left as it was, since it
// decides which free list the slot returns to. The component is not read, so it may already be
// gone.
void DrawList::Release(Entry& entry) {
    partCount -= entry.parts.size();
    entry.parts.clear();
    (entry.kind == DrawnKind::Mesh ? freeMeshSlots : freeOtherSlots).push_back(entry.slot);
    entry.component = nullptr;
    entry.node = nullptr;
    entry.index = kUnplaced;
}

void DrawList::PlaceParts(Entry& entry) {
    const Node& node = *entry.node;
    const Matrix4x4& world = node.WorldMatrixUnderFreshParent();
    const auto& renderer = static_cast<const MeshRenderer&>(*entry.component);
    const auto layer = static_cast<uint8_t>(node.Layer());
    // Nothing to do while the matrix, the renderer's look and the layer are those of the last
    // placing, so placing an entry twice costs little.
    if (entry.stamp == node.WorldStamp() && entry.look == renderer.LookVersion() && entry.layer == layer) return;
    entry.stamp = node.WorldStamp();
    entry.look = renderer.LookVersion();
    entry.layer = layer;
    const std::vector<MeshPart>& pieces = renderer.Parts();
    if (pieces.size() > entry.parts.capacity()) {
        // A free entry's room, where one has enough: the entries' room settles and a steady game allocates nothing.
        for (size_t i = freeMeshSlots.size(); i-- > 0;)
            if (std::vector<PartDraw>& room = slots[freeMeshSlots[i]]->parts; room.capacity() >= pieces.size()) {
                partCount -= entry.parts.size();
                entry.parts.clear();
                // A free entry's parts are empty, so after the swap this entry is empty too and
                // the part count stays right. The free entry gets the smaller room in exchange.
                entry.parts.swap(room);
                break;
            }
    }
    // The difference may wrap below zero, yet the unsigned sum comes out right: going from 5 parts
    // to 3 takes 2 off the count. It must be taken before the resize.
    partCount += pieces.size() - entry.parts.size();
    entry.parts.resize(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const MeshPart& part = pieces[i];
        const Material* material = renderer.MaterialOf(part);
        PartDraw& draw = entry.parts[i];
        // Part placements are read by the same index as the parts, so the renderer must keep both
        // lists in step.
        draw.model = Matrix4x4::MultiplyAffine(world, renderer.PartPlacements()[i]);
        draw.color = material ? material->color : Color::White();
        draw.centre = draw.model.Translation();
        // A unit primitive fits a sphere of radius 1 (the capsule is 2 tall).
        draw.radius = LongestAxis(draw.model);
        draw.shape = part.shape;
        draw.layer = layer;
        draw.transparent = draw.color.a < 1.0f;
    }
}

// Every mesh renderer below a moved node, placed again where its node's matrix changed (the node's is fresh).
void DrawList::Refresh(const Node& node) {
    if (node.DrawnHere())
        for (const auto& owned : node.Components())
            if (owned->Drawn() == DrawnKind::Mesh && owned->IsActiveAndEnabled())
                PlaceParts(*slots[owned->DrawnSlot()]);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->DrawnBelow()) {
            // Worked out before going deeper, because the child's own children build on it.
            child->WorldMatrixUnderFreshParent();
            Refresh(*child);
        }
}

// Only a slot is given here; the place in the order is looked for at the next Gather, when all
// joined entries are sorted together.
void DrawList::OnDrawnLive(Component& component) {
    Entry& entry = TakeEntry(component);
    component.SetDrawnSlot(entry.slot);
    SequenceOf(entry.kind).pending.push_back(&entry);
}

void DrawList::OnDrawnGone(Component& component) {
    Entry& entry = *slots[component.DrawnSlot()];
    // A live entry is either placed in its order or waiting in pending, and its index tells which.
    // It must leave that list before its release, as the slot may be taken again at once.
    if (entry.index != kUnplaced)
        Unplace(entry);
    else
        std::erase(SequenceOf(entry.kind).pending, &entry);
    Release(entry);
}

void DrawList::Unplace(Entry& entry) {
    Sequence& sequence = SequenceOf(entry.kind);
    // A hole instead of an erase keeps the other entries' indices true until Place closes it. The
    // first hole tells Place how much of the front it can leave alone.
    sequence.order[entry.index] = nullptr;
    sequence.firstHole = std::min<size_t>(sequence.firstHole, entry.index);
    entry.index = kUnplaced;
}

void DrawList::OnDrawnReordered(Node& node) {
    Unplace(static_cast<const Node&>(node));
}

// Takes every placed entry of the subtree out of its order, to be placed again.
void DrawList::Unplace(const Node& node) {
    // Entries already waiting are passed over, or they would stand in pending twice.
    for (const auto& owned : node.Components())
        if (owned->Drawn() != DrawnKind::None && owned->IsActiveAndEnabled())
            if (Entry& entry = *slots[owned->DrawnSlot()]; entry.index != kUnplaced) {
                Unplace(entry);
                SequenceOf(entry.kind).pending.push_back(&entry);
            }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->DrawnBelow()) Unplace(*child);
}

void DrawList::OnDrawnMoved(Node& node) {
    moved.push_back(&node);
}

void DrawList::OnDrawnNodeGone(Node& node) {
    // Null takes the place of each mention of the node, so that Gather does not follow a pointer
    // to a node that is gone.
    std::replace(moved.begin(), moved.end(), static_cast<const Node*>(&node), static_cast<const Node*>(nullptr));
}

void DrawList::OnUnwatched() {
    // With no scene followed, the next Gather rebuilds from scratch and the destructor has nobody
    // to tell.
    followed = nullptr;
}

// Puts the sequence's pending entries where a walk meets them and closes its holes. Each goes after the last placed
// entry a walk meets before it; those that go in the same place are ordered among themselves by the walk.
void DrawList::Place(Sequence& sequence) {
    if (sequence.pending.empty() && sequence.firstHole == ~size_t{0}) return;
    const bool mesh = &sequence == &meshes;
    // Gaps are indices into the order as it stands, holes included, so all are found before
    // anything shifts.
    for (Entry* entry : sequence.pending)
        entry->gap = GapOf(*entry, mesh);
    std::sort(sequence.pending.begin(), sequence.pending.end(), [&](const Entry* a, const Entry* b) {
        return a->gap != b->gap ? a->gap < b->gap : WalkPrecedes(*a, *b);
    });
    size_t first = sequence.firstHole;
    if (!sequence.pending.empty()) first = std::min<size_t>(first, sequence.pending.front()->gap);
    first = std::min(first, sequence.order.size());
    // The order is kept up to the first change and the rest is merged anew. With A, B, C, D where
    // B has left and X belongs after C, the first change is at 1 and X has gap 3: the tail is
    // hole, C, D, and the result is A, C, X, D.
    tail.assign(sequence.order.begin() + static_cast<std::ptrdiff_t>(first), sequence.order.end());
    sequence.order.resize(first);
    const auto append = [&](Entry* entry) {
        entry->index = static_cast<uint32_t>(sequence.order.size());
        sequence.order.push_back(entry);
    };
    size_t next = 0;
    // Runs one step past the tail, for entries whose gap is the end of the order.
    for (size_t i = 0; i <= tail.size(); ++i) {
        for (; next < sequence.pending.size() && sequence.pending[next]->gap == first + i; ++next)
            append(sequence.pending[next]);
        if (i < tail.size() && tail[i]) append(tail[i]);
    }
    if (mesh) placedNow.insert(placedNow.end(), sequence.pending.begin(), sequence.pending.end());
    sequence.pending.clear();
    sequence.firstHole = ~size_t{0};
}

uint32_t DrawList::PlacedIndex(const Component& component, bool mesh) const {
    // The slot is read only for a live component of this sequence. One that still waits gives
    // kUnplaced as well, so gaps rest on placed entries alone.
    return InSequence(component, mesh) ? slots[component.DrawnSlot()]->index : kUnplaced;
}

// The last placed entry of the sequence in a walk of the node's subtree.
uint32_t DrawList::LastPlacedIn(const Node& node, bool mesh) const {
    // Goes through the walk backwards: children from the last to the first, then the node's own
    // components, which a walk meets before the children.
    for (size_t i = node.ChildCount(); i-- > 0;)
        if (const Node* child = node.GetChild(i); child->DrawnBelow())
            if (const uint32_t index = LastPlacedIn(*child, mesh); index != kUnplaced) return index;
    const auto& components = node.Components();
    for (size_t i = components.size(); i-- > 0;)
        if (const uint32_t index = PlacedIndex(*components[i], mesh); index != kUnplaced) return index;
    return kUnplaced;
}

// Where the entry goes: one past the last placed entry a walk meets before it.
uint32_t DrawList::GapOf(const Entry& entry, bool mesh) const {
    const Node* node = entry.node;
    const auto& components = node->Components();
    for (size_t i = IndexAmong(*node, *entry.component); i-- > 0;)
        if (const uint32_t index = PlacedIndex(*components[i], mesh); index != kUnplaced) return index + 1;
    // Climbs towards the root, looking at each level through the subtrees of earlier siblings,
    // nearest first, and then the parent's own components. If the nearest placed entry has index
    // 4, the gap is 5; if there is none up to the roots, it is 0.
    for (const Node* at = node;;) {
        const Node* parent = at->Parent();
        // New nodes come last among their siblings: look from the end.
        size_t position = SiblingCount(*followed, parent);
        while (position-- > 0 && Sibling(*followed, parent, position) != at) {
        }
        for (size_t i = position; i-- > 0;)
            if (const Node* sibling = Sibling(*followed, parent, i); sibling->DrawnBelow())
                if (const uint32_t index = LastPlacedIn(*sibling, mesh); index != kUnplaced) return index + 1;
        if (!parent) return 0;
        const auto& own = parent->Components();
        for (size_t i = own.size(); i-- > 0;)
            if (const uint32_t index = PlacedIndex(*own[i], mesh); index != kUnplaced) return index + 1;
        at = parent;
    }
}

// Whether a walk meets `a` before `b`.
bool DrawList::WalkPrecedes(const Entry& a, const Entry& b) {
    // An entry compared with itself gives false, as std::sort requires.
    if (a.node == b.node) return IndexAmong(*a.node, *a.component) < IndexAmong(*b.node, *b.component);
    const auto chain = [](const Node* node, std::vector<const Node*>& out) {
        out.clear();
        for (; node; node = node->Parent())
            out.push_back(node);
        std::reverse(out.begin(), out.end());
    };
    chain(a.node, chainA);
    chain(b.node, chainB);
    size_t depth = 0;
    // Skips the ancestors both nodes share. Where the chains part, the order among siblings
    // decides; if they part at once, the two are under different roots.
    while (depth < chainA.size() && depth < chainB.size() && chainA[depth] == chainB[depth])
        ++depth;
    // A node's own components come before its children's.
    if (depth == chainA.size()) return true;
    if (depth == chainB.size()) return false;
    const Node* parent = depth ? chainA[depth - 1] : nullptr;
    // Both nodes are children of the same parent, or both are roots, so one of them is met and the
    // loop ends.
    for (size_t i = 0;; ++i) {
        const Node* sibling = Sibling(*followed, parent, i);
        if (sibling == chainA[depth]) return true;
        if (sibling == chainB[depth]) return false;
    }
}

// Sorts the entries of the few kinds into their lists afresh at each gather, so what can change
// without a notice, such as a spline's length, live particles or a camera's depth, is read anew.
void DrawList::GatherFew() {
    ribbons.clear();
    particles.clear();
    cameras.clear();
    overlays.clear();
    for (const Entry* entry : few.order) {
        if (!entry) continue;
        const Node& node = *entry->node;
        const auto layer = static_cast<uint8_t>(node.Layer());
        switch (entry->kind) {
            case DrawnKind::Ribbon:
                // A ribbon is left out while its node has no spline or one of zero length.
                if (const Spline* spline = node.GetComponent<Spline>(); spline && spline->Length() > 0.0f)
                    ribbons.push_back({static_cast<const RibbonRenderer*>(entry->component), spline, layer});
                break;
            case DrawnKind::Particles:
                if (const auto& emitter = static_cast<const ParticleSystem&>(*entry->component); emitter.HasLive())
                    particles.push_back({&emitter, layer});
                break;
            case DrawnKind::Camera:
                cameras.push_back(static_cast<const Camera*>(entry->component));
                break;
            case DrawnKind::Overlay:
                overlays.push_back(static_cast<const ImmediateGui*>(entry->component));
                break;
            case DrawnKind::Mesh:
            case DrawnKind::None:
                break;
        }
    }
    // A handful of cameras: an insertion sort keeps scene order among equal depths and needs no buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

}  // namespace engine
