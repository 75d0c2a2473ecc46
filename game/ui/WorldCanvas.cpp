// Picking up the world canvas on the singleton's node.
#include "game/ui/WorldCanvas.h"

#include "engine/scene/Node.h"

namespace ringmerge {

void WorldCanvas::Init() {
    ShowCanvas = GetNode().GetComponent<engine::Canvas>();
    ShowCamera = ShowCanvas ? ShowCanvas->worldCamera.Get() : nullptr;
}

}  // namespace ringmerge
