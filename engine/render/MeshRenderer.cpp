// Reading and swapping a renderer's materials.
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"

namespace engine {

// Replaces a renderer's parts and materials and keeps what depends on them in step: SetParts works
// out the placements, and LookChanged moves the version that caches are keyed by.
void MeshRenderer::ReadFields(const FieldReader& fields) {
    std::vector<Material> authored;
    fields.Optional("materials", authored, std::vector<Material>());
    std::vector<MeshPart> authoredParts;
    if (const FieldReader mesh = fields.Field("mesh"); mesh.Exists()) {
        if (mesh.IsArray()) {
            mesh.Read(authoredParts);
        } else {
            // A lone object becomes a list of one part, which starts from MeshPart's defaults.
            authoredParts.emplace_back();
            mesh.Read(authoredParts.back());
        }
    }
    SetParts(std::move(authoredParts));
    sharedMaterials.clear();
    for (Material& material : authored)
        sharedMaterials.push_back(std::make_shared<const Material>(std::move(material)));
    LookChanged();
}

void MeshRenderer::SetParts(std::vector<MeshPart> value) {
    parts = std::move(value);
    placements.clear();
    // placements[i] belongs to parts[i]; a part is scaled first, then turned, then offset.
    for (const MeshPart& part : parts)
        placements.push_back(Matrix4x4::TRS(part.offset, Quaternion::Euler(part.rotation), part.size));
    LookChanged();
}

// Every slot shares the one material; a renderer without materials stays without.
void MeshRenderer::FillSharedMaterials(const MaterialRef& material) {
    std::fill(sharedMaterials.begin(), sharedMaterials.end(), material);
    LookChanged();
}

}  // namespace engine
