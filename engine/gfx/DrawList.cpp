// One depth-first walk over the active nodes, each placed by its world matrix (worked out again only if it moved).
#include "engine/gfx/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {
namespace {

float LongestAxis(const Matrix4x4& m) {
    float longest = 0.0f;
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
    return std::sqrt(longest);
}

void AddParts(const MeshRenderer& renderer, const Matrix4x4& world, uint8_t layer, std::vector<PartDraw>& out) {
    const std::vector<MeshPart>& pieces = renderer.Parts();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const MeshPart& part = pieces[i];
        const Material* material = renderer.MaterialOf(part);
        PartDraw& draw = out.emplace_back();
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

}  // namespace

void DrawList::Gather(const Scene& scene) {
    parts.clear();
    ribbons.clear();
    particles.clear();
    cameras.clear();
    overlays.clear();
    for (const Node* root : scene.Roots())
        if (root->ActiveSelf()) Visit(*root);
    // A handful of cameras: an insertion sort keeps scene order among equal depths and needs no buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

DrawList::Kind DrawList::KindOf(const Component& component) {
    // By the address of the dynamic type's type_info, in a small table where a newcomer takes the place of the one
    // that hashes alike; a type's kind never changes. Main thread only, like the scene.
    struct Known {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
    };
    static std::array<Known, 128> known{};
    const std::type_info& type = typeid(component);
    Known& entry = known[(reinterpret_cast<uintptr_t>(&type) >> 4) % known.size()];
    if (entry.type == &type) return entry.kind;
    Kind kind = Kind::Other;
    if (dynamic_cast<const MeshRenderer*>(&component))
        kind = Kind::Mesh;
    else if (dynamic_cast<const RibbonRenderer*>(&component))
        kind = Kind::Ribbon;
    else if (dynamic_cast<const ParticleSystem*>(&component))
        kind = Kind::Particles;
    else if (dynamic_cast<const Camera*>(&component))
        kind = Kind::Camera;
    else if (dynamic_cast<const ImmediateGui*>(&component))
        kind = Kind::Overlay;
    entry = {&type, kind};
    return kind;
}

void DrawList::Visit(const Node& node) {
    // The world matrix is worked out only for a node that draws or has children to pass it to.
    bool draws = false;
    for (const auto& owned : node.Components())
        if (owned->Enabled() && KindOf(*owned) != Kind::Other) {
            draws = true;
            break;
        }
    if (!draws && node.ChildCount() == 0) return;
    const Matrix4x4& world = node.WorldMatrixUnderFreshParent();
    const auto layer = static_cast<uint8_t>(node.Layer());
    if (draws)
        for (const auto& owned : node.Components()) {
            const Component& component = *owned;
            if (!component.Enabled()) continue;
            switch (KindOf(component)) {
                case Kind::Mesh:
                    AddParts(static_cast<const MeshRenderer&>(component), world, layer, parts);
                    break;
                case Kind::Ribbon:
                    if (const Spline* spline = node.GetComponent<Spline>(); spline && spline->Length() > 0.0f)
                        ribbons.push_back({static_cast<const RibbonRenderer*>(&component), spline, layer});
                    break;
                case Kind::Particles:
                    if (const auto& emitter = static_cast<const ParticleSystem&>(component); emitter.HasLive())
                        particles.push_back({&emitter, layer});
                    break;
                case Kind::Camera:
                    cameras.push_back(static_cast<const Camera*>(&component));
                    break;
                case Kind::Overlay:
                    overlays.push_back(static_cast<const ImmediateGui*>(&component));
                    break;
                case Kind::Other:
                    break;
            }
        }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->ActiveSelf()) Visit(*child);
}

}  // namespace engine
