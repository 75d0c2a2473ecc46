// Reading the general table.
#include "game/config/General.h"

#include <vector>

#include "engine/resources/FieldReader.h"

namespace ringmerge {

void General::ReadFields(const engine::FieldReader& fields) {
    fields.Get("LbText", LbText.path);
    fields.Get("Finger", Finger.path);
    const engine::FieldReader material = fields.Field("TransparentMaterial");
    if (!material.Exists()) {
        material.Error("is required but missing");
        return;
    }
    material.Get("name", TransparentMaterial.name);
    std::vector<float> color;
    if (!material.Get("color", color)) return;
    if (color.size() != 4) {
        material.Field("color").Error("expected 4 channels [r, g, b, a]");
        return;
    }
    TransparentMaterial.color = {color[0], color[1], color[2], color[3]};
}

}  // namespace ringmerge
