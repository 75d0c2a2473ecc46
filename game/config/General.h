// The single-value table of the game's shared pieces: the floating-text and finger templates that the typed pools
// copy, and the material a house wears while it is being built.
#pragma once

#include "engine/render/Material.h"
#include "game/config/ConfigTable.h"
#include "game/config/TemplateAsset.h"

namespace ringmerge {

class General : public ConfigTable {
public:
    TemplateAsset LbText;
    TemplateAsset Finger;
    engine::Material TransparentMaterial;

    // The templates by resource path; the material as {"name": ..., "color": [r, g, b, a]}.
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
