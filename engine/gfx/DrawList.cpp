// One depth-first walk over the active nodes, placing each from its parent's world matrix.
#include "engine/gfx/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/scene/ComponentCast.h"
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
    for (const MeshPart& part : renderer.Parts()) {
        const Material* material = renderer.MaterialOf(part);
        PartDraw& draw = out.emplace_back();
        draw.model = world * Matrix4x4::TRS(part.offset, Quaternion::Euler(part.rotation), part.size);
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
        if (root->ActiveSelf()) Visit(*root, Matrix4x4::Identity());
    // A handful of cameras: an insertion sort keeps scene order among equal depths and needs no buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

void DrawList::Visit(const Node& node, const Matrix4x4& parentWorld) {
    const Matrix4x4 world =
        node.AtIdentity() ? parentWorld
                          : parentWorld * Matrix4x4::TRS(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
    const auto layer = static_cast<uint8_t>(node.Layer());
    for (const auto& owned : node.Components()) {
        Component* component = owned.get();
        if (!component->Enabled()) continue;
        if (const auto* renderer = ComponentCast<MeshRenderer>(component)) {
            AddParts(*renderer, world, layer, parts);
        } else if (const auto* ribbon = ComponentCast<RibbonRenderer>(component)) {
            if (const Spline* spline = node.GetComponent<Spline>(); spline && spline->Length() > 0.0f)
                ribbons.push_back({ribbon, spline, layer});
        } else if (const auto* emitter = ComponentCast<ParticleSystem>(component)) {
            if (!emitter->Particles().empty()) particles.push_back({emitter, layer});
        } else if (const auto* camera = ComponentCast<Camera>(component)) {
            cameras.push_back(camera);
        } else if (const auto* overlay = ComponentCast<ImmediateGui>(component)) {
            overlays.push_back(overlay);
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->ActiveSelf()) Visit(*child, world);
}

}  // namespace engine
