// The authored fields of padding.
#include "game/ui/list/LayoutTypes.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Loads the four padding sides from the authored fields, with zero as the default for each side.
void PaddingInfo::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("left", left, 0.0f);
    fields.Optional("right", right, 0.0f);
    fields.Optional("top", top, 0.0f);
    fields.Optional("bottom", bottom, 0.0f);
}

}  // namespace ringmerge
