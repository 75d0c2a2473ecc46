// A mesh renderer: the pieces of its look (unit primitives, see MeshPart) and the materials they are drawn with, held
// as shared materials so that copies of a template draw with the very materials it authored. A material whose alpha
// is below 1 draws blended over what lies behind. Templates author
// "mesh": {...} or [{...}, ...] and "materials": [{"name": ..., "color": [r, g, b, a]}, ...].
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPart.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

using MaterialRef = std::shared_ptr<const Material>;

class MeshRenderer : public Component {
public:
    MeshRenderer() : Component(DrawnKind::Mesh) {}
    MeshRenderer(const MeshRenderer&) = default;
    ENGINE_COPYABLE(MeshRenderer)
    void ReadFields(const FieldReader& fields) override;

    const std::vector<MaterialRef>& SharedMaterials() const { return sharedMaterials; }
    // Takes the materials in order; with no more than the renderer held before it allocates nothing.
    void SetSharedMaterials(std::span<const MaterialRef> materials) {
        sharedMaterials.assign(materials.begin(), materials.end());
        LookChanged();
    }
    // Draws every sub-mesh with `material`, keeping the number of materials.
    void FillSharedMaterials(const MaterialRef& material);
    size_t MaterialCount() const { return sharedMaterials.size(); }
    // The material that draws `part`, or null when the renderer has none.
    const Material* MaterialOf(const MeshPart& part) const {
        if (sharedMaterials.empty()) return nullptr;
        const size_t index = static_cast<size_t>(part.material);
        return sharedMaterials[index < sharedMaterials.size() ? index : sharedMaterials.size() - 1].get();
    }

    const std::vector<MeshPart>& Parts() const { return parts; }
    void SetParts(std::vector<MeshPart> value);
    // Each part's placement in the renderer's space, worked out once when the parts are set.
    const std::vector<Matrix4x4>& PartPlacements() const { return placements; }

    // Changes whenever the materials or the parts change: the key of a cache of what the renderer draws.
    uint64_t LookVersion() const { return lookVersion; }

private:
    void LookChanged() {
        ++lookVersion;
        DrawnLookChanged();
    }

    std::vector<MaterialRef> sharedMaterials;
    std::vector<MeshPart> parts;
    std::vector<Matrix4x4> placements;
    uint64_t lookVersion = 0;
};

}  // namespace engine
