// The triangles of each unit primitive, flat-shaded (one normal per face) for a low-poly look: made once on the CPU
// and handed to the GPU. Box, sphere, cylinder, cone and disc fit the unit cube about the origin; the capsule is 1
// wide and 2 tall, as capsules usually are; disc and quad lie in the XZ plane facing up.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshPart.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// A triangle list: every three vertices make one triangle, counter-clockwise seen from outside.
std::vector<MeshVertex> BuildPrimitive(PrimitiveShape shape);

}  // namespace engine
