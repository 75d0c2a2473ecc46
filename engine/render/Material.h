// A render material by name with its main colour.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();
    bool operator==(const Material&) const = default;
};

}  // namespace engine
