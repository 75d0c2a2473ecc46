// A placement record: world position, local scale and world Euler angles (degrees) of a node.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"

namespace ringmerge {

struct TransformInfo {
    engine::Vector3 position{};
    engine::Vector3 localScale = engine::Vector3::One();
    engine::Vector3 eulerAngles{};

    TransformInfo() = default;
    TransformInfo(engine::Vector3 position, engine::Vector3 localScale, engine::Vector3 eulerAngles)
        : position(position), localScale(localScale), eulerAngles(eulerAngles) {}
    explicit TransformInfo(const engine::Node& node)
        : position(node.Position()), localScale(node.LocalScale()), eulerAngles(node.EulerAngles()) {}

    static TransformInfo ZeroTransformInfo() { return {}; }
    bool operator==(const TransformInfo&) const = default;
};

}  // namespace ringmerge
