// Reading an authored material.
#include "engine/render/Material.h"

#include <vector>

#include "engine/resources/FieldReader.h"

namespace engine {

// Reads the name, then the colour through a temporary list, so that an absent colour or one
// without exactly four channels leaves the member unchanged.
void Material::ReadFields(const FieldReader& fields) {
    fields.Get("name", name);
    std::vector<float> channels;
    if (!fields.Get("color", channels)) return;
    if (channels.size() != 4) {
        fields.Field("color").Error("expected 4 channels [r, g, b, a]");
        return;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
