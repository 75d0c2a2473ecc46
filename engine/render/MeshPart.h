// One authored piece of a mesh renderer's look: a unit primitive scaled to its size, placed at an offset and turned
// in the renderer's space, drawn with one of the renderer's materials. Templates author
// "mesh": {"shape": "box", "size": [x, y, z], "offset": [x, y, z], "rotation": [x, y, z], "material": 0}, or a list of
// these; shapes are box, sphere, cylinder, cone, capsule, disc and quad, each of unit size about the origin.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

class FieldReader;

enum class PrimitiveShape : uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Disc, Quad };
inline constexpr int kPrimitiveShapeCount = 7;

std::optional<PrimitiveShape> PrimitiveShapeNamed(std::string_view name);

struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::One();
    Vector3 offset{};
    Vector3 rotation{};  // Euler degrees
    // Index into the renderer's materials; past the last one, the last one draws it.
    int material = 0;

    void ReadFields(const FieldReader& fields);
    bool operator==(const MeshPart&) const = default;
};

}  // namespace engine
