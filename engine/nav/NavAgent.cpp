// The agent's straight walk towards its destination.
#include "engine/nav/NavAgent.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

// Keeps a destination and steps the node straight towards it in each LateUpdate. Arriving does not
// clear hasPath: the remaining distance becomes 0 and the path lasts until Stop.
void NavAgent::SetDestination(Vector3 value) {
    destination = value;
    hasPath = true;
}

float NavAgent::RemainingDistance() const {
    return hasPath ? Vector3::Distance(GetNode().Position(), destination) : 0.0f;
}

void NavAgent::LateUpdate() {
    if (!hasPath || speed <= 0.0f) return;
    Node& node = GetNode();
    node.SetPosition(Vector3::MoveTowards(node.Position(), destination, speed * Time::DeltaTime()));
}

}  // namespace engine
