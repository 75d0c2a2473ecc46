// What one frame draws of a scene, gathered on the CPU: the cameras in depth order, every piece of every mesh
// renderer with its placement and colour, the track bands, the emitters with live particles and the immediate-mode
// overlays, each in the order of a depth-first walk over the live nodes (blending and depth ties draw by it).
// The list follows its scene as the scene's draw watcher: it keeps the live drawn components in walk order and each
// renderer's pieces as last placed, so that a frame places anew only the renderers that moved or changed their look,
// and finds the place in the order only of what joined or moved in the hierarchy. A steady frame allocates nothing.
// The GPU passes read it per camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshPart.h"
#include "engine/scene/DrawWatcher.h"

namespace engine {

class Camera;
class Component;
class ImmediateGui;
class Node;
class ParticleSystem;
class RibbonRenderer;
class Scene;
class Spline;

struct PartDraw {
    Matrix4x4 model;
    Color color;
    Vector3 centre;  // of the bounding sphere, in the world
    float radius = 0.0f;
    PrimitiveShape shape = PrimitiveShape::Box;
    uint8_t layer = 0;
    bool transparent = false;
};

struct RibbonDraw {
    const RibbonRenderer* ribbon = nullptr;
    const Spline* spline = nullptr;
    uint8_t layer = 0;
};

struct ParticleDraw {
    const ParticleSystem* emitter = nullptr;
    uint8_t layer = 0;
};

class DrawList final : private DrawWatcher {
    struct Entry;

public:
    DrawList() = default;
    ~DrawList() override;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Brings the list up to what the scene draws now, following the scene from the first call on (a list follows
    // one scene at a time; another scene is walked whole once and followed from then on).
    void Gather(const Scene& scene);
    // The same by a walk over the whole scene, without following it: what the followed list must equal.
    void GatherByWalk(const Scene& scene);

    size_t PartCount() const { return partCount; }
    // Every part, in walk order.
    template <typename Each>
    void ForEachPart(Each&& each) const {
        for (const Entry* entry : meshes.order)
            if (entry)
                for (const PartDraw& part : entry->parts)
                    each(part);
    }
    const std::vector<RibbonDraw>& Ribbons() const { return ribbons; }
    const std::vector<ParticleDraw>& Particles() const { return particles; }
    // Live cameras, lowest depth first (ties in scene order).
    const std::vector<const Camera*>& Cameras() const { return cameras; }
    const std::vector<const ImmediateGui*>& Overlays() const { return overlays; }

private:
    static constexpr uint32_t kUnplaced = ~uint32_t{0};

    // One live drawn component.
    struct Entry {
        const Component* component = nullptr;
        const Node* node = nullptr;
        DrawnKind kind = DrawnKind::None;
        uint8_t layer = 0;
        uint32_t slot = 0;
        uint32_t index = kUnplaced;  // in its sequence's order
        uint32_t gap = 0;            // while being placed: the order's index it goes before
        uint64_t stamp = 0;          // the node's world stamp the parts were placed at
        uint64_t look = 0;           // the renderer's look version they show
        std::vector<PartDraw> parts;
    };
    // Mesh renderers in one, the few other kinds in the other: each in walk order, with holes where entries left
    // since the last gather, and the entries still to place.
    struct Sequence {
        std::vector<Entry*> order;
        std::vector<Entry*> pending;
        size_t firstHole = ~size_t{0};
    };

    void OnDrawnLive(Component& component) override;
    void OnDrawnGone(Component& component) override;
    void OnDrawnReordered(Node& node) override;
    void OnDrawnMoved(Node& node) override;
    void OnDrawnNodeGone(Node& node) override;
    void OnUnwatched() override;

    void Rebuild(const Scene& scene, bool follow);
    void Visit(const Node& node, bool follow);
    Entry& TakeEntry(const Component& component);
    void Release(Entry& entry);
    Sequence& SequenceOf(DrawnKind kind) { return kind == DrawnKind::Mesh ? meshes : few; }
    void Unplace(Entry& entry);
    void Unplace(const Node& node);
    void Place(Sequence& sequence);
    uint32_t GapOf(const Entry& entry, bool mesh) const;
    uint32_t PlacedIndex(const Component& component, bool mesh) const;
    uint32_t LastPlacedIn(const Node& node, bool mesh) const;
    bool WalkPrecedes(const Entry& a, const Entry& b);
    void Refresh(const Node& node);
    void PlaceParts(Entry& entry);
    void GatherFew();

    const Scene* followed = nullptr;
    std::vector<std::unique_ptr<Entry[]>> blocks;
    std::vector<Entry*> slots;  // by the components' drawn slot
    std::vector<uint32_t> freeMeshSlots, freeOtherSlots;
    Sequence meshes;
    Sequence few;
    std::vector<const Node*> moved;
    std::vector<Entry*> placedNow;
    std::vector<Entry*> tail;
    std::vector<const Node*> chainA, chainB;
    size_t partCount = 0;

    std::vector<RibbonDraw> ribbons;
    std::vector<ParticleDraw> particles;
    std::vector<const Camera*> cameras;
    std::vector<const ImmediateGui*> overlays;
};

}  // namespace engine
