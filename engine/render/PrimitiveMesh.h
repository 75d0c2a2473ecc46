// The triangles of each unit primitive, made once on the CPU and handed to the GPU: shared corner points and the
// triangles between them, counter-clockwise seen from outside. They are coarse on purpose, for a low-poly look; the
// renderer shades each face flat. Box, sphere, cylinder, cone and disc fit the unit cube about the origin; the capsule
// is 1 wide and 2 tall, as capsules usually are; disc and quad lie in the XZ plane facing up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshPart.h"

namespace engine {

struct PrimitiveMesh {
    std::vector<Vector3> positions;
    std::vector<uint16_t> indices;  // three per triangle
};

PrimitiveMesh BuildPrimitive(PrimitiveShape shape);

}  // namespace engine
