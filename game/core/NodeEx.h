// Static scene-node operations the game uses everywhere: get-or-add a component, find a descendant by path with an
// error when it is missing, and take the first element off a list.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace ringmerge {

class NodeEx {
public:
    template <typename T>
    static T& GetOrSetComponent(engine::Node& node) {
        return node.GetOrAddComponent<T>();
    }

    // The descendant at the slash-separated path; logs an error naming the path and the node when it is missing.
    static engine::Node* GetWndTransform(const engine::Node& node, std::string_view path);

    template <typename T>
    static T* GetWndComponent(const engine::Node& node, std::string_view path) {
        engine::Node* found = GetWndTransform(node, path);
        return found ? found->GetComponent<T>() : nullptr;
    }

    template <typename T>
    static std::optional<T> Shift(std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
};

}  // namespace ringmerge
