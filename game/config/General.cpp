// Reading the general table.
#include "game/config/General.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Fills only the paths of the two templates; their nodes are built later, by TemplateAsset::Get.
void General::ReadFields(const engine::FieldReader& fields) {
    fields.Get("LbText", LbText.path);
    fields.Get("Finger", Finger.path);
    fields.Get("TransparentMaterial", TransparentMaterial);
}

}  // namespace ringmerge
