// The navigation agent stand-in: the walkable ground is open, so a path is the straight line to the destination
// and the agent walks it at its speed.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// The node moves in LateUpdate, so a destination or speed set during the frame's updates counts from that frame.
// Only the position moves; the node's rotation is left to its owner.
class NavAgent final : public Component {
public:
    // Units per second.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value < 0.0f ? 0.0f : value; }

    // Sets a world destination; the path to it is ready at once.
    void SetDestination(Vector3 destination);
    Vector3 Destination() const { return destination; }
    bool HasPath() const { return hasPath; }
    // Whether the path reaches the destination in full, as every path on open ground does.
    bool PathComplete() const { return hasPath; }
    // Distance left along the path; 0 without one.
    float RemainingDistance() const;
    // Drops the path; the agent stays where it is.
    void Stop() { hasPath = false; }

    void LateUpdate() override;

private:
    Vector3 destination{};
    float speed = 3.5f;
    bool hasPath = false;
};

}  // namespace engine
