// A render material by name with its main colour and the textures it samples, by property name ("_ShadowTex").
// Authored as {"name": ..., "color": [r, g, b, a]}.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class FieldReader;

struct Material {
    std::string name;
    Color color = Color::White();
    std::map<std::string, Ref<RenderTexture>, std::less<>> textures;

    void SetTexture(std::string_view property, RenderTexture* texture) { textures[std::string(property)] = texture; }
    // Null when the property holds no texture or its texture is gone.
    RenderTexture* GetTexture(std::string_view property) const {
        const auto found = textures.find(property);
        return found == textures.end() ? nullptr : found->second.Get();
    }
    void ReadFields(const FieldReader& fields);
    bool operator==(const Material&) const = default;
};

}  // namespace engine
