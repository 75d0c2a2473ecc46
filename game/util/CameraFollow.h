// Layout data for a camera that keeps an offset from a target; it moves nothing itself.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class CameraFollow : public AutoBindComponent {
public:
    static constexpr engine::Vector3 kDefaultOffset{0.0f, 4.77f, -3.34f};

    engine::Ref<engine::Node> target;
    engine::Vector3 offset = kDefaultOffset;

    ENGINE_COPYABLE(CameraFollow)
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
