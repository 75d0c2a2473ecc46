// Where every unit of the convoy stands, as text exact to the bit: the evidence two runs of one seed compare.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace ringmerge {

// One line per convoy unit in convoy order: level, slot, track distance, world position and rotation, floats in
// hexadecimal so that equal texts mean equal bits. Empty when the scene holds no world.
std::string UnitPoses(const engine::Scene& scene);

}  // namespace ringmerge
