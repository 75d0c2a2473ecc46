// A mesh renderer stand-in: the materials a mesh is drawn with, one per sub-mesh, held as shared materials so that
// copies of a template draw with the very materials it authored. Nothing is drawn. Templates author
// "materials": [{"name": ..., "color": [r, g, b, a]}, ...].
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

using MaterialRef = std::shared_ptr<const Material>;

class MeshRenderer : public Component {
public:
    ENGINE_COPYABLE(MeshRenderer)
    void ReadFields(const FieldReader& fields) override;

    const std::vector<MaterialRef>& SharedMaterials() const { return sharedMaterials; }
    // Takes the materials in order; with no more than the renderer held before it allocates nothing.
    void SetSharedMaterials(std::span<const MaterialRef> materials) {
        sharedMaterials.assign(materials.begin(), materials.end());
    }
    // Draws every sub-mesh with `material`, keeping the number of materials.
    void FillSharedMaterials(const MaterialRef& material);
    size_t MaterialCount() const { return sharedMaterials.size(); }

private:
    std::vector<MaterialRef> sharedMaterials;
};

}  // namespace engine
