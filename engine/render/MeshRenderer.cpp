// Reading and swapping a renderer's materials.
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"

namespace engine {

void MeshRenderer::ReadFields(const FieldReader& fields) {
    std::vector<Material> authored;
    fields.Optional("materials", authored, std::vector<Material>());
    parts.clear();
    if (const FieldReader mesh = fields.Field("mesh"); mesh.Exists()) {
        if (mesh.Json().is_array()) {
            mesh.Read(parts);
        } else {
            parts.emplace_back();
            mesh.Read(parts.back());
        }
    }
    sharedMaterials.clear();
    for (Material& material : authored)
        sharedMaterials.push_back(std::make_shared<const Material>(std::move(material)));
}

void MeshRenderer::FillSharedMaterials(const MaterialRef& material) {
    std::fill(sharedMaterials.begin(), sharedMaterials.end(), material);
}

}  // namespace engine
