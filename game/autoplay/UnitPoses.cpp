// The convoy's units read off the world's controller, one line each.
#include "game/autoplay/UnitPoses.h"

#include <cstdio>

#include "engine/scene/Scene.h"
#include "game/world/ItemComponent.h"
#include "game/world/LoadComponent.h"
#include "game/world/MoveItemView.h"
#include "game/world/WorldView.h"

namespace ringmerge {

// Goes from the scene's LoadComponent through its world to each of the world's move items. The
// world's own numbers for a unit and the pose of its model node go on the same line, so a
// difference in either one shows when two texts are compared.
std::string UnitPoses(const engine::Scene& scene) {
    const LoadComponent* load = scene.FindComponent<LoadComponent>();
    const WorldView* world = load ? load->World() : nullptr;
    if (!world) return {};
    std::string text;
    for (size_t i = 0; i < world->MoveItemCount(); ++i) {
        const MoveItemView& unit = world->MoveItemAt(i);
        const engine::Node& model = unit.component->GetNode();
        const engine::Vector3 p = model.Position();
        const engine::Quaternion q = model.Rotation();
        char line[256];
        // Widening a float to double loses nothing, so %a still shows its exact value; with glibc
        // 0.5 prints as 0x1p-1. snprintf never writes past the end of the buffer.
        std::snprintf(line, sizeof line, "unit %zu level %d slot %d at %a: position %a %a %a rotation %a %a %a %a\n", i,
                      unit.ItemID, unit.Index(), static_cast<double>(unit.currentPosition), static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.x),
                      static_cast<double>(q.y), static_cast<double>(q.z), static_cast<double>(q.w));
        text += line;
    }
    return text;
}

}  // namespace ringmerge
