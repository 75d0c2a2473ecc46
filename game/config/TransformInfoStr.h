// Where to show an effect: world position, world Euler angles (degrees) and local scale.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"

namespace ringmerge {

struct TransformInfoStr {
    engine::Vector3 worldPosition{};
    engine::Vector3 worldAngle{};
    engine::Vector3 scale = engine::Vector3::One();

    explicit TransformInfoStr(engine::Vector3 worldPosition) : worldPosition(worldPosition) {}
    TransformInfoStr(engine::Vector3 worldPosition, engine::Vector3 worldAngle, engine::Vector3 scale)
        : worldPosition(worldPosition), worldAngle(worldAngle), scale(scale) {}
    explicit TransformInfoStr(const engine::Node& node)
        : worldPosition(node.Position()), worldAngle(node.EulerAngles()), scale(node.LocalScale()) {}
};

}  // namespace ringmerge
