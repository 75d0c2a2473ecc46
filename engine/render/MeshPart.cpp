// Reading an authored mesh piece.
#include "engine/render/MeshPart.h"

#include <array>
#include <string>

#include "engine/resources/FieldReader.h"

namespace engine {

namespace {
// Turns an authored shape name into its enum value and fills a mesh piece from its fields,
// reporting values it cannot use. The table must keep the order of PrimitiveShape, since the index
// found is cast straight to the enum: "cone" is at index 3, which is Cone.
constexpr std::array<std::string_view, kPrimitiveShapeCount> kShapeNames{"box",     "sphere", "cylinder", "cone",
                                                                         "capsule", "disc",   "quad"};
}

std::optional<PrimitiveShape> PrimitiveShapeNamed(std::string_view name) {
    for (size_t i = 0; i < kShapeNames.size(); ++i)
        if (kShapeNames[i] == name) return static_cast<PrimitiveShape>(i);
    return std::nullopt;
}

void MeshPart::ReadFields(const FieldReader& fields) {
    std::string name;
    if (fields.Get("shape", name)) {
        // An unknown name is reported and the shape stays as it was.
        if (const std::optional<PrimitiveShape> found = PrimitiveShapeNamed(name))
            shape = *found;
        else
            fields.Field("shape").Error(
                "names no shape; use box, sphere, cylinder, cone, capsule, disc or quad");
    }
    fields.Optional("size", size, Vector3::One());
    fields.Optional("offset", offset, Vector3::Zero());
    fields.Optional("rotation", rotation, Vector3::Zero());
    fields.Optional("material", material, 0);
    // MaterialOf casts the index to size_t, where -1 would turn huge and pick the last material.
    if (material < 0) fields.Field("material").Error("is an index into the materials and cannot be negative");
}

}  // namespace engine
