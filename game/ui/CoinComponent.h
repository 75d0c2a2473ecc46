// One flying coin or diamond piece of a burst: it bursts out to a random point near where it starts, then flies
// to its target and hands its node to the caller.
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Copyable.h"
#include "game/pool/AbstractPool.h"

namespace ringmerge {

class CoinComponent : public BufferPool::AbstractPool {
public:
    using MoveEnd = std::function<void(engine::Node&)>;

    float t1 = 0.6f;  // seconds of the burst leg
    float t2 = 0.2f;  // seconds of the leg to the target

    CoinComponent() = default;
    CoinComponent(const CoinComponent& other) : AbstractPool(other), t1(other.t1), t2(other.t2) {}
    ENGINE_COPYABLE(CoinComponent)

    // Splits a whole flight of `mTime` seconds into a 70 % burst leg and a 30 % leg to the target.
    void SetFlyParam(float mTime);
    // Starts the flight from the current local position to `endPos`, in the parent's space.
    void InitAnimation(engine::Vector3 endPos, MoveEnd callback);

private:
    engine::Routine Fly(engine::Vector3 endPos, MoveEnd callback);
};

}  // namespace ringmerge
