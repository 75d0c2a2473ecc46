// What one frame draws of a scene, gathered on the CPU in one walk over the live nodes: the cameras in depth order,
// every piece of every mesh renderer with its placement and colour, the track bands, the emitters with live
// particles and the immediate-mode overlays. The lists are kept
// from frame to frame, so a steady frame allocates nothing. The GPU passes read it per camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshPart.h"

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

class DrawList {
public:
    void Gather(const Scene& scene);

    const std::vector<PartDraw>& Parts() const { return parts; }
    const std::vector<RibbonDraw>& Ribbons() const { return ribbons; }
    const std::vector<ParticleDraw>& Particles() const { return particles; }
    // Live cameras, lowest depth first (ties in scene order).
    const std::vector<const Camera*>& Cameras() const { return cameras; }
    const std::vector<const ImmediateGui*>& Overlays() const { return overlays; }

private:
    void Visit(const Node& node);
    // Whether `component` is one of the kinds the list gathers, and which; one look-up per component.
    enum class Kind : uint8_t { Other, Mesh, Ribbon, Particles, Camera, Overlay };
    static Kind KindOf(const Component& component);

    std::vector<PartDraw> parts;
    std::vector<RibbonDraw> ribbons;
    std::vector<ParticleDraw> particles;
    std::vector<const Camera*> cameras;
    std::vector<const ImmediateGui*> overlays;
};

}  // namespace engine
