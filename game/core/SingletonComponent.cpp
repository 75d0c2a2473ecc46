// The manager node shared by every created scene singleton.
#include "game/core/SingletonComponent.h"

namespace ringmerge {

engine::Node& ManagerNode(engine::Scene& scene) {
    if (engine::Node* found = scene.Find(DontDestroyNodeName)) return *found;
    engine::Node& node = scene.CreateNode(std::string(DontDestroyNodeName));
    scene.KeepAcrossLoads(node);
    return node;
}

}  // namespace ringmerge
