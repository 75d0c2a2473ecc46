// Path lookup with the game's error line.
#include "game/core/NodeEx.h"

#include <string>

#include "engine/log/Log.h"

namespace ringmerge {

engine::Node* NodeEx::GetWndTransform(const engine::Node& node, std::string_view path) {
    engine::Node* found = node.Find(path);
    if (!found)
        engine::Log::Error("GetWndTransform node find path:" + std::string(path) + " transformName:" + node.Name());
    return found;
}

}  // namespace ringmerge
