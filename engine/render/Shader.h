// A shader by name, as a camera's replacement shader names it.
#pragma once

#include <string>

namespace engine {

struct Shader {
    std::string name;
    bool operator==(const Shader&) const = default;
};

}  // namespace engine
